#pragma once

#include <QDialog>

class QKeyEvent;

// The feed component display "飼料成分値": shows the name and the 12 values
// of Ration slot 0, which the caller filled. It writes nothing.
class FeedDisplayDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FeedDisplayDialog(QWidget* parent = nullptr);

 private:
  bool PreviewKeyPress(QKeyEvent* event);
};

// Copies ration slot `slot` into slot 0 and shows it modally.
void ShowRationFeed(int slot, QWidget* parent);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The manual's window "ヘルプ": the contents on the left, the page on the
// right, back and forward, and a search within the shown page.
class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows `page` (a manual URL, with the section as its fragment) and brings
  // the window to the front. Over a modal dialog the window is modal itself,
  // so that it can be read and closed while the dialog waits.
  void ShowPage(const QUrl& page);
  // The page and section shown now.
  QUrl shownPage() const;

 private:
  void FindNext();
  void OnContentsClicked(QTreeWidgetItem* item);
  void MarkInContents(const QUrl& shown);

  QTreeWidget* LstContents;
  QToolButton* CmdBack;
  QToolButton* CmdForward;
  QLineEdit* TxtFind;
  QLabel* LblFind;
  QTextBrowser* TxtManual;
};

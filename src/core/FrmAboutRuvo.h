#pragma once

#include <QDialog>

// The about box "About RUVO WIN32".
class FrmAboutRuvo : public QDialog {
  Q_OBJECT

 public:
  explicit FrmAboutRuvo(QWidget* parent = nullptr);
};

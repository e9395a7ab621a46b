// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "reports/Reports.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class TextBox;

// The print dialog "結果印刷" / "成分印刷" for a report of `kind`: the date and
// the customer's name that head the report, the printer it goes to, and three
// ways out. Print prints the report and closes the dialog once the printer
// has taken it; a print that failed leaves the dialog open as it was. Preview
// shows the report in the preview window before the dialog's caller goes on;
// Cancel changes nothing but the name, which is kept however the dialog
// closes.
class PrintDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PrintDialog(ReportKind kind, QWidget* parent = nullptr);

  void done(int result) override;

 private:
  void CreateControls();
  bool PreviewKeyPress(QKeyEvent* event);
  // Tells the user when there is no printer to print or preview on.
  bool PrinterPresent();
  void ShowPrinter(const QString& printer);
  void CopyHeader();
  void OnPrint();
  void OnPreview();

  TextBox* TxtYear = nullptr;
  TextBox* TxtMonth = nullptr;
  TextBox* TxtDay = nullptr;
  TextBox* TxtName = nullptr;
  QLabel* LblPrinter = nullptr;
  QPushButton* CmdOk = nullptr;
  QPushButton* CmdPreview = nullptr;
  QPushButton* CmdCancel = nullptr;

  ReportKind kind_;
};

// The print dialog asks for the page's header and prints the report; it
// stays open when the printer did not take it (its preview prints on its own).
void PrintReportWithDialog(ReportKind kind, QWidget* parent);

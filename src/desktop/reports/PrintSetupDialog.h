// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QList>

#include "core/Store.h"
#include "reports/PrintSystem.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TextBox;

// The print setup "印刷設定": the system's printers (the one in use selected:
// the chosen one, else the system's default), the paper, the orientation and
// the margins. With no printer at all it says that prints go to a PDF file,
// with no print service that it cannot be reached.
// A chosen printer the system no longer has is listed as missing, so that
// the user sees why a print fails and can choose another.
class PrintSetupDialog : public QDialog {
  Q_OBJECT

 public:
  // `printers` is nothing when the print service could not be reached.
  PrintSetupDialog(const std::optional<QList<SystemPrinterEntry>>& printers,
                   const PrinterSettings& current, QWidget* parent = nullptr);

  // The setup as shown; what OK keeps.
  PrinterSettings Chosen() const;

 private:
  void CreateControls();
  void FillPrinters(const QList<SystemPrinterEntry>& printers, const QString& current);

  QListWidget* LstPrinter = nullptr;
  QLabel* LblNoPrinter = nullptr;
  QComboBox* CboPaper = nullptr;
  QComboBox* CboOrientation = nullptr;
  TextBox* TxtMargin = nullptr;
  QPushButton* CmdOk = nullptr;
  QPushButton* CmdCancel = nullptr;
};

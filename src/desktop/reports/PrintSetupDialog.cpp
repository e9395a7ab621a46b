// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/PrintSetupDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "reports/SystemPrinter.h"
#include "widgets/Controls.h"
#include "widgets/Placement.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// Shows the printers, paper, orientation and margin in a fixed window and reads the choice back as
// a PrinterSettings. The constructor builds the controls first, then fills the printer list and
// sets the other fields from the current setup. FillPrinters keeps the plain printer name behind
// each row, and Chosen reads that name, not the row's text. Nothing is saved here: the two buttons
// just close the dialog with a result.
constexpr int kClientWidth = 5400;
constexpr int kClientHeight = 3720;
constexpr int kCaptionLeft = 120;
constexpr int kBoxLeft = 1320;
constexpr int kRowHeight = 330;

QLabel* AddCaption(QWidget* parent, int top, const QString& text) {
  auto* label = AddControl<QLabel>(parent, QString(), {kCaptionLeft, top, 1150, kRowHeight}, text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

}  // namespace

PrintSetupDialog::PrintSetupDialog(const std::optional<QList<SystemPrinterEntry>>& printers,
                                   const PrinterSettings& current, QWidget* parent)
    : QDialog(parent) {
  SetUpFixedWindow(this, u"FrmPrintSetup"_s, u"印刷設定"_s, {kClientWidth, kClientHeight});
  CreateControls();
  FillPrinters(printers.value_or(QList<SystemPrinterEntry>()), current.Name);
  if (!printers) {
    LblNoPrinter->setText(
        u"印刷システム (CUPS) に接続できません。\nプリンタを選ぶには印刷システムを起動してください。"_s);
  }
  // findData gives -1 for a paper name that is not in the list; row 0 is then shown, the same
  // first paper that PaperOf falls back to when printing.
  const int paper = CboPaper->findData(current.Paper);
  CboPaper->setCurrentIndex(paper < 0 ? 0 : paper);
  CboOrientation->setCurrentIndex(current.Landscape ? 1 : 0);
  TxtMargin->setText(QString::number(std::lround(current.MarginMm)));
  PlaceFromMain(this, 550, 300);
}

void PrintSetupDialog::CreateControls() {
  AddCaption(this, 120, u"プリンタ"_s);
  // The list and the notice LblNoPrinter share one rectangle; FillPrinters shows one and hides the
  // other.
  LstPrinter = AddControl<QListWidget>(this, u"LstPrinter"_s, {kCaptionLeft, 480, 5160, 1560});
  LstPrinter->setAccessibleName(u"プリンタ"_s);
  LblNoPrinter = AddControl<QLabel>(
      this, u"LblNoPrinter"_s, {kCaptionLeft, 480, 5160, 1560},
      u"プリンタがありません。\n印刷すると、保存先を尋ねて PDF ファイルに書き出します。"_s);
  LblNoPrinter->setAlignment(Qt::AlignCenter);
  LblNoPrinter->setWordWrap(true);

  const struct {
    int top;
    QString caption;
  } rows[] = {{2160, u"用紙"_s}, {2580, u"向き"_s}, {3000, u"余白 (mm)"_s}};
  for (const auto& row : rows) AddCaption(this, row.top, row.caption);
  CboPaper = AddControl<QComboBox>(this, u"CboPaper"_s, {kBoxLeft, 2160, 1800, kRowHeight});
  CboPaper->setAccessibleName(u"用紙"_s);
  // The name is also the item's data, which the constructor searches and Chosen returns.
  for (const PaperChoice& paper : PaperChoices()) CboPaper->addItem(paper.name, paper.name);
  CboOrientation =
      AddControl<QComboBox>(this, u"CboOrientation"_s, {kBoxLeft, 2580, 1800, kRowHeight});
  CboOrientation->setAccessibleName(u"向き"_s);
  // The order matters: the constructor and Chosen take index 1 as landscape.
  CboOrientation->addItems({u"縦"_s, u"横"_s});
  TxtMargin = AddControl<TextBox>(this, u"TxtMargin"_s, {kBoxLeft, 3000, 1200, kRowHeight});
  TxtMargin->setAccessibleName(u"余白 (mm)"_s);
  // Two digits let the user type up to 99; Chosen caps the value at kMaxMarginMm.
  TxtMargin->setTypingLimit(2);
  TxtMargin->setNumberFilter(TextBox::IsDigit);

  CmdOk = AddControl<QPushButton>(this, u"CmdOk"_s, {3000, 3240, 1140, 390}, u"OK"_s);
  CmdCancel =
      AddControl<QPushButton>(this, u"CmdCancel"_s, {4200, 3240, 1140, 390}, u"キャンセル"_s);
  CmdOk->setDefault(true);
  connect(CmdOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Adds a row per printer and selects the chosen one, else the first marked as default, else row 0.
// With no printer chosen and the list A, B (default), C, row 1 is selected.
void PrintSetupDialog::FillPrinters(const QList<SystemPrinterEntry>& printers,
                                    const QString& current) {
  int selected = -1;
  for (const SystemPrinterEntry& printer : printers) {
    QString text = printer.name;
    if (printer.isDefault) text += u"（既定）"_s;
    if (!printer.accepting) text += u"（受付停止中）"_s;
    if (!printer.description.isEmpty() && printer.description != printer.name) {
      text += u"  "_s + printer.description;
    }
    auto* item = new QListWidgetItem(text, LstPrinter);
    // The text may carry notes and a description, so the bare name is kept here for Chosen.
    item->setData(Qt::UserRole, printer.name);
    if (printer.name == current || (current.isEmpty() && printer.isDefault && selected < 0)) {
      selected = LstPrinter->count() - 1;
    }
  }
  // The missing printer's row has its name as data too, so OK without touching the list leaves the
  // setup's printer as it was.
  if (!current.isEmpty() && selected < 0) {
    auto* item = new QListWidgetItem(current + u"（見つかりません）"_s, LstPrinter);
    item->setData(Qt::UserRole, current);
    selected = LstPrinter->count() - 1;
  }
  if (selected < 0 && LstPrinter->count() > 0) selected = 0;
  // For an empty list selected is still -1, which leaves no current item; Chosen then does not set
  // a name.
  LstPrinter->setCurrentRow(selected);
  const bool none = LstPrinter->count() == 0;
  LstPrinter->setVisible(!none);
  LblNoPrinter->setVisible(none);
}

PrinterSettings PrintSetupDialog::Chosen() const {
  PrinterSettings setup;
  if (const QListWidgetItem* item = LstPrinter->currentItem()) {
    setup.Name = item->data(Qt::UserRole).toString();
  }
  setup.Paper = CboPaper->currentData().toString();
  setup.Landscape = CboOrientation->currentIndex() == 1;
  // An empty box is no margin; more than the largest is the largest.
  setup.MarginMm = std::min(TxtMargin->text().toInt(), PrinterSettings::kMaxMarginMm);
  return setup;
}

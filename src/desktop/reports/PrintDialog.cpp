// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/PrintDialog.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <iterator>

#include "core/Platform.h"
#include "core/Store.h"
#include "reports/PreviewWindow.h"
#include "reports/PrintCommands.h"
#include "widgets/Controls.h"
#include "widgets/Fonts.h"
#include "widgets/KeyPreview.h"
#include "widgets/Placement.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// The dialog's inner area, in twips.
constexpr int kClientWidth = 3165;
constexpr int kClientHeight = 1830;

constexpr int kDateTop = 120;
constexpr int kNameTop = 600;
constexpr int kPrinterTop = 1020;
constexpr int kBoxHeight = 300;
constexpr int kButtonBarHeight = 405;

// A date box and the unit after it.
struct DateBox {
  const char16_t* name;
  int left;
  int width;
  int maxLength;
  const char16_t* unit;
};
constexpr DateBox kDateBoxes[] = {
    {u"TxtYear", 240, 975, 4, u"年"},
    {u"TxtMonth", 1560, 375, 2, u"月"},
    {u"TxtDay", 2280, 375, 2, u"日"},
};
constexpr int kUnitGap = 45;
constexpr int kUnitWidth = 255;

constexpr int kNameMaxLength = 20;

QString DialogTitle(ReportKind kind) {
  switch (kind) {
    case ReportKind::FeedComponents: return u"成分印刷"_s;
    case ReportKind::MixingSheet: return u"配合表印刷"_s;
    case ReportKind::Results: break;
  }
  return u"結果印刷"_s;
}

QString TwoDigits(int n) { return u"%1"_s.arg(n, 2, 10, QChar(u'0')); }

}  // namespace

PrintDialog::PrintDialog(ReportKind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
  SetUpFixedWindow(this, u"FrmPrint"_s, DialogTitle(kind), {kClientWidth, kClientHeight});
  CreateControls();

  const QDate today = QDate::currentDate();
  TxtYear->setText(u"%1"_s.arg(today.year(), 4, 10, QChar(u'0')));
  TxtMonth->setText(TwoDigits(today.month()));
  TxtDay->setText(TwoDigits(today.day()));
  TxtName->setText(store().PrintHeader.Name);
  ShowPrinter(platform().PrinterDeviceName());

  new KeyPreview(this, [this](QWidget*, QKeyEvent* event) { return PreviewKeyPress(event); });
  PlaceFromMain(this, 550, 300);
}

void PrintDialog::CreateControls() {
  TextBox** dateBoxes[] = {&TxtYear, &TxtMonth, &TxtDay};
  for (std::size_t i = 0; i < std::size(kDateBoxes); ++i) {
    const DateBox& date = kDateBoxes[i];
    auto* box = AddControl<TextBox>(this, QString::fromUtf16(date.name),
                                    {date.left, kDateTop, date.width, kBoxHeight});
    box->setTypingLimit(date.maxLength);
    box->setNumberFilter(TextBox::IsDigit);
    box->setAccessibleName(u"印刷日付の"_s + QString::fromUtf16(date.unit));
    auto* unit = AddControl<QLabel>(
        this, QString(), {date.left + date.width + kUnitGap, kDateTop, kUnitWidth, kBoxHeight},
        QString::fromUtf16(date.unit));
    unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    *dateBoxes[i] = box;
  }

  auto* nameCaption = AddControl<QLabel>(this, QString(), {120, 645, 900, 210}, u"畜主氏名"_s);
  nameCaption->setFont(GothicFont(9.75, true));
  nameCaption->adjustSize();
  TxtName = AddControl<TextBox>(this, u"TxtName"_s, {1080, kNameTop, 1935, kBoxHeight});
  TxtName->setTypingLimit(kNameMaxLength);
  TxtName->setAccessibleName(nameCaption->text());

  LblPrinter = AddControl<QLabel>(this, u"LblPrinter"_s, {120, kPrinterTop, 2925, 240});
  LblPrinter->setTextFormat(Qt::PlainText);

  // The button bar: three buttons side by side along the bottom edge.
  auto* bar = AddControl<QWidget>(
      this, u"ButtonBar"_s, {0, kClientHeight - kButtonBarHeight, kClientWidth, kButtonBarHeight});
  const auto addButton = [bar](const QString& name, int index, const QString& caption) {
    constexpr int kButtonWidth = kClientWidth / 3;
    const int left = index * kButtonWidth;
    const int width = index == 2 ? kClientWidth - left : kButtonWidth;
    auto* button = AddControl<QPushButton>(bar, name, {left, 0, width, kButtonBarHeight}, caption);
    button->setAutoDefault(false);  // Enter is the window's
    return button;
  };
  CmdOk = addButton(u"CmdOk"_s, 0, u"&Print"_s);
  CmdPreview = addButton(u"CmdPreview"_s, 1, u"P&review"_s);
  CmdCancel = addButton(u"CmdCancel"_s, 2, u"&Cancel"_s);
  connect(CmdOk, &QPushButton::clicked, this, &PrintDialog::OnPrint);
  connect(CmdPreview, &QPushButton::clicked, this, &PrintDialog::OnPreview);
  connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Enter anywhere prints, Escape anywhere cancels.
bool PrintDialog::PreviewKeyPress(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: OnPrint(); return true;
    case Qt::Key_Escape: reject(); return true;
    default: return false;
  }
}

// The printer is looked up again, so that one switched on or added since the
// dialog opened is used.
bool PrintDialog::PrinterPresent() {
  const QString printer = platform().PrinterDeviceName();
  ShowPrinter(printer);
  if (!printer.isEmpty()) return true;
  platform().ShowMessage(u"プリンタが組み込まれていません。"_s, u"Ruvo Win"_s, MsgButtons::Ok,
                         MsgIcon::Exclamation);
  return false;
}

void PrintDialog::ShowPrinter(const QString& printer) {
  LblPrinter->setText(printer.isEmpty()     ? u"印刷先：なし"_s
                      : printer == u"PDF"_s ? u"印刷先：PDF ファイル"_s
                                            : u"印刷先：プリンタ \"%1\""_s.arg(printer));
}

void PrintDialog::CopyHeader() {
  PrintHeaderText& header = store().PrintHeader;
  header.Year = TxtYear->text();
  header.Month = TxtMonth->text();
  header.Day = TxtDay->text();
  header.Name = TxtName->text();
}

// The dialog closes once the printer has taken the report; otherwise it stays
// with what was typed, so that the user can print again.
void PrintDialog::OnPrint() {
  if (!PrinterPresent()) return;
  CopyHeader();
  if (PrintReportOnPrinter(kind_).sent) accept();
}

// The dialog goes away before the preview comes up; whoever opened the
// dialog goes on only once the preview is closed.
void PrintDialog::OnPreview() {
  if (!PrinterPresent()) return;
  CopyHeader();
  reject();
  PreviewWindow preview(kind_, parentWidget());
  preview.exec();
}

// However the dialog closes, the name typed is offered again next time.
void PrintDialog::done(int result) {
  store().PrintHeader.Name = TxtName->text();
  QDialog::done(result);
}

void PrintReportWithDialog(ReportKind kind, QWidget* parent) { PrintDialog(kind, parent).exec(); }

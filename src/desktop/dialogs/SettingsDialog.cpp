// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SettingsDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <iterator>

#include "core/Platform.h"
#include "core/SettingsFile.h"
#include "feeds/FeedFile.h"
#include "feeds/FeedFileCommands.h"
#include "nutrition/CowLimits.h"
#include "widgets/Controls.h"
#include "widgets/Fonts.h"
#include "widgets/KeyPreview.h"
#include "widgets/Placement.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// The dialog's inner area, in twips.
constexpr int kClientWidth = 4470;
constexpr int kClientHeight = 4905;

constexpr int kUserNameLength = 20;

// A row of the cow frame: caption, box and unit, the labels a little lower
// than the box. The default cow's field and its value's limits go with the box.
struct CowRow {
  const char16_t* caption;
  const char16_t* boxName;
  const char16_t* unit;
  int captionLeft;
  int boxLeft;
  int unitLeft;
  int boxTop;
  int labelTop;
  int maxLength;
  bool decimals;
  double CowState::*field;
  CowValue value;
};

const CowRow kCowRows[] = {
    {u"体　重", u"TxtBw", u"kg", 120, 720, 1440, 340, 380, 4, false, &CowState::BW,
     CowValue::BodyWeight},
    {u"産　歴", u"TxtSan", u"産", 120, 720, 1440, 700, 740, 2, false, &CowState::San,
     CowValue::Parity},
    {u"乳　量", u"TxtMilk", u"kg", 120, 720, 1440, 1060, 1110, 4, false, &CowState::Milk,
     CowValue::Milk},
    {u"乳脂率", u"TxtFat", u"%", 2400, 3120, 3840, 340, 380, 5, true, &CowState::Fat,
     CowValue::Fat},
};
constexpr int kCowCaptionWidth = 555;
constexpr int kCowUnitWidth = 375;
constexpr int kCowBoxWidth = 615;
constexpr int kCowBoxHeight = 300;
constexpr int kLabelHeight = 255;

// The two file rows: caption at 120, box at 1560, ">" button at 3840.
constexpr int kFileLabelWidth = 1440;
constexpr int kFileBoxLeft = 1560;
constexpr int kFileBoxWidth = 2175;
constexpr int kFileButtonLeft = 3840;
constexpr int kFileButtonWidth = 255;
constexpr int kFileRowHeight = 270;

QLabel* AddLabel(QWidget* parent, const QRect& twips, const QString& text) {
  auto* label = AddControl<QLabel>(parent, QString(), twips, text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QRect& twips,
                       const QString& caption) {
  auto* button = AddControl<QPushButton>(parent, name, twips, caption);
  // Enter belongs to the cow fields; it never presses a button.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
  SetUpFixedWindow(this, u"FrmIni"_s, u"初期設定"_s, {kClientWidth, kClientHeight});
  // 9 points, so that the longest captions (the first option) fit the room
  // the layout gives them.
  setFont(GothicFont(9));
  CreateControls();
  ShowSettings();
  new KeyPreview(
      this, [this](QWidget* control, QKeyEvent* event) { return PreviewKeyPress(control, event); });
  PlaceFromMain(this, 550, 3000);
}

void SettingsDialog::CreateControls() {
  AddLabel(this, {240, 140, 1215, kLabelHeight}, u"設計者氏名"_s);
  TxtUserName = AddControl<TextBox>(this, u"TxtUserName"_s, {1560, 120, 1815, 270});
  TxtUserName->setTypingLimit(kUserNameLength);
  TxtUserName->setAccessibleName(u"設計者氏名"_s);
  connect(TxtUserName, &TextBox::focusEntered, TxtUserName, &QLineEdit::selectAll);

  CreateCowFrame();
  CreateFileFrame();
  CreateOptionFrame();

  connect(AddButton(this, u"CmdOk"_s, {480, 4440, 1335, 375}, u"&OK"_s), &QPushButton::clicked,
          this, &SettingsDialog::StoreSettings);
  connect(AddButton(this, u"CmdCancel"_s, {2520, 4440, 1335, 375}, u"&Cancel"_s),
          &QPushButton::clicked, this, &QDialog::reject);

  enterMoves_ = {{TxtUserName, cowBoxes_[0].box}};
  for (std::size_t i = 0; i + 1 < cowBoxes_.size(); ++i) {
    enterMoves_.emplace_back(cowBoxes_[i].box, cowBoxes_[i + 1].box);
  }
  enterMoves_.emplace_back(cowBoxes_.back().box, ChkNin);
  enterMoves_.emplace_back(ChkNin, cowBoxes_[0].box);
}

void SettingsDialog::CreateCowFrame() {
  auto* frame = AddControl<QGroupBox>(this, u"FrameJoutai"_s, {120, 480, 4215, 1455}, u"牛状態"_s);
  static_assert(std::size(kCowRows) == std::tuple_size_v<decltype(cowBoxes_)>);
  for (std::size_t i = 0; i < cowBoxes_.size(); ++i) {
    const CowRow& row = kCowRows[i];
    AddLabel(frame, {row.captionLeft, row.labelTop, kCowCaptionWidth, kLabelHeight},
             QString::fromUtf16(row.caption));
    auto* box = AddControl<TextBox>(frame, QString::fromUtf16(row.boxName),
                                    {row.boxLeft, row.boxTop, kCowBoxWidth, kCowBoxHeight});
    box->setTypingLimit(row.maxLength);
    box->setNumberFilter(row.decimals ? TextBox::IsDigitOrPoint : TextBox::IsDigit);
    AddLabel(frame, {row.unitLeft, row.labelTop, kCowUnitWidth, kLabelHeight},
             QString::fromUtf16(row.unit));
    connect(box, &TextBox::focusEntered, box, &QLineEdit::selectAll);
    connect(box, &TextBox::focusLeft, this, [this, i] { CheckLeftCowBox(cowBoxes_[i]); });
    cowBoxes_[i] = {box, row.field, row.value};
    box->setAccessibleName(CowValueName(row.value));
  }

  ChkNin = AddControl<QCheckBox>(frame, u"ChkNin"_s, {2380, 740, 1215, 255}, u"妊娠末期"_s);
  ChkNin->setLayoutDirection(Qt::RightToLeft);  // the caption on the left of the box
}

void SettingsDialog::CreateFileFrame() {
  auto* frame = AddControl<QGroupBox>(this, u"FrameFile"_s, {120, 2040, 4215, 975}, u"ファイル"_s);
  auto addRow = [frame](int top, const QString& caption, const QString& boxName,
                        const QString& buttonName) {
    // A point smaller than the dialog, so that "飼料成分ファイル" keeps a gap
    // before its box.
    AddLabel(frame, {120, top, kFileLabelWidth, kFileRowHeight}, caption)
        ->setFont(GothicFont(8.25));
    auto* box =
        AddControl<TextBox>(frame, boxName, {kFileBoxLeft, top, kFileBoxWidth, kFileRowHeight});
    QPushButton* button = AddButton(
        frame, buttonName, {kFileButtonLeft, top, kFileButtonWidth, kFileRowHeight}, u">"_s);
    return std::pair{box, button};
  };
  auto [feedBox, feedButton] = addRow(240, u"飼料成分ファイル"_s, u"TxtFood"_s, u"CmdFood"_s);
  auto [planBox, planButton] = addRow(600, u"設計ファイル"_s, u"TxtSekkei"_s, u"CmdSekkei"_s);
  TxtFood = feedBox;
  TxtSekkei = planBox;
  // The file dialogs start on the files in the settings, not on the boxes' text.
  connect(feedButton, &QPushButton::clicked, this, [this] {
    ChooseFile(TxtFood, u"飼料成分ファイル読込"_s,
               u"飼料成分ファイル(RVF)|*.rvf|全てのファイル|*.*|"_s, u"NFF"_s,
               store().Settings.FoodFile);
  });
  connect(planButton, &QPushButton::clicked, this, [this] {
    ChooseFile(TxtSekkei, u"設計ファイル読込"_s, u"設計ファイル(RVP)|*.rvp|全てのファイル|*.*|"_s,
               u"RVP"_s, store().Settings.SekkeiFile);
  });
}

void SettingsDialog::CreateOptionFrame() {
  auto* frame =
      AddControl<QGroupBox>(this, u"frameOption"_s, {120, 3120, 4215, 1095}, u"オプション"_s);
  chkFoodSave = AddControl<QCheckBox>(frame, u"chkFoodSave"_s, {360, 240, 3735, 255},
                                      u"自動的に飼料成分ファイルを保存しない。"_s);
  chkClip = AddControl<QCheckBox>(frame, u"chkClip"_s, {360, 600, 3735, 255},
                                  u"給与量を上にしてクリップする。"_s);
}

void SettingsDialog::ShowSettings() {
  const AppSettings& settings = store().Settings;
  TxtUserName->setText(settings.UserName);
  for (const CowBox& cowBox : cowBoxes_) {
    cowBox.box->setNumber(settings.DefaultCow.*cowBox.field);
  }
  ChkNin->setChecked(settings.DefaultCow.Pregnant());
  TxtFood->setText(settings.FoodFile);
  TxtSekkei->setText(settings.SekkeiFile);
  chkFoodSave->setChecked(settings.FoodFileSave == 1);
  chkClip->setChecked(settings.ClipOption == 1);
  // The dialog opens in the name box, its text selected as on every visit.
  TxtUserName->setFocus();
  TxtUserName->selectAll();
}

bool SettingsDialog::PreviewKeyPress(QWidget* control, QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
  const auto move = std::find_if(enterMoves_.begin(), enterMoves_.end(),
                                 [control](const auto& m) { return m.first == control; });
  if (move != enterMoves_.end()) move->second->setFocus();
  // Enter is never typed into a box and never presses a button.
  return true;
}

// A value that fails the box's test gives way to the cow being calculated,
// not to the default: the box shows a cow the user knows.
void SettingsDialog::CheckLeftCowBox(const CowBox& cowBox) {
  const double v = cowBox.box->number();
  const bool stays = AcceptsCowValue(cowBox.value, CowCheck::DefaultBox, v, cowBox.box->text());
  cowBox.box->setNumber(stays ? v : store().CurrentCow.*cowBox.field);
}

void SettingsDialog::ChooseFile(TextBox* box, const QString& title, const QString& filter,
                                const QString& defaultExt, const QString& initialName) {
  FileDialogRequest request;
  request.title = title;
  request.filter = filter;
  request.defaultExt = defaultExt;
  request.initialName = initialName;
  request.fileMustExist = true;
  if (const std::optional<QString> path = platform().AskOpenFileName(request)) box->setText(*path);
}

// Unsaved library changes are settled before anything is applied: the user
// may save them, drop them, or stay in the dialog with nothing changed.
void SettingsDialog::StoreSettings() {
  if (!SaveOrDropFeedChanges()) return;
  Store& s = store();
  AppSettings& settings = s.Settings;
  settings.UserName = TxtUserName->text();
  for (const CowBox& cowBox : cowBoxes_) {
    const double v = cowBox.box->number();
    // Tested in single precision, stored as read.
    if (AcceptsCowValue(cowBox.value, CowCheck::Take, static_cast<float>(v), cowBox.box->text())) {
      settings.DefaultCow.*cowBox.field = v;
    }
  }
  settings.DefaultCow.Nin = ChkNin->isChecked() ? 1 : 0;
  settings.DefaultCow.DG = 0;
  settings.FoodFile = TxtFood->text();
  settings.SekkeiFile = TxtSekkei->text();
  settings.FoodFileSave = chkFoodSave->isChecked() ? 1 : 0;
  settings.ClipOption = chkClip->isChecked() ? 1 : 0;
  // A write failure has been reported; the settings stay in memory and are
  // written again when the program ends.
  WriteSettings();

  s.CurrentUserName = settings.UserName;
  SwitchToFeedFile(settings.FoodFile);
  s.CurrentSekkeiFile = settings.SekkeiFile;
  accept();
}

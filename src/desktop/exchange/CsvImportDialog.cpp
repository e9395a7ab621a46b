// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/CsvImportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Files.h"
#include "core/Mask.h"
#include "core/Platform.h"
#include "core/Store.h"
#include "widgets/Announcer.h"
#include "widgets/CellGrid.h"
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;

namespace {

// Preview columns: the row's line, its code, its name, the 12 values, the message.
constexpr int kLineColumn = 0;
constexpr int kCodeColumn = 1;
constexpr int kNameColumn = 2;
// With the 12 values this is column 2 + 12 + 1 = 15, so the preview has 16 columns.
constexpr int kMessageColumn = kNameColumn + kComponentCount + 1;
constexpr int kPreviewColumns = kMessageColumn + 1;
constexpr int kVisiblePreviewRows = 14;

// The order must match the items of CboSeparator, because the combo box's index is used directly
// as an index into this array.
constexpr QChar kSeparators[] = {u',', u';', u'\t'};
// In the order of CboDecimal's items; Options looks the mark up by the index chosen there.
constexpr DecimalMark kDecimalMarks[] = {DecimalMark::Point, DecimalMark::Comma};
// The rows offered as the header row: a title or a note may stand above it.
constexpr int kHeaderRowChoices = 10;

// Widths of the preview's columns in half-width characters: the heading
// "コード", a name as long as the library keeps, values up to "110.0" and
// prices up to "99999.0".
int PreviewColumnCharacters(int column) {
  switch (column) {
    case kLineColumn: return 4;
    case kCodeColumn: return 6;
    case kNameColumn: return 35;
    case kNameColumn + kPrice: return 7;
    case kMessageColumn: return 50;
    default: return 5;
  }
}

// A value the row does not have gives an empty cell, so it cannot be mistaken for a zero.
QString ValueText(const FeedValue& value) {
  return value ? FormatSingleMask(*value, u"##0.0#") : QString();
}

// What the preview says of a row: why it cannot be stored, or what is done to store it.
QString RowMessage(const FeedImportRow& row) {
  // A row with faults shows only these; what would have been changed or replaced matters only for
  // a row that can be stored.
  if (!row.faults.isEmpty()) return u"× "_s + row.faults.join(u"、"_s);
  QStringList notes = row.updates + row.changes;
  if (row.replaces) notes.prepend(u"同じ名前の飼料を置き換えます"_s);
  return notes.join(u"、"_s);
}

}  // namespace

CsvImportDialog::CsvImportDialog(const QByteArray& bytes, const FeedLibrary& library,
                                 QWidget* parent)
    : QDialog(parent), bytes_(bytes), library_(library) {
  setObjectName(u"FrmCsvImport"_s);
  setWindowTitle(u"飼料を CSV から読み込む"_s);
  setFont(GothicFont(9.75));
  CreateControls();
  // The encoding and the separator start as detected; the user may correct them.
  const CsvEncoding encoding = DetectCsvEncoding(bytes_);
  CboEncoding->setCurrentIndex(encoding == CsvEncoding::Utf8 ? 0 : 1);
  const QChar separator = DetectCsvSeparator(DecodeCsv(bytes_, encoding));
  // The position in kSeparators becomes the combo box's index: a semicolon is found at 1 and
  // selects the second item. The detected separator therefore has to be one of the three.
  CboSeparator->setCurrentIndex(
      static_cast<int>(std::find(std::begin(kSeparators), std::end(kSeparators), separator) -
                       std::begin(kSeparators)));
  // Called by hand because the combo boxes are connected only below. Setting the detected choices
  // above would otherwise read the table once for each of them.
  ReadTable();
  connect(CboEncoding, &QComboBox::currentIndexChanged, this, &CsvImportDialog::ReadTable);
  connect(CboSeparator, &QComboBox::currentIndexChanged, this, &CsvImportDialog::ReadTable);
  // Another decimal mark leaves the cells as they were split, so planning again is enough. Another
  // header row also needs a new grid and new field boxes, which drops the fields the user had
  // chosen.
  connect(CboDecimal, &QComboBox::currentIndexChanged, this, &CsvImportDialog::UpdatePreview);
  connect(CboHeaderRow, &QComboBox::currentIndexChanged, this, &CsvImportDialog::SelectHeaderRow);
}

void CsvImportDialog::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CreateFileChoices());

  auto* mappingBox = new QGroupBox(u"列の対応"_s, this);
  auto* scroll = new QScrollArea(mappingBox);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Tab goes from field box to field box; the area itself is no stop.
  scroll->setFocusPolicy(Qt::NoFocus);
  auto* mapping = new QWidget(scroll);
  mappingLayout_ = new QGridLayout(mapping);
  mappingLayout_->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(mapping);
  (new QVBoxLayout(mappingBox))->addWidget(scroll);
  layout->addWidget(mappingBox);

  layout->addWidget(CreateOptions());

  // Only holds the place in the layout. CreatePreviewGrid exchanges it for a grid of the right
  // size, and for that it needs a grid that is already laid out.
  GrdPreview = new CellGrid(2, kPreviewColumns, this);
  layout->addWidget(GrdPreview);
  // The whole message of the preview's current row, which its column may cut.
  LblRowMessage = new QLabel(this);
  LblRowMessage->setObjectName(u"LblRowMessage"_s);
  LblRowMessage->setWordWrap(true);
  layout->addWidget(LblRowMessage);

  auto* buttons = new QHBoxLayout;
  LblSummary = new QLabel(this);
  LblSummary->setObjectName(u"LblSummary"_s);
  buttons->addWidget(LblSummary, 1);
  CmdImport = new QPushButton(u"読込(&I)"_s, this);
  CmdImport->setObjectName(u"CmdImport"_s);
  CmdImport->setDefault(true);
  auto* cancel = new QPushButton(u"キャンセル"_s, this);
  cancel->setObjectName(u"CmdCancel"_s);
  // Keeps 読込 the default button even while this one has the focus.
  cancel->setAutoDefault(false);
  buttons->addWidget(CmdImport);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(CmdImport, &QPushButton::clicked, this, &CsvImportDialog::Import);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* CsvImportDialog::CreateFileChoices() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  CboEncoding = new QComboBox(row);
  CboEncoding->setObjectName(u"CboEncoding"_s);
  // ReadTable takes index 0 as UTF-8 and anything else as code page 932, and the constructor
  // selects by the same order.
  CboEncoding->addItems({u"UTF-8"_s, u"Shift_JIS (コードページ932)"_s});
  CboSeparator = new QComboBox(row);
  CboSeparator->setObjectName(u"CboSeparator"_s);
  CboSeparator->addItems({u"カンマ (,)"_s, u"セミコロン (;)"_s, u"タブ"_s});
  CboDecimal = new QComboBox(row);
  CboDecimal->setObjectName(u"CboDecimal"_s);
  CboDecimal->addItems({u"ピリオド (.)"_s, u"カンマ (,)"_s});
  LblDecimalGuess = new QLabel(row);
  LblDecimalGuess->setObjectName(u"LblDecimalGuess"_s);
  CboHeaderRow = new QComboBox(row);
  CboHeaderRow->setObjectName(u"CboHeaderRow"_s);
  CboHeaderRow->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  const auto labelled = [&](const QString& label, const QString& name, QComboBox* box) {
    auto* text = new QLabel(label, row);
    // The access key in the label's text moves the focus to its buddy, the combo box.
    text->setBuddy(box);
    // Named without the access key, which the label shows.
    box->setAccessibleName(name);
    layout->addWidget(text);
    layout->addWidget(box);
  };
  labelled(u"文字コード(&C):"_s, u"文字コード"_s, CboEncoding);
  layout->addSpacing(16);
  labelled(u"区切り(&D):"_s, u"区切り"_s, CboSeparator);
  layout->addSpacing(16);
  labelled(u"小数点(&P):"_s, u"小数点"_s, CboDecimal);
  layout->addWidget(LblDecimalGuess);
  layout->addSpacing(16);
  labelled(u"見出し行(&H):"_s, u"見出し行"_s, CboHeaderRow);
  layout->addStretch(1);
  return row;
}

QWidget* CsvImportDialog::CreateOptions() {
  auto* options = new QWidget(this);
  auto* layout = new QGridLayout(options);
  layout->setContentsMargins(0, 0, 0, 0);
  // As the caption puts it, a CP of 20 in a row with DM 90 becomes 20 × 90 / 100 = 18 as fed.
  ChkDryMatter = new QCheckBox(
      u"乾物中の値(&M)：CP・DCP・TDN・CF・ADF・NDF を各行の DM で現物中に換算する"
      "（DM・DE・ME・価格は換算しない）"_s,
      options);
  ChkDryMatter->setObjectName(u"ChkDryMatter"_s);
  // Unchecked, the caption's ×100/DM applies: a Ca of 0.4 in a row with DM 80 becomes 0.4 × 100 /
  // 80 = 0.5.
  ChkCaPDryMatter = new QCheckBox(
      u"Ca・P は乾物中の %(&B)：外すと現物中の値として ×100/DM で乾物中に換算する"_s, options);
  ChkCaPDryMatter->setObjectName(u"ChkCaPDryMatter"_s);
  ChkEnergy =
      new QCheckBox(u"DE・ME を TDN から求める(&E)：DE = TDN × 0.0441、ME = DE × 0.82"_s, options);
  ChkEnergy->setObjectName(u"ChkEnergy"_s);
  OptAdd = new QRadioButton(u"空き番号に追加(&A)"_s, options);
  OptAdd->setObjectName(u"OptAdd"_s);
  // Checked before the connections below exist, so this first setting neither touches ChkEnergy
  // nor plans an import before there is a table.
  OptAdd->setChecked(true);
  OptReplace = new QRadioButton(u"同じ名前の飼料を置き換え(&R)"_s, options);
  OptReplace->setObjectName(u"OptReplace"_s);
  LblFree = new QLabel(options);
  LblFree->setObjectName(u"LblFree"_s);
  layout->addWidget(ChkDryMatter, 0, 0, 1, 3);
  layout->addWidget(ChkCaPDryMatter, 1, 0, 1, 3);
  layout->addWidget(ChkEnergy, 2, 0, 1, 3);
  layout->addWidget(OptAdd, 3, 0);
  layout->addWidget(OptReplace, 3, 1);
  layout->addWidget(LblFree, 3, 2);
  layout->setColumnStretch(2, 1);
  // Replacing keeps the library's DE and ME unless the user asks for them
  // to be derived; new feeds get them from TDN when the sheet lacks them.
  connect(OptAdd, &QRadioButton::toggled, ChkEnergy,
          [this](bool adding) { ChkEnergy->setChecked(adding && energyMissing_); });
  // A sheet of values per dry matter gives Ca and P per dry matter too.
  connect(ChkDryMatter, &QCheckBox::toggled, ChkCaPDryMatter, [this](bool checked) {
    // Works one way only: unchecking ChkDryMatter leaves Ca and P as they are, and the user may
    // still uncheck them separately.
    if (checked) ChkCaPDryMatter->setChecked(true);
  });
  // OptReplace is left out because the two radio buttons share a parent and exclude each other, so
  // OptAdd toggles whenever the mode changes. Slots run in the order of connection: these come
  // after the two above, so the last plan sees the check boxes already adjusted.
  for (QAbstractButton* choice :
       std::initializer_list<QAbstractButton*>{ChkDryMatter, ChkCaPDryMatter, ChkEnergy, OptAdd}) {
    connect(choice, &QAbstractButton::toggled, this, &CsvImportDialog::UpdatePreview);
  }
  return options;
}

// Reads the table in the encoding and with the separator chosen, finds its
// decimal mark and its header row.
void CsvImportDialog::ReadTable() {
  const CsvEncoding encoding =
      CboEncoding->currentIndex() == 0 ? CsvEncoding::Utf8 : CsvEncoding::Cp932;
  const QString text = DecodeCsv(bytes_, encoding, &decodedWhole_);
  // lines_ runs parallel to table_: lines_[i] is the line number shown for row i. Any code that
  // picks rows by index must use the same index for both.
  table_ = ParseCsv(text, kSeparators[CboSeparator->currentIndex()], &lines_);

  const DecimalMarkGuess guess = DetectDecimalMark(table_);
  decimalMarkUnsure_ = !guess.decided;
  {
    // Without the blocker UpdatePreview would run here and plan the new table with the field boxes
    // and the preview grid of the old one.
    const QSignalBlocker blocker(CboDecimal);
    CboDecimal->setCurrentIndex(guess.mark == DecimalMark::Point ? 0 : 1);
  }
  LblDecimalGuess->setText(guess.decided ? u"（表から判別）"_s : u"（判別できません）"_s);
  CboDecimal->setAccessibleDescription(LblDecimalGuess->text());
  ShowHeaderChoices();
  SelectHeaderRow();
}

// The first rows of the table as choices of the header row, by their line
// numbers and first cells; the one that names fields is chosen.
void CsvImportDialog::ShowHeaderChoices() {
  // Clearing and filling the combo box changes its index several times. Each change would rebuild
  // the mapping and the grid, which ReadTable does once when the choices are complete.
  const QSignalBlocker blocker(CboHeaderRow);
  CboHeaderRow->clear();
  for (int i = 0; i < std::min<qsizetype>(table_.size(), kHeaderRowChoices); ++i) {
    const QString cells = table_[i].mid(0, 3).join(u" | "_s).left(30);
    // The line number is only for display. The item's index is the row's index in table_, and that
    // is what the rest of the dialog works with.
    CboHeaderRow->addItem(u"%1 行目: %2"_s.arg(lines_[i]).arg(cells));
  }
  CboHeaderRow->setCurrentIndex(DetectHeaderRow(table_));
}

void CsvImportDialog::SelectHeaderRow() {
  // The grid comes first because ShowMapping may toggle the check boxes, which calls UpdatePreview
  // at once; that writes into the grid and needs enough rows for the new table. The final
  // UpdatePreview covers the case where nothing was toggled.
  CreatePreviewGrid();
  ShowMapping();
  UpdatePreview();
}

// The preview grid, one row for each row under the header row.
void CsvImportDialog::CreatePreviewGrid() {
  // An empty table leaves the combo box without a current item, index -1, which is taken as row 0.
  const int headerRow = std::max(CboHeaderRow->currentIndex(), 0);
  // A table of 5 rows with its header at index 1 leaves 5 - 1 - 1 = 3 rows. At least one row is
  // kept, so that cell (1, name) below exists even when nothing follows the header.
  const int rows = std::max(static_cast<int>(table_.size()) - headerRow - 1, 1);
  auto* grid = new CellGrid(rows + 1, kPreviewColumns, this);
  grid->setObjectName(u"GrdPreview"_s);
  grid->setFixedColumns(0);
  const QString headers[] = {u"行"_s, u"番号"_s};
  grid->setText(0, kLineColumn, headers[0]);
  grid->setText(0, kCodeColumn, headers[1]);
  // A field's number is its distance from the name column. ShowPreviewRow places the values by the
  // same rule, so headings and values stay together.
  for (int field = kNameField; field <= kPrice; ++field)
    grid->setText(0, kNameColumn + field, FeedFieldLabel(field));
  grid->setText(0, kMessageColumn, u"メッセージ"_s);
  const QFontMetrics metrics(font());
  const int digit = metrics.horizontalAdvance(u'0');
  int width = 0;
  for (int column = 0; column < kPreviewColumns; ++column) {
    const int characters = PreviewColumnCharacters(column);
    grid->setColumnWidth(column, characters * digit);
    // The extra pixel is the grid line. At 7 pixels a digit the columns take 157 × 7 + 16 = 1115
    // pixels, before the scroll bar is added.
    width += characters * digit + 1;
    if (column != kNameColumn && column != kMessageColumn)
      grid->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
  }
  // The height is fixed at the heading and 14 rows, however many rows the table has; further rows
  // are reached by scrolling.
  grid->setViewSize(QSize(width + grid->scrollBarWidth() + 1,
                          (kVisiblePreviewRows + 1) * (grid->rowHeight() + 1) + 1));
  // replaceWidget hands back the old layout item, which the caller must delete, but does not
  // delete the old grid. The grid must still be in the layout at this point, so it is deleted only
  // afterwards.
  delete layout()->replaceWidget(GrdPreview, grid);
  delete GrdPreview;
  GrdPreview = grid;
  GrdPreview->setAccessibleName(u"読込む飼料"_s);
  GrdPreview->setCurrentCell(1, kNameColumn);
  // Connected after the current cell is set, because import_ still holds the previous plan here;
  // UpdatePreview shows the message once the new plan exists.
  connect(GrdPreview, &CellGrid::currentCellChanged, this, &CsvImportDialog::ShowRowMessage);
}

// One field box per column, under the column's header text, set to the field
// the header names.
void CsvImportDialog::ShowMapping() {
  // A deleted widget leaves its layout by itself, so the loop below finds the header labels that
  // remain.
  for (QComboBox* box : fieldBoxes_) delete box;
  fieldBoxes_.clear();
  while (QLayoutItem* item = mappingLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const int headerRow = std::max(CboHeaderRow->currentIndex(), 0);
  const QStringList headers = headerRow < table_.size() ? table_[headerRow] : QStringList();
  const QList<int> fields = FeedFieldsOfHeaders(headers);
  QWidget* area = mappingLayout_->parentWidget();
  QWidget* before = CboHeaderRow;
  for (int column = 0; column < headers.size(); ++column) {
    auto* header = new QLabel(headers[column], area);
    header->setToolTip(headers[column]);
    auto* box = new QComboBox(area);
    box->setObjectName(u"CboField(%1)"_s.arg(column + 1));
    // Named by the column it maps, also through its label (a screen reader
    // on Linux takes a combo box's name from its label and its current
    // text); reached by Tab in the columns' order.
    const QString name = u"列 %1 \"%2\" の取り込み先"_s.arg(column + 1).arg(headers[column]);
    box->setAccessibleName(name);
    header->setAccessibleName(name);
    header->setBuddy(box);
    setTabOrder(before, box);
    before = box;
    // The field number is stored as the item's data, and both findData below and Options go by it,
    // so the order of the items carries no meaning.
    box->addItem(FeedFieldLabel(kIgnoredField), kIgnoredField);
    for (int field = kNameField; field <= kPrice; ++field)
      box->addItem(FeedFieldLabel(field), field);
    box->setCurrentIndex(box->findData(fields[column]));
    // Connected after the box has its field; building the boxes would otherwise plan the import
    // again for each column, with fieldBoxes_ only partly filled.
    connect(box, &QComboBox::currentIndexChanged, this, &CsvImportDialog::UpdatePreview);
    mappingLayout_->addWidget(header, 0, column);
    mappingLayout_->addWidget(box, 1, column);
    fieldBoxes_ << box;
  }
  mappingLayout_->setColumnStretch(static_cast<int>(headers.size()), 1);
  // One missing column of the two is enough to have the energy values derived when feeds are
  // added.
  energyMissing_ = !fields.contains(kDE) || !fields.contains(kME);
  // A change here runs UpdatePreview at once, so fieldBoxes_ has to be complete by now. A tick the
  // user made or removed earlier is overwritten for the new header row.
  ChkEnergy->setChecked(energyMissing_ && OptAdd->isChecked());
  ChkCaPDryMatter->setChecked(ChkDryMatter->isChecked() ||
                              HeadersGiveCaPPerDryMatter(headers, fields));
}

FeedImportOptions CsvImportDialog::Options() const {
  FeedImportOptions options;
  // One entry per column, in the columns' order, because a field belongs to a column by position
  // alone.
  for (const QComboBox* box : fieldBoxes_) options.fields << box->currentData().toInt();
  options.dryMatterBasis = ChkDryMatter->isChecked();
  options.deriveEnergy = ChkEnergy->isChecked();
  options.mode =
      OptAdd->isChecked() ? FeedImportMode::AddToFreeCodes : FeedImportMode::ReplaceSameName;
  options.headerRow = std::max(CboHeaderRow->currentIndex(), 0);
  options.caPPerDryMatter = ChkCaPDryMatter->isChecked();
  options.decimalMark = kDecimalMarks[CboDecimal->currentIndex()];
  options.decimalMarkUnsure = decimalMarkUnsure_;
  return options;
}

void CsvImportDialog::UpdatePreview() {
  // Planning leaves the feeds unapplied. The plan stays in import_, and Import applies that same
  // plan, so what the user confirms is what the preview showed.
  import_ = PlanFeedImport(table_, Options(), library_, lines_);
  for (int i = 0; i < import_.rows.size(); ++i) ShowPreviewRow(i + 1, import_.rows[i]);

  LblFree->setText(u"空き番号: %1"_s.arg(import_.freeCodes));
  const int stored = import_.StoredCount();
  QString summary = u"読み込む飼料: %1 / %2 行"_s.arg(stored).arg(import_.rows.size());
  if (const int noted = import_.NotedCount()) summary += u"　注意のある行: %1"_s.arg(noted);
  if (!decodedWhole_) summary += u"　この文字コードでは読めない文字があります"_s;
  LblSummary->setText(summary);
  CmdImport->setEnabled(stored > 0);
  // The current row may be the same as before while its message has changed, and then the grid
  // sends no signal.
  ShowRowMessage();
}

void CsvImportDialog::ShowRowMessage() {
  // Grid row 0 is the heading, so grid row 1 shows import row 0. The check below covers the
  // heading and also the blank row of an empty plan.
  const int index = GrdPreview->currentRow() - 1;
  const QString message =
      index >= 0 && index < import_.rows.size() ? RowMessage(import_.rows[index]) : QString();
  // The row is read only when there is a message, and a message exists only for a valid index.
  LblRowMessage->setText(
      message.isEmpty() ? QString() : u"%1 行目: "_s.arg(import_.rows[index].line) + message);
}

void CsvImportDialog::ShowPreviewRow(int gridRow, const FeedImportRow& row) {
  GrdPreview->setText(gridRow, kLineColumn, QString::number(row.line));
  // Only a row that will be stored shows a code; the others get a dash.
  GrdPreview->setText(gridRow, kCodeColumn, row.Stored() ? FormatMask(row.code, u"000") : u"-"_s);
  GrdPreview->setText(gridRow, kNameColumn, row.feed.Name);
  for (int c = kDM; c <= kPrice; ++c)
    GrdPreview->setText(gridRow, kNameColumn + c, ValueText(row.feed.Values[c]));
  GrdPreview->setText(gridRow, kMessageColumn, RowMessage(row));
}

void CsvImportDialog::Import() {
  if (import_.StoredCount() == 0) return;
  // Changes the dialog's library_; the store receives the result from ImportFeedsFromCsv after the
  // dialog has been accepted.
  ApplyFeedImport(import_, library_);
  accept();
}

void ImportFeedsFromCsv(QWidget* parent) {
  FileDialogRequest request;
  request.title = u"飼料を CSV から読み込む"_s;
  request.filter = u"CSVファイル(CSV)|*.csv;*.txt|全てのファイル|*.*|"_s;
  request.defaultExt = u"csv"_s;
  request.fileMustExist = true;
  const std::optional<QString> path = platform().AskOpenFileName(request);
  // Cancelling the file dialog ends the import without a message.
  if (!path) return;
  const std::optional<QByteArray> bytes = ReadWholeFile(*path);
  if (!bytes) {
    platform().ShowMessage(u"ファイルを読み込めません。\r"_s + *path, u"File Error"_s,
                           MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  CsvImportDialog dialog(*bytes, store().FeedTable, parent);
  // Leaving the dialog any other way than by 読込 returns before the store is touched.
  if (dialog.exec() != QDialog::Accepted) return;
  // Has to come before the copy, while the store still holds the feeds as they were.
  RememberLibraryBeforeImport();
  // Entry 0 is skipped on both sides; the copy starts at entry 1.
  std::copy(dialog.Library().begin() + 1, dialog.Library().end(), store().FeedTable.begin() + 1);
  // The import has changed the table in memory only, and nothing here writes the feed file.
  store().FoodFileChanged = 1;
  Announce(parent, u"飼料を %1 件読み込みました。"_s.arg(dialog.StoredCount()));
}

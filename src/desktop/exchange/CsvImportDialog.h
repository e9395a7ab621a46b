// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>

#include "exchange/FeedCsv.h"

class CellGrid;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;

// The import dialog "飼料を CSV から読み込む": reads a table of feeds from a CSV
// file's bytes. The user corrects the encoding, the separator and the field
// of each column, says how the values are given and where the feeds go, and
// sees every row as it will be stored, or why it cannot be. Nothing changes
// until the dialog is confirmed; then Library() holds the library with the
// rows stored.
class CsvImportDialog : public QDialog {
  Q_OBJECT

 public:
  CsvImportDialog(const QByteArray& bytes, const FeedLibrary& library, QWidget* parent = nullptr);

  const FeedLibrary& Library() const { return library_; }
  // How many feeds the import stores.
  int StoredCount() const { return import_.StoredCount(); }

 private:
  void CreateControls();
  QWidget* CreateFileChoices();
  QWidget* CreateOptions();
  void ReadTable();
  void ShowHeaderChoices();
  void SelectHeaderRow();
  void CreatePreviewGrid();
  void ShowMapping();
  void UpdatePreview();
  void ShowPreviewRow(int gridRow, const FeedImportRow& row);
  void ShowRowMessage();
  FeedImportOptions Options() const;
  void Import();

  const QByteArray bytes_;
  FeedLibrary library_;
  CsvRows table_;
  QList<int> lines_;  // each table row's line in the file
  bool decodedWhole_ = true;
  bool decimalMarkUnsure_ = false;
  bool energyMissing_ = false;  // the sheet has no DE or no ME column
  FeedImport import_;

  QComboBox* CboEncoding = nullptr;
  QComboBox* CboSeparator = nullptr;
  QComboBox* CboDecimal = nullptr;
  QLabel* LblDecimalGuess = nullptr;
  QComboBox* CboHeaderRow = nullptr;
  QGridLayout* mappingLayout_ = nullptr;
  QList<QComboBox*> fieldBoxes_;
  QCheckBox* ChkDryMatter = nullptr;
  QCheckBox* ChkCaPDryMatter = nullptr;
  QCheckBox* ChkEnergy = nullptr;
  QRadioButton* OptAdd = nullptr;
  QRadioButton* OptReplace = nullptr;
  QLabel* LblFree = nullptr;
  QLabel* LblSummary = nullptr;
  CellGrid* GrdPreview = nullptr;
  QLabel* LblRowMessage = nullptr;
  QPushButton* CmdImport = nullptr;
};

// "飼料を CSV から読み込む(&I)...": asks for a CSV file and opens the import dialog
// on it; when it is confirmed, the library takes its rows and FoodFileChanged
// is set. The library as it was is remembered so that the import can be
// taken back (UndoImport).
void ImportFeedsFromCsv(QWidget* parent);

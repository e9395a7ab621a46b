// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <array>

struct FeedRecord;
class QKeyEvent;
class QLabel;
class TextBox;

// The feed edit dialog "飼料成分変更". It edits library record `code` (1..300),
// starting from the name and values of `start`: the record itself, or a new
// feed offered for a free code. Storing or deleting writes that library
// record and sets FoodFileChanged; the caller rewrites what it shows of it.
class FeedEditDialog : public QDialog {
  Q_OBJECT

 public:
  FeedEditDialog(int code, const FeedRecord& start, QWidget* parent = nullptr);

 private:
  // Fields in the order Enter walks them: [0] the name, [1..12] the values.
  static constexpr int kFieldCount = 13;

  void CreateControls();
  void ShowStartRecord(const FeedRecord& start);
  bool PreviewKeyPress(QWidget* control, QKeyEvent* event);
  void SelectName();
  void CheckLeftValue(int component);
  double ValueOf(int component) const;
  TextBox* FirstValueOutOfRange() const;
  void StoreFeed();
  void DeleteFeed();
  void DeriveEnergy();

  const int targetCode_;
  QLabel* LblCode = nullptr;
  std::array<TextBox*, kFieldCount> fields_{};
  // Set while the focus is put back into a refused value box, so that the
  // box it briefly went to is not checked on the way.
  bool pullingFocusBack_ = false;
};

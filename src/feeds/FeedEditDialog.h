#pragma once

#include <QDialog>
#include <array>

class QKeyEvent;
class QLabel;
class TextBox;

// The feed edit dialog "飼料成分変更". It edits the library record whose code
// the caller put into FeedTable record 0 (Values[0]), starting from the name
// and values the caller copied into record 0. Storing or deleting writes that
// library record and sets FoodFileChanged; record 0 is never written.
class FeedEditDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FeedEditDialog(QWidget* parent = nullptr);

 private:
  // Fields in the order Enter walks them: [0] the name, [1..12] the values.
  static constexpr int kFieldCount = 13;

  void CreateControls();
  void ShowHandOverRecord();
  bool PreviewKeyPress(QWidget* control, QKeyEvent* event);
  void SelectName();
  void CheckLeftValue(int component);
  double ValueOf(int component) const;
  TextBox* FirstValueOutOfRange() const;
  void StoreFeed();
  void DeleteFeed();
  void DeriveEnergy();

  int targetCode_ = 0;
  QLabel* LblCode = nullptr;
  std::array<TextBox*, kFieldCount> fields_{};
  // Set while the focus is put back into a refused value box, so that the
  // box it briefly went to is not checked on the way.
  bool pullingFocusBack_ = false;
};

// Copies library record `code` into record 0 and edits it modally.
void EditLibraryFeed(int code, QWidget* parent);

#pragma once

#include <QDialog>

// The feed edit dialog "飼料成分変更". It edits the library record whose code
// the caller put into FeedTable record 0 (Values[0]), starting from the name
// and values the caller copied into record 0. Storing or deleting writes that
// library record and sets FoodFileChanged; record 0 is never written.
class FrmFoodEdit : public QDialog {
  Q_OBJECT

 public:
  explicit FrmFoodEdit(QWidget* parent = nullptr);
};

// Copies library record `code` into record 0 and edits it modally.
void EditLibraryFeed(int code, QWidget* parent);

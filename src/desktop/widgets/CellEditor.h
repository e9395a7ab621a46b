// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "widgets/TextBox.h"

class CellGrid;
class QKeyEvent;

// The in-place number editor of a grid cell: a borderless, right-aligned box
// that takes up to six typed characters, digits and one decimal point. It is
// laid over the cell it edits and is hidden otherwise. Escape and the arrow
// keys that lead out of the text leave it for a cell of its grid; whenever it
// loses the focus the edit ends, and its owner stores the text unless the
// edit was cancelled. Enter is left to the owner (enterPressed).
class CellEditor : public TextBox {
  Q_OBJECT

 public:
  explicit CellEditor(QWidget* parent);

  // The key typed on a grid that may start an edit: a digit, "." or
  // Backspace ("\b"); a null character for every other key.
  static QChar StartKey(const QKeyEvent* event);

  // Lays the editor over a cell of `grid` (a grid inside the editor's parent),
  // shows it and gives it the focus. It starts with the key typed on the grid
  // and the caret after it (Backspace: empty), or, when nothing was typed,
  // with the cell's stored `value` all selected (nothing: empty).
  void Open(CellGrid* grid, int row, int column, std::optional<double> value, QChar typed = {});

  // The cell being edited.
  CellGrid* grid() const { return grid_; }
  int row() const { return row_; }
  int column() const { return column_; }
  // Escape was pressed: the text is not to be stored.
  bool cancelled() const { return cancelled_; }

  // Gives the grid the focus, which ends the edit; the edited cell stays current.
  void Leave();
  // Ends the edit as Leave does, then makes another cell of the grid current.
  void LeaveTo(int row, int column);

 signals:
  // The edit ends (the editor lost the focus). The editor empties and hides
  // itself once the receivers are done.
  void editEnded();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool CaretAtStart() const { return cursorPosition() == 0 && !hasSelectedText(); }
  bool CaretAtEnd() const { return cursorPosition() == text().size() && !hasSelectedText(); }
  void EndEdit();

  CellGrid* grid_ = nullptr;
  int row_ = 0;
  int column_ = 0;
  bool cancelled_ = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/CellEditor.h"

#include <QKeyEvent>

#include "widgets/CellGrid.h"

namespace {
// Edits one number in a box laid over a grid cell. Open places and fills the box and takes the
// focus; Leave hands the focus back to the grid, and that loss of focus runs EndEdit, which
// reports the end and then hides the box. Being hidden thus means that no edit is running.
constexpr int kMaxLength = 6;
constexpr QChar kBackspace = u'\b';
}  // namespace

CellEditor::CellEditor(QWidget* parent) : TextBox(parent) {
  setFrame(false);
  setAlignment(Qt::AlignRight);
  setTypingLimit(kMaxLength);
  setNumberFilter(
      [](QChar c, QStringView text) { return c == u'.' ? !text.contains(u'.') : IsDigit(c); });
  hide();
  connect(this, &TextBox::focusLeft, this, &CellEditor::EndEdit);
}

QChar CellEditor::StartKey(const QKeyEvent* event) {
  if (event->key() == Qt::Key_Backspace) return kBackspace;
  const QString text = event->text();
  if (text.size() != 1) return {};
  const QChar c = text.front();
  return IsDigitOrPoint(c) ? c : QChar();
}

void CellEditor::Open(CellGrid* grid, int row, int column, std::optional<double> value,
                      QChar typed) {
  // Connected only when the grid changes; reopening on the same grid would otherwise add one more
  // connection each time.
  if (grid_ != grid) {
    if (grid_) disconnect(grid_, nullptr, this, nullptr);
    // Scrolling the grid moves the cell away from under the editor: the edit ends.
    connect(grid, &CellGrid::topRowChanged, this, &CellEditor::Leave);
  }
  grid_ = grid;
  row_ = row;
  column_ = column;
  cancelled_ = false;
  if (typed.isNull()) {
    if (value) {
      setNumber(*value);
    } else {
      clear();
    }
    selectAll();
  } else {
    setText(typed == kBackspace ? QString() : QString(typed));
    end(false);
  }
  // Scroll first: cellRect depends on the grid's top row.
  grid->ensureRowVisible(row);
  const QRect cell = grid->cellRect(row, column);
  setGeometry(QRect(grid->mapTo(parentWidget(), cell.topLeft()) + QPoint(1, 1), cell.size()));
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
}

void CellEditor::Leave() {
  // Also covers a call before the first Open, when there is no grid yet.
  if (isHidden()) return;
  grid_->setFocus(Qt::OtherFocusReason);
  if (isVisible()) EndEdit();  // the focus could not move
}

void CellEditor::LeaveTo(int row, int column) {
  Leave();
  grid_->setCurrentCell(row, column);
}

void CellEditor::EndEdit() {
  if (isHidden()) return;
  // Receivers still need the text and the cell, so clearing comes after the signal.
  emit editEnded();
  clear();
  hide();
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool leaves = key == Qt::Key_Up || key == Qt::Key_Down ||
                      (key == Qt::Key_Left && CaretAtStart()) ||
                      (key == Qt::Key_Right && CaretAtEnd());
  if (key == Qt::Key_Escape) {
    // Set before Leave, because editEnded is emitted from within it.
    cancelled_ = true;
    Leave();
  } else if (leaves) {
    const QPoint to = grid_->cellBeside(row_, column_, key);
    LeaveTo(to.y(), to.x());
  } else {
    TextBox::keyPressEvent(event);
  }
}

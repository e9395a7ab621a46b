#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

// A grid of text cells with fixed header rows and columns, column widths and
// alignments, a current cell, and a size that shows every cell without
// scrolling: the sum of the cells plus one pixel for each grid line.
class FlexGrid : public QWidget {
  Q_OBJECT

 public:
  FlexGrid(int rows, int columns, QWidget* parent = nullptr);

  int rowCount() const { return rows_; }
  int columnCount() const { return columns_; }

  // Header rows and columns at the top and left, drawn in the button colour.
  void setFixedRows(int count);
  void setFixedColumns(int count);

  void setColumnWidth(int column, int pixels);
  int columnWidth(int column) const { return columnWidths_[column]; }
  // Every row has the same height.
  void setRowHeight(int pixels);
  int rowHeight() const { return rowHeight_; }
  void setColumnAlignment(int column, Qt::Alignment alignment);

  void setText(int row, int column, const QString& text);
  QString text(int row, int column) const { return cells_[row * columns_ + column]; }

  void setCurrentCell(int row, int column);
  int currentRow() const { return currentRow_; }
  int currentColumn() const { return currentColumn_; }

  // The cell's rectangle in the grid's coordinates, without its grid lines.
  QRect cellRect(int row, int column) const;

  // The cell under a point, or (-1, -1).
  QPoint cellAt(const QPoint& point) const;  // x = column, y = row

  QSize sizeHint() const override;

 signals:
  void currentCellChanged();
  // A mouse button went down on the grid (after a left press moved the current cell).
  void mousePressed(Qt::MouseButton button, const QPoint& globalPos);
  void cellDoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Arrow keys move the current cell within the grid.
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void updateSize();
  // A left press or double-click makes the cell under the pointer current.
  void MoveToCellAt(const QPoint& point);

  int rows_;
  int columns_;
  int fixedRows_ = 1;
  int fixedColumns_ = 1;
  int rowHeight_;
  QVector<int> columnWidths_;
  QVector<Qt::Alignment> alignments_;
  QVector<QString> cells_;
  int currentRow_ = 0;
  int currentColumn_ = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <optional>

class QKeyEvent;
class QLabel;
class QListWidget;
class QMouseEvent;
class QPushButton;
class TextBox;
struct PlanOutcome;

// The plan dialog "給与設計書  - <file>": the 300 plans of the current plan
// file, from which a plan is read into the calculation, written from it or
// deleted. A read or write names the plan in the main window's title, which
// the main window takes from the dialog once it has closed.
class PlanDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PlanDialog(QWidget* parent = nullptr);

  // Every way of closing (a read, Cancel, Escape, the close box) ends here:
  // the list's top row is remembered for the next opening.
  void done(int result) override;

  // The main window's title after the last read or write of this opening,
  // none when no plan was read or written.
  const std::optional<QString>& mainWindowTitle() const { return mainWindowTitle_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void FillList();

  bool PreviewKeyPress(QWidget* control, QKeyEvent* event);
  bool PreviewKeyRelease();
  void UnderlineLabels(bool number, bool title);
  bool OnListMousePress(QMouseEvent* event);
  bool OnListDoubleClick(QMouseEvent* event);

  // Copies the selected entry into the boxes as the held keys ask.
  void CopySelectedEntry(Qt::KeyboardModifiers held);

  // The plan number typed, or 0 after `refusal` has been shown.
  int CheckedPlanNumber(const QString& refusal);
  void ReadNumberedPlan();
  void WriteNumberedPlan();
  void DeleteNumberedPlan();
  void KeepMainWindowTitle(const PlanOutcome& outcome);

  // The title part of entry `row` (from the fifth character), trimmed.
  QString EntryTitle(int row) const;
  int SelectedRow() const;
  int TopRow() const;

  QLabel* LblNumber = nullptr;  // Lbl(0)
  QLabel* LblTitle = nullptr;   // Lbl(1)
  TextBox* TxtNumber = nullptr;
  TextBox* TxtName = nullptr;
  QListWidget* LstSekkei = nullptr;
  std::optional<QString> mainWindowTitle_;
};

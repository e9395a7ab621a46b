// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "clips/ClipFile.h"

class CellGrid;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;

// The clip window "クリップ": up to eight snapshots of the results side by
// side. Hiding it keeps its clips; only the end of the program discards them.
class ClipWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ClipWindow(QWidget* parent = nullptr);

  // Shows ClipOption in the check box "給与量を上にしてコピー" again, for
  // when the settings dialog has changed it.
  void ShowClipOption();

  const Clips& clips() const { return clips_; }

 signals:
  // The window went away by its own doing (its close button or close box);
  // the main window unchecks its view item.
  void closedByUser();

 protected:
  // Closing only hides the window, so the clips stay.
  void closeEvent(QCloseEvent* event) override;
  // The window keeps its position in the settings whenever it goes.
  void hideEvent(QHideEvent* event) override;
  // Over the window's background the tool-bar hint goes blank.
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void CreateGrids();
  void CreateMenus();
  void CreateToolBar();
  void CreateClipButtons();

  bool OnKeyPress(QWidget* control, QKeyEvent* event);
  void OnClipButtonReleased(int clip, Qt::KeyboardModifiers modifiers);
  void OnKindChosen(int index);

  void TakeClip(int clip);
  void ClearClip(int clip);
  void ClearAllClips();
  void ShowClips();
  void CopyClips();
  void SaveClips();
  void LoadClips();
  void ShowFilePath(const QString& path);

  Clips clips_;
  ClipKind kind_ = kSufficiency;

  QLabel* lblChip = nullptr;
  QComboBox* cboClip = nullptr;
  QCheckBox* ChkClip = nullptr;
  CellGrid* GrdClip = nullptr;
  CellGrid* GrdClip2 = nullptr;
};

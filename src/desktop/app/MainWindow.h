// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <vector>

#include "startup/StartFiles.h"

class CellGrid;
class HelpDesk;
class ClipWindow;
class FollowingWindow;
class SufficiencyGraphWindow;
class SupplementaryTableWindow;
class Label;
class QAction;
class QCheckBox;
class QMenu;
class RationGrids;
class TextBox;
struct CowBox;
enum class ReportKind;
enum class CowCheck;

// The main window "乳牛飼料計算": the current cow's five fields, the result
// and indicator grids, the two ration grids and the menu bar.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow();
  ~MainWindow() override;

  // The window's loading: places and shows the window, copies the defaults
  // into the working state (the feed and plan files of `files` in place of
  // the settings' files), loads the feed library and shows the first
  // results. A library file that cannot be read is reported once the window
  // is laid out.
  void Load(const StartFiles& files = {});

  // Puts CurrentCow into the five fields.
  void ShowCowState();
  // Writes the last calculation's results into the result and indicator grids.
  void ShowResults();

  // An auxiliary window that follows the view item `item`: it is hidden while
  // the main window is minimised and shown again when it is restored.
  void RegisterAuxiliaryWindow(QAction* item, QWidget* window);

  CellGrid* resultGrid() const { return GrdResult; }
  CellGrid* indicatorGrid() const { return GrdIndicator; }
  RationGrids* rationGrids() const { return rationGrids_; }

 signals:
  // Load has laid the window out and shown the first results; what it has
  // to report comes after this.
  void laidOut();

 protected:
  // Closing the window runs the exit sequence; the window itself never closes.
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void CreateCowFields(QWidget* client);
  void CreateMenus();
  void LayOutResultGrids();
  // False when the library file could not be read; the library stays empty.
  bool LoadFeedLibrary();
  void ShowUnreadLibraryWarning();
  void RecalculateAndShow();

  void OnCowBoxKey(const CowBox& box);
  void OnCowBoxEnter(const CowBox& box);
  void OnCowBoxLeft(const CowBox& box);
  void TellValuePutBack(const CowBox& box, CowCheck check);
  void OnNinClicked();
  void OpenPlans();
  void OpenFeedSelection();
  void OpenPrices();
  void OpenCowStates();
  void OpenLeastCost();
  void UndoLastImport();
  void ShowUndoImportState();
  void PrintReport(ReportKind kind);
  void OnSupplementaryTableToggled(bool checked);
  void OnGraphToggled(bool checked);
  void OnClipToggled(bool checked);
  // Shows or closes a window that follows every calculation; `make` makes
  // it when its item is first checked.
  void ToggleFollowingWindow(bool checked, QAction* item, FollowingWindow*& window,
                             const std::function<FollowingWindow*()>& make);
  void FollowCalculation();
  void Uncheck(QAction* item);
  void OnNrModeToggled(bool checked);
  void OpenExamples();
  void ShowAbout();

  void RunExitSequence();
  void ShutDown();

  std::vector<CowBox> cowBoxes_;
  TextBox* TxtBw;
  TextBox* TxtSan;
  TextBox* TxtMilk;
  TextBox* TxtFat;
  QCheckBox* ChkNin;
  CellGrid* GrdResult;
  CellGrid* GrdIndicator;
  RationGrids* rationGrids_;

  QAction* MnuUndoImport;
  QAction* MnuHojo;
  QAction* MnuGraph;
  QAction* MnuClip;
  QAction* MnuNr;
  QAction* MnuMixing;
  QAction* MnuEconomics;
  struct AuxiliaryWindow {
    QAction* item;
    QWidget* window;
  };
  std::vector<AuxiliaryWindow> auxiliaryWindows_;
  // The window has seen a state change: the first one, as the window first
  // appears, leaves the auxiliary windows as they are.
  bool resizeSeen_ = false;
  SupplementaryTableWindow* hojo_ = nullptr;
  SufficiencyGraphWindow* graph_ = nullptr;
  ClipWindow* clip_ = nullptr;
  FollowingWindow* mixing_ = nullptr;
  FollowingWindow* economics_ = nullptr;
  HelpDesk* help_;
  // Why the library file could not be read at loading, when that is known.
  QString unreadLibraryCause_;
};

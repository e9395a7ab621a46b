#pragma once

#include <QMainWindow>

class FlexGrid;

// The main window "乳牛飼料計算": the result grid and the indicator grid of
// the current cow and ration.
class FrmMain : public QMainWindow {
  Q_OBJECT

 public:
  FrmMain();

  // The window's loading: places and shows the window, copies the defaults
  // into the working state, loads the feed library and shows the first results.
  void Load();

  // Writes the last calculation's results into the result and indicator grids.
  void ShowResults();

  FlexGrid* resultGrid() const { return GrdResult; }
  FlexGrid* indicatorGrid() const { return GrdIndicator; }

 protected:
  // Closing the window runs the exit sequence; the window itself never closes.
  void closeEvent(QCloseEvent* event) override;

 private:
  void LayOutResultGrids();
  void LoadFeedLibrary();
  void RunExitSequence();
  void ShutDown();

  FlexGrid* GrdResult;
  FlexGrid* GrdIndicator;
};

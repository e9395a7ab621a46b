// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <array>

#include "reports/Reports.h"

class QLabel;
class QPushButton;
class QScrollBar;

// The preview window "Preview": the report of the kind it is given, drawn
// again at 60 %, 75 % or 100 % of the printer's printable area with the
// printer's fonts scaled alike, laid out as the printer lays it out (scaled
// down as a whole when it does not fit, which a note in the toolbar says),
// with buttons for the print setup, printing that report (saying where it
// went), closing and the zoom. It opens at 60 % where it was last closed (the
// first time over the main window), whole on the screen, and keeps its place
// and size for the rest of the run.
class PreviewWindow : public QDialog {
  Q_OBJECT

 public:
  explicit PreviewWindow(ReportKind kind, QWidget* parent = nullptr);

  // Places the toolbar, the frame, the page and the scroll bars for the
  // window's size and the zoom, with both bars back at 0, and shows the zoom
  // on its buttons and label.
  void PreviewLayout();
  // Draws the report on the page at the zoom.
  void PreviewDraw();

  ReportKind Kind() const { return kind_; }
  float Zoom() const { return zoom_; }
  // The font sizes of the page: the printer's scaled by the zoom.
  ReportFontSizes PageFontSizes() const;
  // The scale the report is drawn at to fit the page: 1, or less when the
  // printer too scales it down.
  double FitScale() const { return fitScale_; }

  // Forgets the place and size kept from the last closing, so that the next
  // window opens over the main window again.
  static void ForgetPlace();

  void done(int result) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void PlaceWindow();
  static QRect OnScreen(const QRect& frame);
  void SetZoom(float zoom);
  void OnSettei();
  void OnPrint();

  QWidget* PicMenu = nullptr;
  QPushButton* CmdSettei = nullptr;
  QPushButton* CmdPrint = nullptr;
  QPushButton* CmdQuit = nullptr;
  std::array<QPushButton*, 2> CmdZoom{};  // enlarge, reduce
  QLabel* LblZoom = nullptr;
  QLabel* LblFit = nullptr;
  QWidget* PicFrame = nullptr;
  QLabel* PicPreview = nullptr;
  QScrollBar* Hscrl = nullptr;
  QScrollBar* Vscrl = nullptr;

  ReportKind kind_;
  float zoom_ = 0.6f;
  double fitScale_ = 1;

  // The window's outer edges and size at its last closing, in twips; 0 until
  // the first closing.
  struct Place {
    double top = 0;
    double left = 0;
    double width = 0;
    double height = 0;
  };
  static Place lastPlace_;
};

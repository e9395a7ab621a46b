// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// The font a report writes with.
struct ReportFont {
  QString name;
  double points = 10;
  bool bold = false;
};

// What a report draws on: the printer's page or the preview page. A report
// addresses it in columns of the fixed-pitch font (a half-width character is
// one column, a full-width character two) and lines; a line stays open until
// EndLine, so a line can be built from several pieces and change font on the
// way. A surface turns columns and lines into positions on its device.
class ReportSurface {
 public:
  virtual ~ReportSurface() = default;

  void SetFontName(const QString& name);
  void SetFontSize(double points);
  void SetFontBold(bool bold);
  const ReportFont& Font() const { return font_; }

  // Writes the text at the print position and moves past it.
  void PrintText(QStringView text);
  // Writes the number's shortest decimal form with a blank before it (a minus
  // sign takes that place) and one after it: " 600 ", "-0.5 ".
  void PrintNumber(double value);
  void PrintNumber(float value);
  // Moves n columns to the right.
  void Blanks(int n);
  // Moves to column n of this line; when already past it, to column n of the
  // next line; when exactly there, stays.
  void Tab(int column);
  // Moves to column 1 of the next line, as high as the font now in force.
  void EndLine();

  // The number of columns a text takes.
  static int Columns(QStringView text);

 protected:
  // Back to column 1 of the first line, as on a fresh page.
  void ResetPosition();
  // The print position in the device's units.
  double X() const { return x_; }
  double Top() const { return top_; }

  // The device's side: the width of one column and the height of a line in
  // the current font, and drawing a text with its left edge at x and its line
  // top at top. Widths and positions are in the device's own units.
  virtual void FontChanged() {}
  virtual double ColumnWidth() const = 0;
  virtual double LineHeight() const = 0;
  virtual void DrawText(double x, double top, const QString& text) = 0;

 private:
  void PrintNumberText(bool negative, const QString& digits);

  ReportFont font_;
  double x_ = 0;
  double top_ = 0;
};

// What became of a document handed to the printer.
struct PrintOutcome {
  bool sent = false;
  // Where it went: the printer's name, or the PDF file's path.
  QString destination;
  // The print system's number of the job; 0 for a PDF file.
  int jobId = 0;
  // When it was not sent: why, in Japanese, with the system's own words.
  QString reason;
};

// A print job: a surface on the printer's page that sends the page when the
// document ends.
class PrintJob : public ReportSurface {
 public:
  // Finishes the page and hands it to the printer or the file; the outcome
  // says whether it was taken.
  virtual PrintOutcome EndDocument() = 0;
};

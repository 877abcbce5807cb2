// The song report: a one-column A4 page set with a header band on every page
// (the program's name, the song's name from page 2 on, the page number and a
// rule), a title band on the first page and the song text in a monospaced
// font, flowing over as many pages as it needs. Painted with QPainter, so the
// same report goes to the preview, to a printer and to a PDF file.
#pragma once

#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace varelkon {

class TQuickReportPrint final {
 public:
  // The caption of the preview and the name of the print job.
  void SetReportTitle(const QString& title) { reportTitle_ = title; }
  const QString& ReportTitle() const { return reportTitle_; }
  // Shown in the title band and, from page 2 on, in the page header.
  void SetSongTitle(const QString& title) { songTitle_ = title; }
  void SetLines(const QStringList& lines) { lines_ = lines; }
  // The point size of the song text.
  void SetFontSize(int points) { fontSize_ = points; }
  int FontSize() const { return fontSize_; }

  // A4 portrait with the report's margins, the document named after the
  // report.
  void SetUpPrinter(QPrinter& printer) const;
  // Paints every page; gives the number of pages.
  int Print(QPrinter& printer) const;
  // Paints onto any paged device set up like a printer.
  int Paint(QPagedPaintDevice& device, QPainter& painter) const;

 private:
  QString reportTitle_;
  QString songTitle_;
  QStringList lines_;
  int fontSize_ = 10;
};

}  // namespace varelkon

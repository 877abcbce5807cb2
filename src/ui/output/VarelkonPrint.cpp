#include "output/VarelkonPrint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace varelkon {
namespace {

// Millimetres on A4 portrait.
constexpr double kMarginTop = 10;
constexpr double kMarginLeft = 10;
constexpr double kMarginRight = 10;
constexpr double kMarginBottom = 20;
constexpr double kHeaderHeight = 10;
constexpr double kRuleHeight = 0.5;
constexpr double kRuleGap = 0.5;  // between the rule and the text below
constexpr double kTitleHeight = 10;
constexpr int kTabWidth = 8;  // columns of a TAB left in the text

// Arial and Courier New are found through fontconfig's metric-compatible
// aliases (Liberation Sans and Liberation Mono); the style hints pick a
// sans-serif and a monospaced face where no alias is installed.
QFont Font(const char* family, QFont::StyleHint hint, int points, bool bold) {
  QFont font(QString::fromLatin1(family));
  font.setStyleHint(hint, QFont::PreferMatch);
  font.setPointSize(points);
  font.setBold(bold);
  font.setKerning(false);
  return font;
}

QString ExpandTabs(const QString& line) {
  if (!line.contains(QLatin1Char('\t'))) return line;
  QString out;
  out.reserve(line.size() + kTabWidth);
  for (const QChar c : line) {
    if (c == QLatin1Char('\t'))
      out.append(QString(kTabWidth - out.size() % kTabWidth, QLatin1Char(' ')));
    else
      out.append(c);
  }
  return out;
}

}  // namespace

void TQuickReportPrint::SetUpPrinter(QPrinter& printer) const {
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(kMarginLeft, kMarginTop, kMarginRight, kMarginBottom),
                                    QPageLayout::Millimeter));
  printer.setFullPage(false);
  printer.setDocName(reportTitle_);
  printer.setCreator(QStringLiteral("Варелкон"));
}

int TQuickReportPrint::Print(QPrinter& printer) const {
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  const int pages = Paint(printer, painter);
  painter.end();
  return pages;
}

int TQuickReportPrint::Paint(QPagedPaintDevice& device, QPainter& painter) const {
  // Device pixels of the printable area, whose origin is the top left margin.
  const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const double mm = device.logicalDpiY() / 25.4;
  const double width = area.width();
  const double height = area.height();

  const QFont headerFont = Font("Arial", QFont::SansSerif, 10, false);
  const QFont headerBold = Font("Arial", QFont::SansSerif, 10, true);
  const QFont titleFont = Font("Arial", QFont::SansSerif, 12, true);
  const QFont textFont = Font("Courier New", QFont::TypeWriter, fontSize_, false);
  const double lineHeight = QFontMetricsF(textFont, &device).lineSpacing();
  const double ascent = QFontMetricsF(textFont, &device).ascent();

  const double header = kHeaderHeight * mm;
  const double title = kTitleHeight * mm;
  int page = 1;
  int line = 0;
  for (;;) {
    painter.save();
    painter.setClipRect(QRectF(0, 0, width, height));
    painter.fillRect(QRectF(0, 0, width, height), Qt::white);
    painter.setPen(Qt::black);

    // The page header.
    const double rule = header - (kRuleHeight + kRuleGap) * mm;
    const QRectF headerText(0, 0, width, rule);
    painter.setFont(headerBold);
    painter.drawText(headerText, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Варелкон"));
    painter.setFont(headerFont);
    if (page > 1) painter.drawText(headerText, Qt::AlignHCenter | Qt::AlignVCenter, songTitle_);
    painter.drawText(headerText, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Страница %1").arg(page));
    painter.fillRect(QRectF(0, rule, width, kRuleHeight * mm), Qt::black);

    double y = header;
    if (page == 1) {
      painter.setFont(titleFont);
      painter.drawText(QRectF(0, y, width, title), Qt::AlignHCenter | Qt::AlignVCenter,
                       songTitle_);
      y += title;
    }

    // The text: as many whole lines as the page holds, cut at the right edge.
    painter.setFont(textFont);
    int onPage = 0;
    while (line < lines_.size() && (y + lineHeight <= height || onPage == 0)) {
      painter.drawText(QPointF(0, y + ascent), ExpandTabs(lines_[line]));
      y += lineHeight;
      ++line;
      ++onPage;
    }
    painter.restore();
    if (line >= lines_.size()) break;
    device.newPage();
    ++page;
  }
  return page;
}

}  // namespace varelkon

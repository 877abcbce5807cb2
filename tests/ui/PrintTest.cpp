// Printing: the report painted to PDF and read back, the print command on the
// real main window with its preview, and the print size menus.
#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "UiTestSupport.h"
#include "app/Commands.h"
#include "app/Varelkon_.h"
#include "output/PrintPart.h"
#include "output/VarelkonPrint.h"
#include "song/SongViewPart.h"

using namespace varelkon;
using namespace varelkon::test;

namespace {

// Runs a poppler tool and gives what it wrote.
QString Poppler(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(60'000) || process.exitCode() != 0) {
    qWarning() << tool << arguments << process.readAllStandardError();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const QString& pdf) {
  for (const QString& line : Poppler(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

// One page's text, laid out as on the page (without the form feed that ends
// it).
QString PageText(const QString& pdf, int page) {
  const QString n = QString::number(page);
  return Poppler(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf,
                  QStringLiteral("-")})
      .remove(QLatin1Char('\f'));
}

QString PrintToPdf(const TQuickReportPrint& report, const QString& file) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  report.SetUpPrinter(printer);
  return report.Print(printer) > 0 ? file : QString();
}

QStringList Lines(int count, const QString& prefix) {
  QStringList lines;
  for (int i = 1; i <= count; ++i) lines << QStringLiteral("%1 %2").arg(prefix).arg(i);
  return lines;
}

}  // namespace

class PrintTest : public QObject, WindowFixture {
  Q_OBJECT

  QTemporaryDir pdfs_;
  QString Pdf(const char* name) { return pdfs_.filePath(QString::fromLatin1(name)); }

 private slots:
  void init() {
    NewFolder();
    folder->Write("songs/Барды/Осень.txt",
                  W("Осень #!song осень.mid #!metronome 120\r\n"
                    "Припев:\t\tЧто такое осень\r\n"
                    ">\t\tAm      Dm\r\n"
                    "\t\t<E>это небо\r\n"
                    "-\r\n"
                    "\t\tвторая страница } 2 раза\r\n"));
  }
  void cleanup() { Stop(); }

  // A long song: every page has the header, the name from page 2 on, the
  // title once, and the text in a monospaced face; a bigger size takes more
  // pages.
  void theReportFlowsOverPagesWithItsBands() {
    TQuickReportPrint report;
    report.SetReportTitle(QStringLiteral("Варелкон: Распечатка песни: Барды - Осень"));
    report.SetSongTitle(QStringLiteral("Барды - Осень"));
    report.SetLines(Lines(200, QStringLiteral("строка")));
    report.SetFontSize(10);
    const QString pdf = PrintToPdf(report, Pdf("long.pdf"));
    QVERIFY(!pdf.isEmpty());
    const int pages = PageCount(pdf);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));

    for (int page = 1; page <= pages; ++page) {
      const QString text = PageText(pdf, page);
      const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      QVERIFY(!lines.isEmpty());
      // The header line: program name left, song name centred from page 2,
      // page number right.
      const QString header = lines.first();
      QVERIFY2(header.trimmed().startsWith(QStringLiteral("Варелкон")), qPrintable(header));
      QVERIFY2(header.trimmed().endsWith(QStringLiteral("Страница %1").arg(page)),
               qPrintable(header));
      QCOMPARE(header.contains(QStringLiteral("Барды - Осень")), page > 1);
      // The title band on the first page only.
      QCOMPARE(lines.size() > 1 && lines[1].trimmed() == QStringLiteral("Барды - Осень"),
               page == 1);
    }
    // Every line once, in order, across the pages.
    QStringList printed;
    for (int page = 1; page <= pages; ++page)
      for (const QString& line : PageText(pdf, page).split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(QStringLiteral("строка"))) printed << line.trimmed();
    QCOMPARE(printed, Lines(200, QStringLiteral("строка")));

    const QString fonts = Poppler(QStringLiteral("pdffonts"), {pdf});
    QVERIFY2(fonts.contains(QStringLiteral("Mono")), qPrintable(fonts));
    QVERIFY2(fonts.contains(QStringLiteral("Sans-Bold")), qPrintable(fonts));

    report.SetFontSize(14);
    QVERIFY(PageCount(PrintToPdf(report, Pdf("big.pdf"))) > pages);
    report.SetFontSize(6);
    QVERIFY(PageCount(PrintToPdf(report, Pdf("small.pdf"))) < pages);
  }

  // A line wider than the page is cut at the right edge, not wrapped; a song
  // without a body still prints its header and title.
  void longLinesAreCutAndAnEmptySongPrintsItsTitle() {
    TQuickReportPrint report;
    report.SetSongTitle(QStringLiteral("Длинная"));
    report.SetLines({QStringLiteral("начало ") + QString(300, QLatin1Char('x')) +
                     QStringLiteral(" хвост"),
                     QStringLiteral("следующая")});
    QString pdf = PrintToPdf(report, Pdf("wide.pdf"));
    QCOMPARE(PageCount(pdf), 1);
    QString text = PageText(pdf, 1);
    QVERIFY(text.contains(QStringLiteral("начало")));
    QVERIFY(!text.contains(QStringLiteral("хвост")));
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.last().trimmed(), QStringLiteral("следующая"));

    report.SetLines({});
    pdf = PrintToPdf(report, Pdf("empty.pdf"));
    QCOMPARE(PageCount(pdf), 1);
    text = PageText(pdf, 1);
    QVERIFY(text.contains(QStringLiteral("Страница 1")));
    QVERIFY(text.contains(QStringLiteral("Длинная")));
  }

  // Ctrl+P: a maximised preview named after the song, showing a whole page;
  // the report holds the song's text without its header and markup, and the
  // page mode's current page only when it is on.
  void printOpensAPreviewOfTheSong() {
    TForm1& w = Start();
    w.TreeView1Change(Find(w, "Барды\\Осень"));
    QPointer<QPrintPreviewDialog> shown;
    QVERIFY(WithModal(
        nullptr, [&] { w.Actions()["ActionPrint"]->trigger(); },
        [&] {
          shown = w.Print().Preview();
          QVERIFY(shown);
          QCOMPARE(shown->windowTitle(),
                   QStringLiteral("Варелкон: Распечатка песни: Барды - Осень"));
          QVERIFY(shown->isMaximized());
          QCOMPARE(shown->printer()->docName(), shown->windowTitle());
          auto* view = shown->findChild<QPrintPreviewWidget*>();
          QVERIFY(view);
          QCOMPARE(view->zoomMode(), QPrintPreviewWidget::FitInView);
          QCOMPARE(view->pageCount(), 1);
        }));
    QVERIFY(!shown);  // gone once closed

    const QString pdf = PrintToPdf(w.Print().QuickReportPrint(), Pdf("song.pdf"));
    const QString text = PageText(pdf, 1);
    for (const char* absent : {"#!", "осень.mid", "<", ">"})
      QVERIFY2(!text.contains(QString::fromUtf8(absent)), absent);
    for (const char* present : {"Припев:", "Что такое осень", "Am      Dm", "Eэто небо",
                                "вторая страница } 2 раза"})
      QVERIFY2(text.contains(QString::fromUtf8(present)), present);

    // Page mode on the second page, chords hidden.
    w.Actions()["ActionPages"]->trigger();
    w.SongView().TabSetPagesChange(1);
    w.Actions()["ActionHideAccords"]->trigger();
    QVERIFY(WithModal(
        nullptr, [&] { w.Actions()["ActionPrint"]->trigger(); }, [] {}));
    const QString page2 = PageText(PrintToPdf(w.Print().QuickReportPrint(), Pdf("p2.pdf")), 1);
    QVERIFY2(page2.contains(QStringLiteral("вторая страница")), qPrintable(page2));
    QVERIFY(!page2.contains(QStringLiteral("Что такое осень")));
  }

  // A song whose file has gone: the system's text, and no preview.
  void aMissingSongFileIsReported() {
    TForm1& w = Start();
    w.TreeView1Change(Find(w, "Барды\\Осень"));
    std::filesystem::remove(folder->path() / "songs/Барды/Осень.txt");
    w.Actions()["ActionPrint"]->trigger();
    const QStringList shown = dialogs->Take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(SystemText(ENOENT)), qPrintable(shown[0]));
    QVERIFY(!w.Print().Preview());
  }

  // Either size menu checks its size in both and sets the report's size; the
  // size is kept in config.ini.
  void thePrintSizeIsOneChoiceInBothMenus() {
    TForm1& w = Start();
    Item(w, "PMFont12")->trigger();
    for (const char* menu : {"MFont", "PMFont"})
      for (int size : {6, 7, 8, 9, 10, 12, 14})
        QCOMPARE(Item(w, qPrintable(QStringLiteral("%1%2").arg(QLatin1String(menu)).arg(size)))
                     ->isChecked(),
                 size == 12);
    QCOMPARE(w.Print().QuickReportPrint().FontSize(), 12);
    w.close();
    QVERIFY(folder->Read("config.ini").find("font-size=12\r\n") != std::string::npos);
    window.reset();
    TForm1& again = Start();
    QVERIFY(Item(again, "MFont12")->isChecked() && !Item(again, "MFont8")->isChecked());
    QCOMPARE(again.Print().QuickReportPrint().FontSize(), 12);
  }
};

VARELKON_UI_TEST_MAIN(PrintTest)
#include "PrintTest.moc"

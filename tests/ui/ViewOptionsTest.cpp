// View options of the page (pages, hidden chords, font, speed), chord links
// clicked in the real view, and the chord window.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <QWheelEvent>

#include <memory>

#include "UiTestSupport.h"
#include "app/Commands.h"
#include "app/Varelkon_.h"
#include "chords/ChordsPart.h"
#include "chords/VarelkonAccords.h"
#include "library/LibraryPart.h"
#include "library/LibraryTreeModel.h"
#include "song/SongBrowser.h"
#include "song/SongViewPart.h"
#include "text/Cp1251.h"

using namespace varelkon;
using namespace varelkon::test;

namespace {

// The pages and songs hold Windows-1251 bytes, so the UTF-8 needle goes through W first; searched
// as UTF-8, Cyrillic text would never be found.
bool Has(const std::string& page, const char* utf8) {
  return page.find(W(utf8)) != std::string::npos;
}


}  // namespace

// Every test gets a new program folder from init() and its own window from Start(); cleanup()
// calls Stop(), which fails the test if any dialog was left untaken.
class ViewOptionsTest : public QObject, WindowFixture {
  Q_OBJECT

  LibraryNode* Song(TForm1& w, int row) { return w.Library().Tree().TopLevel(row); }
  // The view's page is written to out.html in the program folder, and it is read again on each
  // call, so checks always see the latest render.
  std::string Page() const { return folder->Read("out.html"); }

 private slots:
  // Rows 0 and 1 of the tree are these two songs, Длинная first. The "-" lines split Длинная into
  // the three pages the tests count, and Короткая has one page.
  void init() {
    NewFolder();
    folder->Write(
        "songs/Длинная.txt",
        W("Длинная\r\n(1)\t\tпервая\r\n>\t\tAm\r\n-\r\n(2)\t\tвторая\r\n\t\t<F#m>\r\n-\r\n"
          "(3)\t\tтретья\r\nСоло:\t\t1) -8-7-\r\n"));
    folder->Write("songs/Короткая.txt", W("Короткая\r\n\t\tодна <C> страница\r\n"));
  }
  void cleanup() { Stop(); }

  // CurrentPage() is 1-based while tab indexes start at 0, so a click on tabRect(2) is page 3. Tab
  // labels carry a blank on each side.
  void pageModeShowsOnePageAtATime() {
    TForm1& w = Start();
    w.TreeView1Change(Song(w, 0));
    QCOMPARE(w.SongView().PageCount(), 3);
    QVERIFY(w.SongView().TabSetPages()->isHidden());
    w.Actions()["ActionPages"]->trigger();
    QVERIFY(w.SongView().TabSetPages()->isVisible());
    QCOMPARE(w.SongView().TabSetPages()->count(), 3);
    QCOMPARE(w.SongView().TabSetPages()->tabText(0), QStringLiteral(" 1 "));
    QVERIFY(Has(Page(), "первая") && !Has(Page(), "вторая"));

    QTest::mouseClick(w.SongView().TabSetPages(), Qt::LeftButton, {},
                      w.SongView().TabSetPages()->tabRect(2).center());
    QCOMPARE(w.SongView().CurrentPage(), 3);
    QVERIFY(Has(Page(), "третья") && !Has(Page(), "первая"));

    w.Actions()["ActionPages"]->trigger();  // off: the whole song, the page kept
    QVERIFY(w.SongView().TabSetPages()->isHidden());
    QCOMPARE(w.SongView().CurrentPage(), 3);
    QVERIFY(Has(Page(), "первая") && Has(Page(), "третья"));
  }

  // The song file is rewritten after it is shown, but re-rendering the same node keeps the old
  // count of 3 and page 2. Only choosing another node counts the pages again, and that starts at
  // page 1.
  void pagesAreCountedOnlyForAnotherNode() {
    TForm1& w = Start();
    w.TreeView1Change(Song(w, 0));
    w.Actions()["ActionPages"]->trigger();
    QTest::mouseClick(w.SongView().TabSetPages(), Qt::LeftButton, {},
                      w.SongView().TabSetPages()->tabRect(1).center());
    folder->Write("songs/Длинная.txt", W("Длинная\r\n\t\tбез страниц\r\n"));
    w.Actions()["ActionHideAccords"]->trigger();  // re-renders the same node
    QCOMPARE(w.SongView().PageCount(), 3);
    QCOMPARE(w.SongView().TabSetPages()->count(), 3);
    QCOMPARE(w.SongView().CurrentPage(), 2);
    w.TreeView1Change(Song(w, 1));
    QCOMPARE(w.SongView().PageCount(), 1);
    QCOMPARE(w.SongView().TabSetPages()->count(), 1);
    QCOMPARE(w.SongView().CurrentPage(), 1);
  }

  // With chords hidden, no "#" links are left, and the solo line keeps only its blanks before
  // </font>.
  void hiddenChordsFontAndSpeedReachThePage() {
    TForm1& w = Start();
    w.TreeView1Change(Song(w, 0));
    QVERIFY(Page().find("<a href=\"#Am\">") != std::string::npos);
    w.Actions()["ActionHideAccords"]->trigger();
    QVERIFY(Page().find("<a href=\"#") == std::string::npos);
    QVERIFY(Has(Page(), "Соло:           </font>\r\n"));
    Item(w, "MFontView15")->trigger();
    QCOMPARE(w.SongView().Settings().viewFontSize, 15);
    QVERIFY(Item(w, "MFontView15")->isChecked() && !Item(w, "MFontView13")->isChecked());
    QVERIFY(Page().find("font-size:15\"") != std::string::npos);
    Item(w, "MSpeedScroll5")->trigger();
    QCOMPARE(w.SongView().Settings().scrollSpeed, 5);
    QVERIFY(Page().find("setInterval(\"movePage()\",50);") != std::string::npos);
    // Closing the window writes config.ini. pages-count holds the count of the last song shown,
    // which is 3 for Длинная.
    w.close();
    const std::string saved = folder->Read("config.ini");
    for (const char* line : {"scroll-speed=5", "font-size=15", "hide-accords=on", "pages-count=3"})
      QVERIFY2(saved.find(line) != std::string::npos, line);
  }

  // Page changes by keyboard and by wheel must re-render just like a click does. Each step moves
  // one tab and one page forward.
  void everyChangeOfTheTabShowsItsPage() {
    TForm1& w = Start();
    w.TreeView1Change(Song(w, 0));
    w.Actions()["ActionPages"]->trigger();
    QTabBar* tabs = w.SongView().TabSetPages();
    tabs->setFocus();
    QTest::keyClick(tabs, Qt::Key_Right);  // the keyboard
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(w.SongView().CurrentPage(), 2);
    QVERIFY(Has(Page(), "вторая") && !Has(Page(), "первая"));
    // An angle delta of (0, -120) is one wheel notch down, which QTabBar turns into the next tab.
    // sendEvent delivers it straight to the tab bar, so the real cursor position does not matter.
    QWheelEvent wheel(QPointF(tabs->tabRect(1).center()),
                      tabs->mapToGlobal(tabs->tabRect(1).center()), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tabs, &wheel);  // the mouse wheel
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(w.SongView().CurrentPage(), 3);
    QVERIFY(Has(Page(), "третья") && !Has(Page(), "вторая"));
    // Another song rebuilds the tabs without a page change of its own.
    w.TreeView1Change(Song(w, 1));
    QCOMPARE(w.SongView().CurrentPage(), 1);
    QVERIFY(Has(Page(), "одна"));
  }

  // A stored count far beyond any song is not kept. Before any song is chosen there is one tab,
  // and 1 is what is saved back.
  void aPageCountNoSongCanHaveCountsAsOne() {
    folder->Write("config.ini", "[song]\r\npages=on\r\npages-count=2000000000\r\n");
    TForm1& w = Start();
    QCOMPARE(w.SongView().TabSetPages()->count(), 1);
    w.close();
    QVERIFY(folder->Read("config.ini").find("pages-count=1\r\n") != std::string::npos);
  }

  // Page mode, the page count and hidden chords are all restored from config.ini before any song
  // is chosen, so there are 4 tabs at once.
  void pageModeAndCountComeBackAtStart() {
    folder->Write("config.ini", "[song]\r\npages=on\r\npages-count=4\r\nhide-accords=on\r\n");
    TForm1& w = Start();
    QVERIFY(w.Actions()["ActionPages"]->isChecked());
    QVERIFY(w.SongView().TabSetPages()->isVisible());
    QCOMPARE(w.SongView().TabSetPages()->count(), 4);
    QVERIFY(w.Actions()["ActionHideAccords"]->isChecked());
  }

  void clickingAChordLinkOpensItsWindowEveryTime() {
    TForm1& w = Start();
    w.TreeView1Change(Song(w, 0));
    w.Actions()["ActionPages"]->trigger();
    QTest::mouseClick(w.SongView().TabSetPages(), Qt::LeftButton, {},
                      w.SongView().TabSetPages()->tabRect(1).center());
    // The web engine loads the page on its own, so the test waits for it. The page's title is the
    // song's name.
    QTRY_COMPARE_WITH_TIMEOUT(LoadedTitle(w.SongView().WebBrowser1()), QStringLiteral("Длинная"),
                              20000);
    QPoint at;
    // The link's position can lag behind the load, so the test polls until the element has a
    // centre, which stays at x = -1 while it is missing.
    QTRY_VERIFY_WITH_TIMEOUT(
        (at = ElementCentre(w.SongView().WebBrowser1(), QStringLiteral("a[href=\"#F#m\"]"))).x() >=
            0,
        20000);

    // A marker in the document: it survives only if the page is not loaded anew.
    QCOMPARE(
        PageValue(w.SongView().WebBrowser1(), QStringLiteral("window.varelkonMarker = 'kept'")),
        QStringLiteral("kept"));

    // The timer fires inside whatever event loop is running, so it can record and accept the chord
    // window even if showing that window holds up the click. Two rounds check that a second click
    // on the same link still opens it.
    QStringList opened;
    for (int click = 0; click < 2; ++click) {
      QTimer poll;
      connect(&poll, &QTimer::timeout, [&] {
        if (w.Chords().FormAccords()->isVisible()) {
          opened << w.Chords().FormAccords()->windowTitle();
          w.Chords().FormAccords()->accept();
        }
      });
      poll.start(50);
      // Mouse input for the page goes to the view's focus proxy; clicks sent to the view widget
      // itself do not reach the page.
      QWidget* input = w.SongView().WebBrowser1()->focusProxy();
      QTest::mouseClick(input, Qt::LeftButton, {}, at);
      QTRY_COMPARE_WITH_TIMEOUT(opened.size(), click + 1, 10000);
    }
    QCOMPARE(opened, (QStringList{"Аккорд: F#m", "Аккорд: F#m"}));
    // The view still shows the same document of the song: it did not navigate.
    QWebEngineView* view = w.SongView().WebBrowser1();
    QCOMPARE(LoadedTitle(view), QStringLiteral("Длинная"));
    QCOMPARE(PageValue(view, QStringLiteral("String(window.varelkonMarker)")),
             QStringLiteral("kept"));
    // A chord link is handled without loading anything new: the marker survives and neither the
    // page nor the view has a query.
    QCOMPARE(PageValue(view, QStringLiteral("location.search")), QString());
    QVERIFY2(!view->url().hasQuery(), qPrintable(view->url().toString()));
  }

  void theChordWindowDrawsTheFingering() {
    TForm1& w = Start();
    TFormAccords& f = *w.Chords().FormAccords();
    auto frets = [&] {
      QStringList texts;
      for (QLabel* l : f.LabelLad) texts << l->text();
      return texts.join(QLatin1Char(' '));
    };
    // Marker left edges of strings 1 to 6, "-" for none; "m" marks a muted
    // string, "|" a string under the barre (at the barre's left edge).
    auto board = [&] {
      QStringList cells;
      for (int i = 0; i < 6; ++i) {
        // A string counts as under the barre when its y lies within the barre image's top and
        // bottom.
        const int y = f.ImageString[i]->y();
        if (f.ImageString[i]->isHidden())
          cells << QStringLiteral("m");
        else if (!f.ImageHand[i]->isHidden())
          cells << QString::number(f.ImageHand[i]->x());
        else if (!f.ImageBarre->isHidden() && f.ImageBarre->y() <= y &&
                 y <= f.ImageBarre->geometry().bottom())
          cells << QStringLiteral("|") + QString::number(f.ImageBarre->x());
        else
          cells << QStringLiteral("-");
      }
      return cells.join(QLatin1Char(' '));
    };

    f.PrepareAccord("C");
    QCOMPARE(f.windowTitle(), QStringLiteral("Аккорд: C"));
    QCOMPARE(frets(), QStringLiteral("1 2 3 4 5 6"));
    QCOMPARE(board(), QStringLiteral("- 21 - 71 121 m"));
    QVERIFY(f.RadioButton[0]->isEnabled() && !f.RadioButton[1]->isEnabled());

    f.PrepareAccord("High");
    QCOMPARE(frets(), QStringLiteral("5 6 7 8 9 10"));
    QCOMPARE(board(), QStringLiteral("|171 |171 221 271 271 |171"));

    f.PrepareAccord("Mute");
    QCOMPARE(frets(), QStringLiteral("1 2 3 4 5 6"));
    QCOMPARE(board(), QStringLiteral("m m m m m m"));

    f.PrepareAccord("Am");
    // Am has three variants, so only the first three of the eight buttons are enabled.
    for (int k = 0; k < 8; ++k) QCOMPARE(f.RadioButton[k]->isEnabled(), k < 3);
    QVERIFY(f.RadioButton[0]->isChecked());
    QTest::mouseClick(f.RadioButton[2], Qt::LeftButton);
    // Labels start at 5 here, so fret 8 is at 21 + 50 × 3 = 171 and fret 10 is at 271.
    QCOMPARE(frets(), QStringLiteral("5 6 7 8 9 10"));  // 8 10 10 x x x
    QCOMPARE(board(), QStringLiteral("171 271 271 m m m"));
    // Variant 2 is chosen before F#m is prepared, to show that a new chord starts again on variant
    // 1.
    QTest::mouseClick(f.RadioButton[1], Qt::LeftButton);
    f.PrepareAccord("F#m");  // another chord opens on its first variant
    QVERIFY(f.RadioButton[0]->isChecked());
    // F#m's barre sits at fret 2 (x 71), and strings 4 and 5 are at fret 4 (x 171).
    QCOMPARE(board(), QStringLiteral("|71 |71 |71 171 171 |71"));

    f.PrepareAccord("Fmaj13");  // not in the dictionary: fingerings are made for it
    QCOMPARE(f.windowTitle(), QStringLiteral("Аккорд: Fmaj13"));
    QVERIFY(f.RadioButton[0]->isEnabled() && f.RadioButton[0]->isChecked());
    QVERIFY(board() != QStringLiteral("- - - - - -"));
    f.PrepareAccord("Xyz");  // no chord at all
    for (QRadioButton* b : f.RadioButton) QVERIFY(!b->isEnabled());
    QCOMPARE(board(), QStringLiteral("- - - - - -"));

    f.PrepareAccord("Bad");
    // Take() also empties the recorded list, so Stop() does not fail on this expected message.
    QCOMPARE(dialogs->Take(),
             QStringList{QStringLiteral("Ошибка в базе аккордов (файл \"accords.txt\")!")});
    QCOMPARE(board(), QStringLiteral("- - - - - -"));
  }

  void aMissingDictionaryIsReportedAndChordsAreStillDrawn() {
    // The dictionary is removed before start-up, so the one message comes while the window starts
    // and quotes the system's text for ENOENT.
    std::filesystem::remove(folder->path() / "accords.txt");
    TForm1& w = Start();
    const QStringList messages = dialogs->Take();
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages[0].contains(SystemText(ENOENT)));
    // Diagrams are still made for every chord.
    w.Chords().FormAccords()->PrepareAccord("Am");
    QVERIFY(w.Chords().FormAccords()->RadioButton[0]->isEnabled());
    w.Chords().FormAccords()->PrepareAccord("Xyz");
    QVERIFY(!w.Chords().FormAccords()->RadioButton[0]->isEnabled());
  }
};

// The macro calls PrepareApplication() before the QApplication is built, which is the order it
// requires.
VARELKON_UI_TEST_MAIN(ViewOptionsTest)
#include "ViewOptionsTest.moc"

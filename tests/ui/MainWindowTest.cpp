// The main window on a temporary program folder: showing songs and folders,
// the caption, the status bar and the refresh command.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>
#include <QWebEngineView>

#include <clocale>
#include <memory>

#include "QtText.h"
#include "UiTestSupport.h"
#include "app/Varelkon_.h"
#include "library/LibraryPart.h"
#include "library/LibraryTreeModel.h"
#include "library/LibraryTreeView.h"
#include "library/SelectionPart.h"
#include "song/SongBrowser.h"
#include "song/SongViewPart.h"
#include "text/Cp1251.h"

using namespace varelkon;
using namespace varelkon::test;

// Each slot runs on the temporary program folder that init builds; Start, Stop, Find, Status,
// folder and dialogs come from the WindowFixture base.
class MainWindowTest : public QObject, WindowFixture {
  Q_OBJECT

  void Click(TForm1& w, const char* path) {
    // Finds the node from a backslash-separated path and clicks the centre of its row, so the
    // selection goes through the view's own mouse handling. A missing node fails the test and
    // returns from this helper only.
    LibraryNode* node = Find(w, path);
    QVERIFY2(node, path);
    const QModelIndex index = w.Library().TreeModel()->IndexOf(node);
    // The row is scrolled into view before its rect is taken; otherwise a row outside the viewport
    // gives a point the click would miss.
    w.Library().TreeView1()->scrollTo(index);
    const QRect rect = w.Library().TreeView1()->visualRect(index);
    QTest::mouseClick(w.Library().TreeView1()->viewport(), Qt::LeftButton, {}, rect.center());
  }

  // Waits until the view has loaded a page with this title.
  static void WaitForTitle(TForm1& w, const QString& title) {
    // The view loads the page some time after the page file is written, so the test polls the
    // title for up to 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(LoadedTitle(w.SongView().WebBrowser1()), title, 20000);
  }

 private slots:
  // Runs once before all slots. When the suite sets LC_ALL, the test checks that the C locale in
  // force matches it, so ordering and messages are tested under the intended locale.
  void initTestCase() {
    // The locale the test suite starts it in is the one in force.
    const QByteArray wanted = qgetenv("LC_ALL");
    // Without LC_ALL there is nothing to compare against, so the check is skipped.
    if (wanted.isEmpty()) return;  // started by hand
    QCOMPARE(QByteArray(std::setlocale(LC_ALL, nullptr)), wanted);
  }

  // Before each test the library gets three songs (two under Барды, one at the top level), a
  // folder holding only an index.html page, and a folder with no song in it.
  void init() {
    NewFolder();
    folder->Write("songs/Барды/Осень.txt", ReadFixture("song_default.txt"));
    folder->Write("songs/Барды/Дорога.txt", W("Дорога\r\n\t\tпо дороге\r\n"));
    folder->Write("songs/Песня.txt", W("Заголовок песни\r\n(1)\t\tслова\r\n"));
    folder->Write("songs/Романсы/index.html",
                  "<html><head><title>Romances</title></head><body>folder page</body></html>");
    // The .keep file makes the folder exist on disk without putting a song in it.
    folder->Write("songs/Пустая/.keep", "");
  }
  void cleanup() { Stop(); }

  // At start-up the caption has no song, three songs are counted (index.html and .keep are not
  // songs), the tree has four top-level rows, nothing is selected and no out.html has been
  // written.
  void startsWithTheLibraryAndNothingSelected() {
    TForm1& w = Start();
    QCOMPARE(w.windowTitle(), QStringLiteral("Варелкон"));
    QCOMPARE(Status(w, 2)->text(), QStringLiteral(" Песен: 3"));
    QCOMPARE(w.Library().SongCount(), 3);
    // Folders and songs are sorted together by name, so the song Песня sits at row 1, between
    // Барды and Пустая.
    QCOMPARE(w.Library().TreeModel()->rowCount({}), 4);  // Барды, Песня, Пустая, Романсы
    QCOMPARE(w.Library().TreeModel()->index(1, 0, {}).data().toString(), QStringLiteral("Песня"));
    QVERIFY(w.Selection().Node() == nullptr);
    QVERIFY(!folder->Exists("out.html"));
    // The first status panel is always 200 pixels narrower than the window.
    QCOMPARE(Status(w, 1)->width(), w.width() - 200);
  }

  // A new folder replaces the one from init, so only these eight names are in the tree.
  void theTreeIsInRussianOrderWhateverTheLocale() {
    // Letters by the Russian alphabet, "ё" as "е", a capital only after the
    // same word in small letters, Cyrillic before Latin.
    NewFolder();
    // The names are written in mixed order, so the order the tree shows comes only from its sort.
    for (const char* name : {"Ёлка", "ель", "Жук", "баня", "Арка", "zebra", "Apple", "арка"})
      folder->Write(std::string("songs/") + name + ".txt", "t\r\n");
    TForm1& w = Start();
    QStringList order;
    for (int row = 0; row < w.Library().TreeModel()->rowCount({}); ++row)
      order << w.Library().TreeModel()->index(row, 0, {}).data().toString();
    // Worked order: "арка" comes before "Арка" because the small-letter word goes first. "Ёлка"
    // sorts as "елка", so it comes before "ель" because к is before ь. Apple and zebra come last
    // because Latin follows Cyrillic.
    QCOMPARE(order, (QStringList{"арка", "Арка", "баня", "Ёлка", "ель", "Жук", "Apple", "zebra"}));
    QCOMPARE(Status(w, 2)->text(), QStringLiteral(" Песен: 8"));
  }

  // A click writes out.html, which must equal a stored fixture byte for byte. It also sets the
  // caption and status panel 1, and records the song's full path.
  void clickingASongWritesThePageAndShowsIt() {
    TForm1& w = Start();
    Click(w, "Барды\\Осень");
    QCOMPARE(folder->Read("out.html"), ReadFixture("page_default.html"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Варелкон: Барды - Осень"));
    QCOMPARE(Status(w, 1)->text(), QStringLiteral(" Осень"));
    QCOMPARE(w.SongView().ShownName(), W("Барды - Осень"));
    QCOMPARE(w.Selection().SongPath(), folder->path() / "songs" / "Барды" / "Осень.txt");
    // SongSelected is 1 while a song is current; in the folder test below it drops to 0.
    QCOMPARE(w.Selection().SongSelected(), 1);
    // The page file is written at once, but the view loads it later, so the test waits for the
    // title before reading the page text.
    WaitForTitle(w, QStringLiteral("Барды - Осень"));
    QVERIFY(PageText(w.SongView().WebBrowser1()).contains(QStringLiteral("Текст, текст } 2 раза")));

    // Another song replaces the page in the view.
    Click(w, "Песня");
    // Status panel 1 shows the song's first line, not its file name.
    QCOMPARE(Status(w, 1)->text(), QStringLiteral(" Заголовок песни"));
    WaitForTitle(w, QStringLiteral("Песня"));
    QVERIFY(PageText(w.SongView().WebBrowser1()).contains(QStringLiteral("слова")));
  }

  // A folder without index.html leaves out.html and the caption as the last song left them. A
  // folder with its own index.html has that page copied into out.html.
  void aFolderShowsItsOwnPageOrKeepsTheView() {
    TForm1& w = Start();
    Click(w, "Барды\\Дорога");
    const std::string songPage = folder->Read("out.html");
    Click(w, "Пустая");
    QCOMPARE(w.Selection().SongSelected(), 0);
    // The empty folder becomes the current node even though no song is selected.
    QCOMPARE(w.Selection().Node(), Find(w, "Пустая"));
    QCOMPARE(folder->Read("out.html"), songPage);
    QCOMPARE(w.windowTitle(), QStringLiteral("Варелкон: Барды - Дорога"));

    Click(w, "Романсы");
    QCOMPARE(folder->Read("out.html"), folder->Read("songs/Романсы/index.html"));
    WaitForTitle(w, QStringLiteral("Romances"));
  }

  // The file is deleted after start-up, so its node is still in the tree and the click reaches a
  // read that fails.
  void anUnreadableSongIsReportedAndChangesNoPage() {
    TForm1& w = Start();
    Click(w, "Песня");
    const std::string page = folder->Read("out.html");
    std::filesystem::remove(folder->path() / "songs" / "Барды" / "Дорога.txt");
    Click(w, "Барды\\Дорога");
    const QStringList messages = dialogs->Take();
    QCOMPARE(messages.size(), 1);
    // Exactly one dialog appears, and it carries the system's text for a missing file as well as
    // the file name.
    QVERIFY2(messages[0].contains(SystemText(ENOENT)), qPrintable(messages[0]));
    QVERIFY(messages[0].contains(QStringLiteral("Дорога.txt")));
    QCOMPARE(folder->Read("out.html"), page);
    // The caption follows the clicked song even though out.html keeps the previous page.
    QCOMPARE(w.windowTitle(), QStringLiteral("Варелкон: Барды - Дорога"));
  }

  // PageShown is counted once per show, whether the node comes from code, a click or a folder
  // page.
  void aSongIsReadRenderedAndWrittenOncePerShow() {
    TForm1& w = Start();
    QSignalSpy shown(&w.SongView(), &SongViewPart::PageShown);
    // Calling TreeView1Change from code also makes the node current in the tree. The count of 1
    // shows that this selection does not show the page a second time.
    w.TreeView1Change(Find(w, "Песня"));  // from code: it also selects the node
    QCOMPARE(shown.count(), 1);
    QCOMPARE(LibraryTreeModel::NodeOf(w.Library().TreeView1()->currentIndex()), Find(w, "Песня"));
    Click(w, "Барды\\Осень");  // by the user
    QCOMPARE(shown.count(), 2);
    w.TreeView1Change(Find(w, "Романсы"));  // a folder's own page
    QCOMPARE(shown.count(), 3);
  }

  // The folder is written before start-up, so the first page write already meets it.
  void aPageThatCannotBeWrittenKeepsTheOldOneAndSaysSo() {
    // A folder in the way of out.html: no user, root included, can write it.
    folder->Write("out.html/kept.txt", "old");
    // The folder listing is taken as a snapshot to check that the failed write leaves nothing new
    // behind.
    const QStringList before = folder->Entries();
    TForm1& w = Start();
    Click(w, "Песня");
    const QStringList messages = dialogs->Take();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QStringLiteral("Не удалось записать страницу")),
             qPrintable(messages[0]));
    QVERIFY(messages[0].contains(QStringLiteral("out.html")));
    QCOMPARE(folder->Read("out.html/kept.txt"), std::string("old"));
    QCOMPARE(folder->Entries(), before);  // no temporary file left beside it
    // The song is current all the same; the status shows its title.
    QCOMPARE(w.Selection().Node(), Find(w, "Песня"));
    QCOMPARE(Status(w, 1)->text(), QStringLiteral(" Заголовок песни"));
  }

  // Three hundred long lines make the page much taller than the view, so a scroll position other
  // than the top is possible.
  void everySongOpensAtTheTopLeftOfItsPage() {
    std::string longSong = W("Длинная\r\n");
    for (int i = 0; i < 300; ++i)
      longSong +=
          W("(1)\t\tслова слова слова слова слова слова слова слова слова слова слова "
            "слова слова слова слова слова слова слова слова слова слова конец\r\n");
    folder->Write("songs/Длинная.txt", longSong);
    folder->Write("songs/Другая длинная.txt", longSong);
    TForm1& w = Start();
    QWebEngineView* view = w.SongView().WebBrowser1();
    // Reads the page's scroll offsets through script as "x,y".
    auto position = [view] {
      return PageValue(view, QStringLiteral("window.scrollX + ',' + window.scrollY"));
    };
    w.TreeView1Change(Find(w, "Длинная"));
    WaitForTitle(w, QStringLiteral("Длинная"));
    // Scrolling is retried until the page is laid out tall enough for scrollY to move.
    QTRY_COMPARE_WITH_TIMEOUT(
        PageValue(view, QStringLiteral("window.scrollTo(3000, 5000); window.scrollY > 0")),
        QStringLiteral("true"), 10000);
    QVERIFY(position() != QStringLiteral("0,0"));
    // The test moves to the other song and then back to the first, scrolling away before each
    // move, so a position kept for either page would show up as non-zero.
    for (const char* next : {"Другая длинная", "Длинная"}) {
      w.TreeView1Change(Find(w, next));
      WaitForTitle(w, QString::fromUtf8(next));
      // Give a restore of the old position every chance to happen.
      QTest::qWait(500);
      QCOMPARE(position(), QStringLiteral("0,0"));
      // Scrolling again makes the next pass start from a position away from the top.
      PageValue(view, QStringLiteral("window.scrollTo(3000, 5000)"));
    }
  }

  // The song file has a UTF-8 byte order mark. In the results, € survives into the status and the
  // page, while ü reaches out.html and the view as "?".
  void aSongInUtf8IsShownInTheProgramsCodePage() {
    const std::string utf8 = "\xEF\xBB\xBFЗаголовок €\r\n\t\tслова ü\r\n";
    folder->Write("songs/Из сети.txt", utf8);
    // A file name containing a newline is not listed, so the count is 4: three songs from init
    // plus Из сети.
    folder->Write("songs/Имя\nс переводом строки.txt", "t\r\n");  // not listed
    TForm1& w = Start();
    QCOMPARE(w.Library().SongCount(), 4);
    w.TreeView1Change(Find(w, "Из сети"));
    QCOMPARE(Status(w, 1)->text(), QStringLiteral(" Заголовок €"));
    QVERIFY(folder->Read("out.html").find(W("слова ?")) != std::string::npos);
    WaitForTitle(w, QStringLiteral("Из сети"));
    QVERIFY(PageText(w.SongView().WebBrowser1()).contains(QStringLiteral("слова ?")));
    // The conversion only affects what is shown; the song file keeps its original bytes.
    QCOMPARE(folder->Read("songs/Из сети.txt"), utf8);  // the file stays as it was
  }

  // Markup characters in both a file name and a song title must appear as literal text.
  void textFromSongsAndNamesIsShownAsItsCharacters() {
    folder->Write("songs/<b>Жирная.txt", "<i>Title</i> & co\r\n\tx\r\n");
    TForm1& w = Start();
    w.TreeView1Change(Find(w, "<b>Жирная"));
    QLabel* title = Status(w, 1);
    QCOMPARE(title->text(), QStringLiteral(" <i>Title</i> & co"));
    // Plain text format stops the label from treating the tags in the title as markup.
    QCOMPARE(title->textFormat(), Qt::PlainText);
    for (int panel : {2, 3}) QCOMPARE(Status(w, panel)->textFormat(), Qt::PlainText);
    // The tree's tool tip is rich text only to carry the name escaped.
    const QModelIndex node = w.Library().TreeModel()->IndexOf(Find(w, "<b>Жирная"));
    // The raw tip holds the escaped name, and rendering the tip as HTML gives back the exact file
    // name.
    const QString tip = node.data(Qt::ToolTipRole).toString();
    QVERIFY2(tip.contains(QStringLiteral("&lt;b&gt;Жирная")), qPrintable(tip));
    QTextDocument shown;
    shown.setHtml(tip);
    QCOMPARE(shown.toPlainText(), QStringLiteral("<b>Жирная"));
  }

  void theKeyboardSelectsFromTheFirstRow() {
    TForm1& w = Start();
    TLibraryTreeView* tree = w.Library().TreeView1();
    // Focus arrives only after the window is shown, so the test waits for it.
    QTRY_VERIFY(tree->hasFocus());  // start-up leaves the keys to the library
    QVERIFY(w.Selection().Node() == nullptr);  // the focus alone shows nothing
    // With no current row, Down selects the first row rather than the second.
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(w.Selection().Node(), w.Library().Tree().TopLevel(0));  // Барды, the first row
    QTest::keyClick(tree, Qt::Key_End);
    QCOMPARE(w.Selection().Node(), w.Library().Tree().TopLevel(3));  // Романсы
    QTest::keyClick(tree, Qt::Key_Home);
    QCOMPARE(w.Selection().Node(), w.Library().Tree().TopLevel(0));
    QTest::keyClick(tree, Qt::Key_Up);  // already at the top
    QCOMPARE(w.Selection().Node(), w.Library().Tree().TopLevel(0));

    // Home from a fresh focus selects the first row as well.
    w.Library().SelectNode(nullptr);
    // Focus moves to the web view and back with a tab reason, so the tree gets a new focus-in with
    // no current row.
    tree->clearFocus();
    w.SongView().WebBrowser1()->setFocus();
    tree->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(tree->hasFocus());
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Home);
    QCOMPARE(w.Selection().Node(), w.Library().Tree().TopLevel(0));
  }

  // Rescan worked example: Барды is removed and Новая added, so the count is 2 songs (Новая,
  // Песня) and there are still four rows.
  void refreshRescansTheDisk() {
    TForm1& w = Start();
    Click(w, "Песня");
    folder->Write("songs/Новая.txt", "x\r\n");
    std::filesystem::remove_all(folder->path() / "songs" / "Барды");
    QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(w.Library().SongCount(), 2);
    QCOMPARE(Status(w, 2)->text(), QStringLiteral(" Песен: 2"));
    QCOMPARE(w.Library().TreeModel()->rowCount({}), 4);  // Новая, Песня, Пустая, Романсы
    // The tree selection is cleared by the rescan, while SongSelected stays 1 from the song last
    // shown.
    QVERIFY(w.Selection().Node() == nullptr);
    QCOMPARE(w.Selection().SongSelected(), 1);
    QVERIFY(!w.Library().TreeView1()->currentIndex().isValid());
    // The page and the caption stay as they were.
    QCOMPARE(w.windowTitle(), QStringLiteral("Варелкон: Песня"));
    QVERIFY(Find(w, "Новая") != nullptr);
  }

  // An out.html left by an earlier run sets the caption at start-up, with its HTML entities
  // decoded to their characters.
  void captionComesBackFromThePageOfTheLastRun() {
    folder->Write(
        "out.html",
        W("<html>\r\n<head>\r\n<meta>\r\n<title>Барды - &lt;Осень&gt; &amp; я</title>\r\n"));
    TForm1& w = Start();
    QCOMPARE(w.windowTitle(), QStringLiteral("Варелкон: Барды - <Осень> & я"));
    QCOMPARE(w.SongView().ShownName(), W("Барды - <Осень> & я"));
  }

  void aNameWithMarkupReachesThePageAsText() {
    folder->Write("songs/a <b> & c.txt", "t\r\n\tx\r\n");
    TForm1& w = Start();
    Click(w, "a <b> & c");
    const std::string page = folder->Read("out.html");
    // The name is escaped inside the title element, and the title line keeps its CRLF line ends.
    QVERIFY(page.find("\r\n<title>a &lt;b&gt; &amp; c</title>\r\n") != std::string::npos);
    WaitForTitle(w, QStringLiteral("a <b> & c"));
  }
};

VARELKON_UI_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"

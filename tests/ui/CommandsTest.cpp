// The main window's commands: availability in the three states, the view
// toggles, start-up and the small commands of the window.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <memory>

#include "UiTestSupport.h"
#include "app/Commands.h"
#include "app/Icons.h"
#include "app/VarelkonAbout.h"
#include "app/VarelkonHelp.h"
#include "app/VarelkonSplash.h"
#include "app/Varelkon_.h"
#include "chords/ChordsPart.h"
#include "chords/VarelkonAccords.h"
#include "colours/VarelkonChangeColors.h"
#include "library/LibraryPart.h"
#include "library/LibraryTreeModel.h"
#include "library/LibraryTreeView.h"
#include "library/SelectionPart.h"
#include "song/SongViewPart.h"
#include "text/Cp1251.h"

using namespace varelkon;
using namespace varelkon::test;

namespace {

// Searches every child of the window by object name, so a missing action stops the run with its
// name instead of crashing on a null pointer in a table loop.
QAction* Action(TForm1& w, const char* name) {
  auto* action = w.findChild<QAction*>(QLatin1String(name));
  if (!action) qFatal("no action %s", name);
  return action;
}

}  // namespace

// The fixture library has the folder "Барды" with one song and the folder "Пустая" holding only a
// .keep file; the slots use TopLevel(0)->Child(0) as the song and TopLevel(1) as the empty folder.
class CommandsTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  void init() {
    NewFolder();
    folder->Write("songs/Барды/Осень.txt", W("Осень\r\n\t\tслова\r\n"));
    // theSongCountPanelGrowsToFitItsText expects two songs after adding only one, so .keep is not
    // counted as a song.
    folder->Write("songs/Пустая/.keep", "");
  }
  void cleanup() { Stop(); }

  void availabilityFollowsTheSelection() {
    // Expected enabled states: song, folder, nothing. "c" = only after a cut.
    struct Row {
      const char* name;
      const char* song;
      const char* folder;
      const char* none;
    };
    const Row rows[] = {
        {"ActionAdd", "0", "1", "0"},
        {"ActionEdit", "1", "0", "0"},
        {"ActionRename", "1", "0", "0"},
        {"ActionDelete", "1", "1", "0"},
        {"ActionCut", "1", "0", "0"},
        {"ActionPaste", "0", "c", "0"},
        {"ActionExport", "1", "0", "0"},
        {"ActionImport", "0", "1", "0"},
        {"ActionPrint", "1", "0", "0"},
        {"ActionOpenFolder", "0", "1", "0"},
        {"ActionTempo", "1", "0", "0"},
        {"ActionFindSong", "1", "1", "0"},
        {"ActionBack", "1", "1", "0"},
        {"ActionForward", "1", "1", "0"},
        {"ActionPlayMusic", "0", "0", "0"},
        {"ActionStopMusic", "0", "0", "0"},
        {"ActionSelectMusic", "1", "0", "0"},
        {"ActionDeleteMusic", "0", "0", "0"},  // the song shown has no music
        {"ActionHideAccords", "1", "0", "0"},
        {"ActionPages", "1", "0", "0"},
        {"ActionChangeColors", "1", "0", "0"},
        // never disabled
        {"ActionRefresh", "1", "1", "1"},
        {"ActionHide", "1", "1", "1"},
        {"ActionNetConfig", "1", "1", "1"},
        {"ActionAddFolder", "1", "1", "1"},
        {"ActionDropBasket", "1", "1", "1"},
        {"ActionStandardToolBar", "1", "1", "1"},
        {"ActionToolBarSong", "1", "1", "1"},
        {"ActionHotTrack", "1", "1", "1"},
        {"ActionLines", "1", "1", "1"},
        {"ActionStatusBar", "1", "1", "1"},
        {"ActionDrag", "1", "1", "1"},
        {"ActionReference", "1", "1", "1"},
        {"ActionAbout", "1", "1", "1"},
        {"ActionExit", "1", "1", "1"},
    };
    TForm1& w = Start();
    // column picks the expected state: 0 is a song, 1 a folder, 2 nothing selected; "c" follows
    // cut. For example, ActionPaste in column 1 must be enabled only when cut is true.
    auto check = [&](int column, bool cut) {
      for (const Row& row : rows) {
        const char* want = column == 0 ? row.song : column == 1 ? row.folder : row.none;
        const bool enabled = want[0] == 'c' ? cut : want[0] == '1';
        QVERIFY2(Action(w, row.name)->isEnabled() == enabled,
                 qPrintable(QStringLiteral("%1 in state %2").arg(row.name).arg(column)));
      }
      // These menus and tool buttons are not in the table because they follow only the song state;
      // the tuning button stays enabled in every state.
      const bool songState = column == 0;
      QCOMPARE(w.Actions()["MSpeedScroll"]->isEnabled(), songState);
      QCOMPARE(w.Actions()["MFontSizeView"]->isEnabled(), songState);
      QCOMPARE(w.Actions()["MFont"]->isEnabled(), songState);
      QCOMPARE(Widget(w, "ToolButtonScrollSpeed")->isEnabled(), songState);
      QCOMPARE(Widget(w, "ToolButtonFont")->isEnabled(), songState);
      QVERIFY(Widget(w, "ToolButtonTuning")->isEnabled());
    };
    check(2, false);  // nothing selected after start-up
    w.TreeView1Change(w.Library().Tree().TopLevel(0)->Child(0));
    check(0, false);
    w.TreeView1Change(w.Library().Tree().TopLevel(1));
    check(1, false);
    w.TreeView1Change(w.Library().Tree().TopLevel(0)->Child(0));
    // Cut acts on the selected song; selecting the folder afterwards makes Paste available.
    w.Actions()["ActionCut"]->trigger();
    w.TreeView1Change(w.Library().Tree().TopLevel(1));
    check(1, true);
    // After Refresh nothing is selected, and every command outside the never-disabled rows is off
    // again.
    w.Actions()["ActionRefresh"]->trigger();
    check(2, true);
  }

  void anEmptyLibraryLeavesOnlyTheAlwaysAvailableCommands() {
    // Replaces the fixture's folder with an empty one before the window starts, so the library has
    // no songs and no folders.
    NewFolder();
    TForm1& w = Start();
    QCOMPARE(Status(w, 2)->text(), QStringLiteral(" Песен: 0"));
    QVERIFY(!w.Actions()["ActionEdit"]->isEnabled());
    QVERIFY(!w.Actions()["ActionAdd"]->isEnabled());
    QVERIFY(w.Actions()["ActionAddFolder"]->isEnabled());
    QVERIFY(w.Actions()["ActionRefresh"]->isEnabled());
  }

  void hidingTheTreeTwiceRestoresIt() {
    TForm1& w = Start();
    // cacheKey identifies the icon object, so the second toggle can be checked against the very
    // icon shown at start.
    const qint64 startIcon = w.Actions()["ActionHide"]->icon().cacheKey();
    w.Actions()["ActionHide"]->trigger();
    QVERIFY(w.Library().TreeView1()->isHidden());
    QCOMPARE(w.Actions()["ActionHide"]->text(), QStringLiteral("&Показать дерево"));
    QCOMPARE(w.Actions()["ActionHide"]->toolTip(), QStringLiteral("Показать дерево"));
    QCOMPARE(w.Actions()["ActionHide"]->icon().cacheKey(), CommandIcon(13).cacheKey());
    w.Actions()["ActionHide"]->trigger();
    QVERIFY(!w.Library().TreeView1()->isHidden());
    QCOMPARE(w.Actions()["ActionHide"]->text(), QStringLiteral("&Убрать дерево"));
    QCOMPARE(w.Actions()["ActionHide"]->toolTip(), QStringLiteral("Убрать дерево"));
    QCOMPARE(w.Actions()["ActionHide"]->icon().cacheKey(), startIcon);
  }

  void draggingFollowsSongsOnly() {
    folder->Write("config.ini", "[song]\r\ndraggind=off\r\n");
    TForm1& w = Start();
    QVERIFY(!w.Actions()["ActionDrag"]->isChecked());
    w.TreeView1Change(w.Library().Tree().TopLevel(1));  // a folder
    // The checked state can change while a folder is selected, but dragging in the tree is on only
    // while a song is selected and the option is on.
    w.Actions()["ActionDrag"]->trigger();
    QVERIFY(w.Actions()["ActionDrag"]->isChecked());
    QVERIFY(!w.Library().TreeView1()->dragEnabled());
    w.TreeView1Change(w.Library().Tree().TopLevel(0)->Child(0));  // a song
    QVERIFY(w.Library().TreeView1()->dragEnabled());
    w.TreeView1Change(w.Library().Tree().TopLevel(1));
    QVERIFY(!w.Library().TreeView1()->dragEnabled());
    w.TreeView1Change(w.Library().Tree().TopLevel(0)->Child(0));
    w.Actions()["ActionDrag"]->trigger();  // off
    QVERIFY(!w.Library().TreeView1()->dragEnabled());
  }

  void viewTogglesComeBackAtTheNextStart() {
    TForm1& w = Start();
    // Each of these starts on, so one trigger turns each off.
    for (const char* name : {"ActionStatusBar", "ActionLines", "ActionHotTrack",
                             "ActionToolBarSong", "ActionStandardToolBar"})
      w.Actions()[name]->trigger();
    QVERIFY(w.statusBar()->isHidden());
    QVERIFY(!w.Library().TreeView1()->ShowLines());
    QVERIFY(!w.Library().TreeView1()->HotTrack());
    QVERIFY(Widget(w, "ToolBarSong")->isHidden());
    QVERIFY(Widget(w, "ToolBarPanel")->isHidden());
    w.Actions()["ActionExit"]->trigger();
    QVERIFY(!w.isVisible());
    const std::string saved = folder->Read("config.ini");
    // The leading line end makes the last entry match a key named exactly song, not a longer key
    // that ends in "song".
    for (const char* line :
         {"status-bar=off", "lines=off", "hot-track=off", "standard=off", "\r\nsong=off"})
      QVERIFY2(saved.find(line) != std::string::npos, line);

    TForm1& again = Start();
    QVERIFY(again.statusBar()->isHidden());
    QVERIFY(!again.Actions()["ActionStatusBar"]->isChecked());
    QVERIFY(!again.Library().TreeView1()->ShowLines());
    QVERIFY(!again.Library().TreeView1()->HotTrack());
    QVERIFY(Widget(again, "ToolBarSong")->isHidden());
    QVERIFY(Widget(again, "ToolBarPanel")->isHidden());
    QVERIFY(!again.Actions()["ActionStandardToolBar"]->isChecked());
  }

  // The caption comes from the fourth line of out.html. A "<title>" there gives its text up to
  // "</title>" or the line end; any other fourth line, or fewer than four lines, leaves "Варелкон:
  // " empty; with no out.html the caption is the bare program name.
  void captionFromTheFourthLineOfThePage() {
    struct Case {
      const char* page;  // UTF-8, stored in Windows-1251
      const char* caption;
    };
    const Case cases[] = {
        {"<html>\r\n<head>\r\n<meta>\r\n<title>Барды - Осень</title>\r\n",
         "Варелкон: Барды - Осень"},
        {"a\nb\nc\n<title>abc\n", "Варелкон: abc"},
        {"a\nb\nc\n123456789012345\n", "Варелкон: "},
        {"a\nb\nc", "Варелкон: "},
    };
    for (const auto& c : cases) {
      folder->Write("out.html", W(c.page));
      TForm1& w = Start();
      QCOMPARE(w.windowTitle(), QString::fromUtf8(c.caption));
      // Destroying the window lets the next Start read the newly written page.
      window.reset();
    }
    std::filesystem::remove(folder->path() / "out.html");
    QCOMPARE(Start().windowTitle(), QStringLiteral("Варелкон"));
  }

  void aStoredEmptyFolderGivesTheFolderState() {
    // The stored selection names a folder with no songs, so start-up must select that folder and
    // give the folder state, not the song state.
    folder->Write("config.ini", W("[song]\r\nselected=Пустая\r\n"));
    TForm1& w = Start();
    QCOMPARE(w.Selection().Node(), w.Library().Tree().TopLevel(1));
    QCOMPARE(w.Selection().SongSelected(), 0);
    QVERIFY(w.Actions()["ActionAdd"]->isEnabled());
    QVERIFY(w.Actions()["ActionImport"]->isEnabled());
    QVERIFY(!w.Actions()["ActionEdit"]->isEnabled());
  }

  // A later WindowActivate must not repeat start-up work: the caption, the settings store object
  // and the selection all stay as they were.
  void aSecondActivationChangesNothing() {
    TForm1& w = Start();
    w.TreeView1Change(w.Library().Tree().TopLevel(0)->Child(0));
    const QString caption = w.windowTitle();
    const TKLViniFile* store = w.SettingsStore();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(w.SettingsStore(), store);
    QCOMPARE(w.Selection().Node(), w.Library().Tree().TopLevel(0)->Child(0));
  }

  void helpOpensInTheProgramsOwnWindow() {
    TForm1& w = Start();
    QTest::keyClick(&w, Qt::Key_F1);
    // Without help.html, F1 shows a message with the full expected path and opens no help window.
    QCOMPARE(
        dialogs->Take(),
        QStringList{QStringLiteral("Не найден файл справки «%1».")
                        .arg(QString::fromStdString((folder->path() / "help.html").string()))});
    QVERIFY(w.FormHelp() == nullptr);

    folder->Write("help.html",
                  "<html><head><meta charset=\"utf-8\"><title>Справка</title></head>"
                  "<body><a id=\"web\" href=\"https://example.org/\">web</a></body></html>");
    QTest::keyClick(&w, Qt::Key_F1);
    QVERIFY(w.FormHelp() && w.FormHelp()->isVisible());
    QCOMPARE(w.FormHelp()->windowTitle(), QStringLiteral("Варелкон — справка"));
    QTRY_COMPARE_WITH_TIMEOUT(LoadedTitle(w.FormHelp()->View()), QStringLiteral("Справка"), 20000);
    // A web link goes to the desktop's browser; the help stays.
    PageValue(w.FormHelp()->View(), QStringLiteral("document.getElementById('web').click()"));
    // dialogs records links handed to the desktop instead of opening them, so the click can be
    // checked while the help keeps its page.
    QTRY_COMPARE(dialogs->urls.size(), 1);
    QCOMPARE(dialogs->urls[0], QUrl(QStringLiteral("https://example.org/")));
    QCOMPARE(LoadedTitle(w.FormHelp()->View()), QStringLiteral("Справка"));
    QTest::keyClick(w.FormHelp(), Qt::Key_Escape);
    QVERIFY(!w.FormHelp()->isVisible());
  }

  // No action has a status tip, so hovering a tool button leaves the status bar's message empty
  // and both panels stay visible.
  void hintsAreToolTipsAndLeaveTheStatusPanels() {
    TForm1& w = Start();
    for (QAction* action : w.findChildren<QAction*>())
      QVERIFY2(action->statusTip().isEmpty(), qPrintable(action->objectName()));
    QCOMPARE(w.Actions()["ActionRefresh"]->toolTip(), QStringLiteral("Обновить список песен"));
    auto* bar = static_cast<QToolBar*>(Widget(w, "ToolBarPanel"));
    QWidget* button = bar->widgetForAction(w.Actions()["ActionRefresh"]);
    QTest::mouseMove(button);
    w.Actions()["ActionRefresh"]->showStatusText(&w);
    QVERIFY(w.statusBar()->currentMessage().isEmpty());
    QVERIFY(Status(w, 1)->isVisible());
    QVERIFY(Status(w, 2)->isVisible());
  }

  void theSongCountPanelGrowsToFitItsText() {
    folder->Write("songs/Ещё.txt", "t\r\n");
    TForm1& w = Start();
    QCOMPARE(Status(w, 2)->text(), QStringLiteral(" Песен: 2"));
    QVERIFY(Status(w, 2)->width() >= 80);
    // A large font stands for a large count: the text must still fit.
    QFont big = w.statusBar()->font();
    big.setPixelSize(40);
    Status(w, 2)->setFont(big);
    w.Actions()["ActionRefresh"]->trigger();  // the count is written anew
    QTRY_VERIFY2(Status(w, 2)->width() >=
                     Status(w, 2)->fontMetrics().horizontalAdvance(Status(w, 2)->text()),
                 qPrintable(QString::number(Status(w, 2)->width())));
    QVERIFY(Status(w, 1)->width() < w.width() - 200);
  }

  void startUpRunsOnceWhateverEventsArriveDuringIt() {
    // An unreadable config.ini: its message would let a second activation in.
    folder->Write("config.ini/kept.txt", "old");
    int reentries = 0;
    dialogs->whileShown = [&] {
      // Only the first call sends an activation; later calls, and calls before the window exists,
      // do nothing, so reentries ends at 1 when start-up shows its message once.
      if (!window || reentries++ > 0) return;
      QEvent activate(QEvent::WindowActivate);
      QApplication::sendEvent(window.get(), &activate);
      window->FormActivate();
    };
    Start();
    QCOMPARE(reentries, 1);
    QCOMPARE(dialogs->Take().size(), 1);  // read once, failed once
    dialogs->whileShown = nullptr;
  }

  void helpAboutAndExit() {
    TForm1& w = Start();

    // The about box's links are clicked as a user clicks them.
    QVERIFY(WithModal(
        w.FormAbout(), [&] { w.Actions()["ActionAbout"]->trigger(); },
        [&] {
          QCOMPARE(w.FormAbout()->windowTitle(), QStringLiteral("О программе"));
          QCOMPARE(w.FormAbout()->size(), QSize(316, 250));
          QVERIFY(w.FormAbout()
                      ->findChild<QLabel*>(QStringLiteral("LabelVersion"))
                      ->text()
                      .endsWith(QStringLiteral("версия ") + QLatin1String(VARELKON_VERSION)));
          for (const char* name : {"LabelWeb", "LabelMail"}) {
            auto* link = w.FormAbout()->findChild<QLabel*>(QLatin1String(name));
            QVERIFY(link->isVisible());
            // A label link reacts only over its text, so the click point is half the text's plain
            // width, capped at the label width.
            const int textWidth = link->fontMetrics().horizontalAdvance(
                QTextDocumentFragment::fromHtml(link->text()).toPlainText());
            QTest::mouseClick(link, Qt::LeftButton, {},
                              QPoint(std::min(textWidth, link->width()) / 2, link->height() / 2));
          }
          QTest::mouseClick(w.FormAbout()->findChild<QPushButton*>(QStringLiteral("ButtonClose")),
                            Qt::LeftButton);
          QVERIFY(!w.FormAbout()->isVisible());
        }));
    QCOMPARE(dialogs->urls.size(), 2);
    QCOMPARE(dialogs->urls[0], QUrl(QString::fromUtf8(kMakerWeb)));
    QCOMPARE(dialogs->urls[1], QUrl(QStringLiteral("mailto:") + QString::fromUtf8(kMakerMail)));

    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!w.isVisible());
    QVERIFY(folder->Exists("config.ini"));
  }

  // Records destruction order through destroyed signals while the window is torn down; each dialog
  // or view must be destroyed before the object holding the state it shows.
  void childWindowsGoBeforeTheStateTheyShow() {
    TForm1& w = Start();
    QStringList order;
    auto record = [&order](QObject* object, const char* name) {
      connect(object, &QObject::destroyed, [&order, name] { order << QLatin1String(name); });
    };
    record(w.Chords().FormAccords(), "chord window");
    record(&w.Chords(), "chord dictionary");
    record(w.SongView().FormChangeColors(), "colour dialog");
    record(w.Library().TreeView1(), "tree view");
    record(w.Library().TreeModel(), "tree model");
    record(&w.Library(), "library");
    record(&w.SongView(), "song view");
    window.reset();
    // The first name must be present, so a pair where neither object was destroyed does not pass
    // as -1 < -1 or by chance.
    auto before = [&order](const char* first, const char* second) {
      return order.indexOf(QLatin1String(first)) >= 0 &&
             order.indexOf(QLatin1String(first)) < order.indexOf(QLatin1String(second));
    };
    QVERIFY2(before("chord window", "chord dictionary"), qPrintable(order.join(", ")));
    QVERIFY2(before("colour dialog", "song view"), qPrintable(order.join(", ")));
    QVERIFY2(before("tree view", "tree model"), qPrintable(order.join(", ")));
    QVERIFY2(before("tree model", "library"), qPrintable(order.join(", ")));
  }

  // The first panel takes the window width minus 200: 1000 gives 800 and 1200 gives 1000.
  void theFirstStatusPanelFollowsTheWidth() {
    TForm1& w = Start();
    w.showNormal();
    w.resize(1000, 600);
    QTRY_COMPARE(w.width(), 1000);
    QCOMPARE(Status(w, 1)->width(), 800);
    w.resize(1200, 600);
    QTRY_COMPARE(Status(w, 1)->width(), 1000);
  }

  void theMusicIndicatorDoesNothingWhenClicked() {
    TForm1& w = Start();
    w.TreeView1Change(w.Library().Tree().TopLevel(1));
    // For a folder the indicator's hint says music is not assigned, and a click must change
    // neither the hint nor the selection.
    const QString hint = Widget(w, "ToolButtonLed")->toolTip();
    QCOMPARE(hint, QStringLiteral("Папкам музыка не назначается"));
    QTest::mouseClick(Widget(w, "ToolButtonLed"), Qt::LeftButton);
    QCOMPARE(Widget(w, "ToolButtonLed")->toolTip(), hint);
    QCOMPARE(w.Selection().Node(), w.Library().Tree().TopLevel(1));
  }

  void splashStaysUntilItsTimeOrAClick() {
    auto* splash = new TFormSplash;
    // The splash deletes itself when it goes, and the QPointer turns null then, which is what the
    // waits check.
    QPointer<TFormSplash> guard(splash);
    splash->show();
    QCOMPARE(splash->size(), QSize(243, 304));
    splash->RequestClose();  // refused while the timer runs
    QVERIFY(splash->isVisible());
    QTest::mouseClick(splash, Qt::LeftButton);
    QTRY_VERIFY(guard.isNull());

    // Left alone, it goes after its own three seconds, not before.
    QElapsedTimer clock;
    // The clock starts before the splash is created, so the measured time can only overstate its
    // life; at least 3000 ms proves it did not close early.
    clock.start();
    auto* timed = new TFormSplash;
    QPointer<TFormSplash> timedGuard(timed);
    timed->show();
    QCOMPARE(timed->findChild<QLabel*>(QStringLiteral("LabelVersion"))->text(),
             QStringLiteral("Версия 2.8.14"));
    QTRY_VERIFY_WITH_TIMEOUT(timedGuard.isNull(), 10000);
    QVERIFY2(clock.elapsed() >= 3000, qPrintable(QString::number(clock.elapsed())));
  }

  void menusAreLaidOutInOrder() {
    TForm1& w = Start();
    QStringList titles;
    for (QAction* a : w.menuBar()->actions()) titles << a->text();
    QCOMPARE(titles,
             (QStringList{"П&рограмма", "П&есня", "&Музыка", "&История", "&Вид", "&Помощь"}));
    QStringList program;
    // Separators are written as "-" so the comparison also checks where the groups split.
    for (QAction* a : w.menuBar()->actions()[0]->menu()->actions())
      program << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(program, (QStringList{"&Настройка гитары", "&Обновить список песен", "&Убрать дерево",
                                   "По&иск песни", "&Скорость прокрутки песни", "-",
                                   "&Параметры сети", "-", "&Выход"}));
    QCOMPARE(w.Actions()["ActionAdd"]->shortcut(), QKeySequence(Qt::Key_Insert));
    QCOMPARE(w.Actions()["ActionDelete"]->shortcut(), QKeySequence(Qt::Key_Delete));
    QCOMPARE(w.Actions()["ActionFindSong"]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // Only the window's direct child actions named "Action…" must have an icon; menu actions such
    // as MFont are not checked.
    for (QAction* a : w.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
      if (a->objectName().startsWith(QLatin1String("Action")))
        QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
  }
};

VARELKON_UI_TEST_MAIN(CommandsTest)
#include "CommandsTest.moc"

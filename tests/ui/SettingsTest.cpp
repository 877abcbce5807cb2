// config.ini through the real main window: read at the first activation,
// applied, and written back when the window closes.
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>

#include <memory>

#include "UiTestSupport.h"
#include "app/Varelkon_.h"
#include "library/LibraryPart.h"
#include "library/LibraryTreeModel.h"
#include "library/LibraryTreeView.h"
#include "library/SelectionPart.h"
#include "output/PrintPart.h"
#include "song/SongBrowser.h"
#include "song/SongViewPart.h"
#include "text/Cp1251.h"

using namespace varelkon;
using namespace varelkon::test;

// Each test writes a config.ini (or none) into the new folder, starts the window, and checks what
// closing the window writes back. Config reads the file as raw bytes.
class SettingsTest : public QObject, WindowFixture {
  Q_OBJECT

  std::string Config() const { return folder->Read("config.ini"); }

 private slots:
  // The library has Барды holding one song and an empty subfolder, plus Песня at the top level. In
  // the tree, Осень is Child(0) and Пусто is Child(1) of Барды.
  void init() {
    NewFolder();
    folder->Write("songs/Барды/Осень.txt", W("Осенний вальс#!metronome 90\r\n\t\tслова\r\n"));
    folder->Write("songs/Барды/Пусто/.keep", "");
    folder->Write("songs/Песня.txt", W("Песня\r\n\t<Am>\r\n"));
  }
  void cleanup() { Stop(); }

  void aRunWithoutConfigWritesTheDefaults() {
    Start();
    window->close();
    // The file saved on close is compared byte for byte with the stored defaults fixture.
    QCOMPARE(Config(), ReadFixture("config_default.ini"));
  }

  // Every value in the full fixture is applied at start, and saving writes the same bytes back.
  void aFullConfigComesBackAsItWas() {
    const std::string full = ReadFixture("config_full.ini");
    folder->Write("config.ini", full);
    TForm1& w = Start();
    QCOMPARE(w.SongView().Settings().scrollSpeed, 5);
    QCOMPARE(w.SongView().Settings().viewFontSize, 16);
    QCOMPARE(w.Print().PrintFontSize(), 14);
    QCOMPARE(w.SongView().Settings().colors.text, std::string("#333333"));
    QVERIFY(w.Library().TreeView1()->isHidden());
    // The stored selection can be a folder, and in that case SongSelected is 0.
    QCOMPARE(w.Selection().Node(), w.Library().Tree().TopLevel(0)->Child(1));  // Барды\Пусто
    QCOMPARE(w.Selection().SongSelected(), 0);
    w.close();
    QCOMPARE(Config(), full);
  }

  // Worked example: view font-size 14 becomes 13, print font-size 11 becomes 10, tree width 900
  // becomes 500, status-bar=Off becomes on and pages=yes becomes off.
  void unusableValuesActAsTheirDefaults() {
    folder->Write("config.ini",
                  "[view]\r\nstatus-bar=Off\r\nfont-size=14\r\n[song]\r\npages=yes\r\n"
                  "[print]\r\nfont-size=11\r\n[tree]\r\nwidth=900\r\n");
    TForm1& w = Start();
    QCOMPARE(w.SongView().Settings().viewFontSize, 13);
    QCOMPARE(w.Print().PrintFontSize(), 10);
    // The width is applied only after layout, so the test polls for it.
    QTRY_COMPARE(w.Library().TreeView1()->width(), 500);
    QVERIFY(w.statusBar()->isVisible());
    w.close();
    const std::string saved = Config();
    // The [print] header is part of the search string so that this font-size line is not confused
    // with the one under [view].
    for (const char* line : {"status-bar=on\r\n", "font-size=13\r\n", "pages=off\r\n",
                             "[print]\r\nfont-size=10\r\n", "width=500\r\n"})
      QVERIFY2(saved.find(line) != std::string::npos, line);
  }

  // The stored song becomes current in the tree and the status bar, but out.html and the caption
  // from the last run stay as they were.
  void theStoredSongIsSelectedButNotShown() {
    folder->Write("config.ini", W("[song]\r\nselected=Барды\\Осень\r\n"));
    folder->Write("out.html", W("<html>\r\n<head>\r\n<meta>\r\n<title>Другая</title>\r\n"));
    TForm1& w = Start();
    const LibraryNode* autumn = w.Library().Tree().TopLevel(0)->Child(0);
    QCOMPARE(w.Selection().Node(), autumn);
    QCOMPARE(LibraryTreeModel::NodeOf(w.Library().TreeView1()->currentIndex()), autumn);
    QCOMPARE(Status(w, 1)->text(), QStringLiteral(" Осенний вальс"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Варелкон: Другая"));
    QCOMPARE(w.Selection().SongSelected(), 1);
    QCOMPARE(folder->Read("out.html"),
             W("<html>\r\n<head>\r\n<meta>\r\n<title>Другая</title>\r\n"));
    w.close();
    QVERIFY(Config().find(W("selected=Барды\\Осень\r\n")) != std::string::npos);
  }

  // A stored path with no matching node leaves nothing selected and is saved as "selected=?".
  void aVanishedSongLeavesNothingSelected() {
    folder->Write("config.ini", W("[song]\r\nselected=Барды\\Нет такой\r\n"));
    TForm1& w = Start();
    QVERIFY(w.Selection().Node() == nullptr);
    w.close();
    QVERIFY(Config().find("selected=?\r\n") != std::string::npos);
  }

  // scroll-speed 5 appears in the written page as a 50 ms interval, font-size 11 as the page's
  // font size, and the colour name verbatim around the chord link.
  void fontSizeAndScrollSpeedReachThePage() {
    folder->Write("config.ini",
                  "[song]\r\nscroll-speed=5\r\n[view]\r\nfont-size=11\r\n"
                  "[colors]\r\naccords=red\r\n");
    TForm1& w = Start();
    w.TreeView1Change(w.Library().Tree().TopLevel(1));  // Песня
    const std::string page = folder->Read("out.html");
    QVERIFY(page.find("setInterval(\"movePage()\",50);") != std::string::npos);
    QVERIFY(page.find("font-size:11\"") != std::string::npos);
    QVERIFY(page.find("<font color=\"red\"><a href=\"#Am\">Am</a></font>") != std::string::npos);
  }

  void anUnreadableConfigIsReportedAndStartUpGoesOn() {
    // A folder in the way of config.ini: no user, root included, can read or
    // replace it.
    folder->Write("config.ini/kept.txt", "old");
    const QStringList before = folder->Entries();
    TForm1& w = Start();
    QStringList messages = dialogs->Take();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QStringLiteral("Не удалось прочитать настройки")),
             qPrintable(messages[0]));
    // The read fails with the system's text for EISDIR because config.ini is a folder.
    QVERIFY(messages[0].contains(SystemText(EISDIR)));
    QCOMPARE(w.SongView().Settings().viewFontSize, 13);
    // The save fails as well; it is reported and the store is kept.
    w.close();
    messages = dialogs->Take();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QStringLiteral("Не удалось сохранить настройки")),
             qPrintable(messages[0]));
    // The settings store remains in place after the failed save.
    QVERIFY(w.SettingsStore() != nullptr);
    QCOMPARE(folder->Read("config.ini/kept.txt"), std::string("old"));
    QCOMPARE(folder->Entries(), before);  // no temporary file left beside it
  }

  // The file is 200000 bytes of cycling byte values. Start-up falls back to the default scroll
  // speed of 3, and the save writes the default toolbar section.
  void junkConfigStartsWithDefaults() {
    std::string junk;
    for (int i = 0; i < 200000; ++i) junk += static_cast<char>((i * 7919) % 256);
    folder->Write("config.ini", junk);
    TForm1& w = Start();
    QCOMPARE(w.SongView().Settings().scrollSpeed, 3);
    w.close();
    QVERIFY(Config().find("[toolbars]\r\nstandard=on\r\nsong=on\r\nedit=on\r\n") !=
            std::string::npos);
  }
};

VARELKON_UI_TEST_MAIN(SettingsTest)
#include "SettingsTest.moc"

// Song music and tempo on the real main window: linking music to a song,
// unlinking it, the lamp and the music commands, the song's own tempo.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "UiTestSupport.h"
#include "app/Commands.h"
#include "app/Icons.h"
#include "app/Varelkon_.h"
#include "library/LibraryPart.h"
#include "sound/SoundPart.h"
#include "text/Cp1251.h"

using namespace varelkon;
using namespace varelkon::test;

namespace {
std::string W(const char* utf8) { return *Utf8ToCp1251(utf8); }
}  // namespace

class SoundTest : public QObject, WindowFixture {
  Q_OBJECT

  LibraryNode* Song(TForm1& w, const char* name) {
    return FindNodeByLibraryPath(w.Library().Tree(), W(name));
  }
  bool On(TForm1& w, const char* name) { return w.Actions()[name]->isEnabled(); }

 private slots:
  void init() {
    NewFolder();
    folder->Write("songs/Без музыки.txt", W("Песня\r\n\t\tслова\r\nконец"));
    folder->Write("songs/С музыкой.txt",
                  W("Песня#!song /music/a b.mid#!metronome 90\r\n\t\tслова\r\n"));
    folder->Write("songs/Папка/.keep", "");
  }
  void cleanup() { Stop(); }

  void theLampAndTheCommandsFollowTheSongShown() {
    TForm1& w = Start();
    w.TreeView1Change(Song(w, "С музыкой"));
    QCOMPARE(w.Sound().LedImage(), kLedGreen);
    QCOMPARE(Widget(w, "ToolButtonLed")->toolTip(), QStringLiteral("Можно прослушать музыку"));
    QVERIFY(On(w, "ActionPlayMusic") && !On(w, "ActionStopMusic") &&
            On(w, "ActionSelectMusic") && On(w, "ActionDeleteMusic"));
    w.TreeView1Change(Song(w, "Без музыки"));
    QCOMPARE(w.Sound().LedImage(), kLedRed);
    QCOMPARE(Widget(w, "ToolButtonLed")->toolTip(), QStringLiteral("Нет музыки для прослушивание"));
    QVERIFY(!On(w, "ActionPlayMusic") && !On(w, "ActionStopMusic") &&
            On(w, "ActionSelectMusic") && !On(w, "ActionDeleteMusic"));
    w.TreeView1Change(Song(w, "Папка"));
    QCOMPARE(w.Sound().LedImage(), kLedYellow);
    QVERIFY(!On(w, "ActionPlayMusic") && !On(w, "ActionSelectMusic"));
  }

  void selectingAndDeletingMusicRewritesOnlyTheFirstLine() {
    TForm1& w = Start();
    w.TreeView1Change(Song(w, "Без музыки"));
    dialogs->files << QStringLiteral("/music/new tune.mid");
    w.Actions()["ActionSelectMusic"]->trigger();
    QCOMPARE(dialogs->Take(), QStringList{QStringLiteral("open: Выбор музыки для песни")});
    QCOMPARE(folder->Read("songs/Без музыки.txt"),
             W("Песня#!song /music/new tune.mid\r\n\t\tслова\r\nконец"));
    QCOMPARE(w.Sound().LedImage(), kLedGreen);  // shown again

    // A cancelled dialog changes nothing.
    w.Actions()["ActionSelectMusic"]->trigger();
    dialogs->Take();
    QCOMPARE(folder->Read("songs/Без музыки.txt"),
             W("Песня#!song /music/new tune.mid\r\n\t\tслова\r\nконец"));

    w.TreeView1Change(Song(w, "С музыкой"));
    dialogs->answer = false;
    w.Actions()["ActionDeleteMusic"]->trigger();
    QCOMPARE(folder->Read("songs/С музыкой.txt"),
             W("Песня#!song /music/a b.mid#!metronome 90\r\n\t\tслова\r\n"));
    dialogs->answer = true;
    w.Actions()["ActionDeleteMusic"]->trigger();
    QCOMPARE(dialogs->Take().size(), 2);
    QCOMPARE(folder->Read("songs/С музыкой.txt"), W("Песня#!metronome 90\r\n\t\tслова\r\n"));
    QCOMPARE(w.Sound().LedImage(), kLedRed);
  }

  void aSongWithItsOwnTempoSetsItAndOthersKeepIt() {
    TForm1& w = Start();
    auto* tempo = static_cast<QScrollBar*>(Widget(w, "ScrollBarTempo"));
    QCOMPARE(tempo->value(), 50);
    w.TreeView1Change(Song(w, "С музыкой"));
    QCOMPARE(tempo->value(), 90);
    QCOMPARE(static_cast<QLabel*>(Widget(w, "LabelTempo"))->text(), QStringLiteral("90"));
    w.TreeView1Change(Song(w, "Без музыки"));
    QCOMPARE(tempo->value(), 90);
    w.close();
    QVERIFY(folder->Read("config.ini").find("metronome=90\r\n") != std::string::npos);
  }
};

VARELKON_UI_TEST_MAIN(SoundTest)
#include "SoundTest.moc"

// Song music and tempo on the real main window: linking music to a song,
// unlinking it, the lamp and the music commands, the song's own tempo.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "UiTestSupport.h"
#include "app/Commands.h"
#include "app/Icons.h"
#include "app/Varelkon_.h"
#include "library/LibraryPart.h"
#include "sound/AudioOutput.h"
#include "sound/SoundPart.h"
#include "sound/SoundPlayer.h"
#include "text/Cp1251.h"

using namespace varelkon;
using namespace varelkon::test;

// WindowFixture supplies folder, dialogs, Start and Stop; init and cleanup give each test a fresh
// program folder and window.
class SoundTest : public QObject, WindowFixture {
  Q_OBJECT

  std::string TunePath() const { return (folder->path() / "tune.mid").string(); }

  // Test names are UTF-8 while the tree holds CP1251 library paths, so the name goes through W
  // first; folder names such as Папка resolve the same way.
  LibraryNode* Song(TForm1& w, const char* name) {
    return FindNodeByLibraryPath(w.Library().Tree(), W(name));
  }
  bool On(TForm1& w, const char* name) { return w.Actions()[name]->isEnabled(); }

 private slots:
  // Set before any window exists, so every player the sound part makes during these tests renders
  // into a MemoryAudioOutput.
  void initTestCase() {
    // The players sound into memory, faster than real time.
    SoundPart::SetOutputFactory([] { return std::make_unique<MemoryAudioOutput>(); });
  }

  // The second song's first line carries both a #!song link and #!metronome 90; the .keep file
  // exists only so that Папка is created as a folder.
  void init() {
    NewFolder();
    folder->Write("songs/Без музыки.txt", W("Песня\r\n\t\tслова\r\nконец"));
    folder->Write("songs/С музыкой.txt",
                  W("Песня#!song /music/a b.mid#!metronome 90\r\n\t\tслова\r\n"));
    folder->Write("songs/Папка/.keep", "");
  }
  // Stop also fails the test if a dialog was recorded that the test never took.
  void cleanup() { Stop(); }

  // Green, red and yellow lamps stand for a song with music, a song without it and a folder; on a
  // folder even selecting music is off.
  void theLampAndTheCommandsFollowTheSongShown() {
    TForm1& w = Start();
    w.TreeView1Change(Song(w, "С музыкой"));
    QCOMPARE(w.Sound().LedImage(), kLedGreen);
    QCOMPARE(Widget(w, "ToolButtonLed")->toolTip(), QStringLiteral("Можно прослушать музыку"));
    QVERIFY(On(w, "ActionPlayMusic") && !On(w, "ActionStopMusic") && On(w, "ActionSelectMusic") &&
            On(w, "ActionDeleteMusic"));
    w.TreeView1Change(Song(w, "Без музыки"));
    QCOMPARE(w.Sound().LedImage(), kLedRed);
    QCOMPARE(Widget(w, "ToolButtonLed")->toolTip(), QStringLiteral("Нет музыки для прослушивание"));
    QVERIFY(!On(w, "ActionPlayMusic") && !On(w, "ActionStopMusic") && On(w, "ActionSelectMusic") &&
            !On(w, "ActionDeleteMusic"));
    w.TreeView1Change(Song(w, "Папка"));
    QCOMPARE(w.Sound().LedImage(), kLedYellow);
    QVERIFY(!On(w, "ActionPlayMusic") && !On(w, "ActionSelectMusic"));
  }

  void selectingAndDeletingMusicRewritesOnlyTheFirstLine() {
    TForm1& w = Start();
    w.TreeView1Change(Song(w, "Без музыки"));
    // The queued path answers the next file dialog; the second trigger below finds the queue empty
    // and is treated as a cancel.
    dialogs->files << QStringLiteral("/music/new tune.mid");
    w.Actions()["ActionSelectMusic"]->trigger();
    QCOMPARE(dialogs->Take(), QStringList{QStringLiteral("open: Выбор музыки для песни")});
    // Only the first line changes: the #!song directive is appended to the title and the rest
    // keeps its bytes.
    QCOMPARE(folder->Read("songs/Без музыки.txt"),
             W("Песня#!song /music/new tune.mid\r\n\t\tслова\r\nконец"));
    QCOMPARE(w.Sound().LedImage(), kLedGreen);  // shown again

    // A cancelled dialog changes nothing.
    w.Actions()["ActionSelectMusic"]->trigger();
    dialogs->Take();
    QCOMPARE(folder->Read("songs/Без музыки.txt"),
             W("Песня#!song /music/new tune.mid\r\n\t\tслова\r\nконец"));

    w.TreeView1Change(Song(w, "С музыкой"));
    // With the confirmation refused the file keeps its link; once accepted, only #!song goes and
    // #!metronome 90 stays.
    dialogs->answer = false;
    w.Actions()["ActionDeleteMusic"]->trigger();
    QCOMPARE(folder->Read("songs/С музыкой.txt"),
             W("Песня#!song /music/a b.mid#!metronome 90\r\n\t\tслова\r\n"));
    dialogs->answer = true;
    w.Actions()["ActionDeleteMusic"]->trigger();
    // Two recorded dialogs: the refused confirmation and the accepted one.
    QCOMPARE(dialogs->Take().size(), 2);
    QCOMPARE(folder->Read("songs/С музыкой.txt"), W("Песня#!metronome 90\r\n\t\tслова\r\n"));
    QCOMPARE(w.Sound().LedImage(), kLedRed);
  }

  void playingFollowsTheStateTableAndStopsWithAnotherSong() {
    // A real one-second MIDI file, linked by its absolute path so the player can open it.
    folder->Write("tune.mid", Midi(960).toStdString());
    folder->Write("songs/Играет.txt", W("Играет#!song ") + TunePath() + "\r\n\t\tx\r\n");
    TForm1& w = Start();
    w.TreeView1Change(Song(w, "Играет"));
    w.Actions()["ActionPlayMusic"]->trigger();
    QVERIFY(w.Sound().MusicPlaying());
    QVERIFY(!On(w, "ActionPlayMusic") && On(w, "ActionStopMusic") && !On(w, "ActionSelectMusic") &&
            !On(w, "ActionDeleteMusic"));
    w.Actions()["ActionStopMusic"]->trigger();
    QVERIFY(!w.Sound().MusicPlaying());
    QVERIFY(On(w, "ActionPlayMusic") && !On(w, "ActionStopMusic") && On(w, "ActionSelectMusic") &&
            On(w, "ActionDeleteMusic"));

    // Another song stops the music before it is shown.
    w.Actions()["ActionPlayMusic"]->trigger();
    QVERIFY(w.Sound().MusicPlaying());
    w.TreeView1Change(Song(w, "Без музыки"));
    QVERIFY(!w.Sound().MusicPlaying());
    QVERIFY(!w.Sound().MediaPlayerMusic().Playing());

    // Played to its end: the end report brings the commands back.
    w.TreeView1Change(Song(w, "Играет"));
    w.Actions()["ActionPlayMusic"]->trigger();
    // QTRY keeps the event loop running so the end report of the quickly rendered file can arrive
    // and clear MusicPlaying.
    QTRY_VERIFY_WITH_TIMEOUT(!w.Sound().MusicPlaying(), 10000);
    QVERIFY(On(w, "ActionPlayMusic") && !On(w, "ActionStopMusic") && On(w, "ActionDeleteMusic"));
  }

  void musicThatCannotSoundSaysSoAndChangesNothing() {
    // One link points at text instead of MIDI, the other at a path that does not exist; both must
    // give the same single message.
    folder->Write("not music.mid", "just text");
    folder->Write("songs/Сломанная.txt",
                  W("x#!song ") + (folder->path() / "not music.mid").string() + "\r\n");
    folder->Write("songs/Пропавшая.txt", W("x#!song /nowhere/gone.mid\r\n"));
    TForm1& w = Start();
    for (const char* name : {"Сломанная", "Пропавшая"}) {
      w.TreeView1Change(Song(w, name));
      w.Actions()["ActionPlayMusic"]->trigger();
      const QStringList messages = dialogs->Take();
      QCOMPARE(messages.size(), 1);
      QVERIFY2(messages[0].startsWith(QStringLiteral(
                   "Ошибка: музыкальный файл не найден, либо не может быть воспроизведён!\n")),
               qPrintable(messages[0]));
      QVERIFY(!w.Sound().MusicPlaying());
      QVERIFY(On(w, "ActionPlayMusic") && !On(w, "ActionStopMusic"));
    }
  }

  void theMetronomeKeepsItsTempoInTheSongAndTicks() {
    // 48 ticks, 50 ms at the default tempo, serve as the click.
    folder->Write("metronome.mid", Midi(48).toStdString());
    TForm1& w = Start();
    w.TreeView1Change(Song(w, "Без музыки"));
    static_cast<QScrollBar*>(Widget(w, "ScrollBarTempo"))->setValue(1);  // 260 ms
    QAction* tempo = w.Actions()["ActionTempo"];
    tempo->trigger();
    QVERIFY(tempo->isChecked());
    // Turning the metronome on stores the tempo in the song's first line.
    QCOMPARE(folder->Read("songs/Без музыки.txt"), W("Песня#!metronome 1\r\n\t\tслова\r\nконец"));
    SoundPlayer& click = w.Sound().MediaPlayerTempo();
    QVERIFY(click.FileName().endsWith(QStringLiteral("metronome.mid")));
    int starts = 0;
    QTimer watch;
    qint64 last = -1;
    // The position is sampled every 20 ms; a drop below the last sample means the click was
    // started again.
    connect(&watch, &QTimer::timeout, [&] {
      if (click.Position() < last) ++starts;  // rewound by a tick
      last = click.Position();
    });
    watch.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(starts >= 2, 5000);
    tempo->trigger();
    QVERIFY(!tempo->isChecked());
  }

  void aTuningNoteSoundsWhileItsItemIsChecked() {
    for (const char* note : {"tuning_h.mid", "tuning_a.mid"})
      folder->Write(note, Midi(480 * 2000).toStdString());  // long: memory output plays fast
    TForm1& w = Start();
    QAction* second = Item(w, "MTuning2");
    QAction* fifth = Item(w, "MTuning5");
    second->trigger();
    QVERIFY(second->isChecked());
    QVERIFY(w.Sound().MediaPlayer1().FileName().endsWith(QStringLiteral("tuning_h.mid")));
    fifth->trigger();  // cuts the second string's note off
    QVERIFY(fifth->isChecked() && !second->isChecked());
    QTest::qWait(100);  // the cut note's late end report
    QVERIFY(fifth->isChecked());
    QVERIFY(w.Sound().MediaPlayer1().FileName().endsWith(QStringLiteral("tuning_a.mid")));
    fifth->trigger();  // the checked item stops its note
    QTRY_VERIFY(!fifth->isChecked());
    dialogs->Take();
  }

  void aSongWithItsOwnTempoSetsItAndOthersKeepIt() {
    TForm1& w = Start();
    auto* tempo = static_cast<QScrollBar*>(Widget(w, "ScrollBarTempo"));
    // 50 is the tempo the window starts with in a new folder.
    QCOMPARE(tempo->value(), 50);
    w.TreeView1Change(Song(w, "С музыкой"));
    QCOMPARE(tempo->value(), 90);
    QCOMPARE(static_cast<QLabel*>(Widget(w, "LabelTempo"))->text(), QStringLiteral("90"));
    w.TreeView1Change(Song(w, "Без музыки"));
    // The song without #!metronome keeps the 90 set by the previous song.
    QCOMPARE(tempo->value(), 90);
    w.close();
    // Closing the window writes the last tempo to config.ini with CR LF line ends.
    QVERIFY(folder->Read("config.ini").find("metronome=90\r\n") != std::string::npos);
  }
};

VARELKON_UI_TEST_MAIN(SoundTest)
#include "SoundTest.moc"

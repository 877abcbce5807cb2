// The sound player on MIDI and WAV files the test writes, played into memory
// (CI has no sound device), and the player's answer when there is none.
#include <sndfile.h>

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "sound/AudioOutput.h"
#include "sound/SoundPlayer.h"
#include "sound/SoundPlayerStream.h"

using namespace varelkon;

namespace {

// Forwards to the shared builder; at its default tempo 960 ticks last 1000 ms and 480 last 500 ms,
// as the length checks below require.
QByteArray Midi(quint32 noteTicks, quint32 tempo = 500'000) { return test::Midi(noteTicks, tempo); }

// The rate of the written WAV, which the player must report back unchanged, unlike MIDI, which it
// renders at 44100 Hz stereo.
constexpr int kWavRate = 22050;

// 0.5 s of a 440 Hz sine, mono.
std::vector<qint16> Sine() {
  // Half a second at this rate is 11025 samples; the amplitude 12000 stays well inside the 16-bit
  // range, so no sample clips.
  std::vector<qint16> s(kWavRate / 2);
  for (size_t k = 0; k < s.size(); ++k)
    s[k] = qint16(12000 * std::sin(2 * M_PI * 440 * double(k) / kWavRate));
  return s;
}

void WriteWav(const QString& path, const std::vector<qint16>& samples) {
  SF_INFO info{};
  info.samplerate = kWavRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  // QFile::encodeName turns the Cyrillic path into the local 8-bit form that libsndfile takes; on
  // failure sf_strerror(nullptr) gives the reason the last open failed.
  SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  QVERIFY2(f, sf_strerror(nullptr));
  QCOMPARE(sf_write_short(f, samples.data(), sf_count_t(samples.size())),
           sf_count_t(samples.size()));
  sf_close(f);
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

std::vector<qint16> Samples(const QByteArray& pcm) {
  const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
  return {s, s + pcm.size() / 2};
}

// Byte bounds are halved into sample indices and the upper one is clamped to the buffer, so a
// window past the end just shrinks, and an empty window gives 0. At 44100 Hz stereo a second is
// 176400 bytes, so the held window 17640..158760 covers samples 8820..79380, both channels
// interleaved.
double Rms(const QByteArray& pcm, qsizetype fromByte, qsizetype toByte) {
  const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
  double sum = 0;
  const qsizetype from = fromByte / 2, to = std::min(toByte, pcm.size()) / 2;
  for (qsizetype k = from; k < to; ++k) sum += double(s[k]) * s[k];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

qint64 DurationMs(const MemoryAudioOutput& out) {
  // durationForBytes gives microseconds for the whole buffer, so the mono WAV's 22050 bytes (11025
  // samples) come out as 500000 and then 500 ms.
  return out.Format().durationForBytes(out.Pcm().size()) / 1000;
}

// A player sounding into memory, with its end reports counted.
struct MemoryPlayer {
  // Members are built in declaration order: the output first, then the player that takes it over,
  // then the spy on that player's Finished; the raw output pointer is usable only while the player
  // lives.
  explicit MemoryPlayer(const QString& path, int blockFrames = 4096)
      : output(new MemoryAudioOutput(blockFrames)),
        player(std::unique_ptr<AudioOutput>(output)),
        finished(&player, &SoundPlayer::Finished) {
    player.SetFileName(path);
  }
  MemoryAudioOutput* output;  // owned by the player
  SoundPlayer player;
  QSignalSpy finished;
};

}  // namespace

class SoundPlayerTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QString midi_, wav_;

 private slots:
  void initTestCase() {
    QVERIFY2(!SoundPlayer::SoundFontPath().isEmpty(), "no General MIDI SoundFont installed");
    midi_ = dir_.filePath(QStringLiteral("песня.mid"));
    Write(midi_, Midi(960));  // two quarters: 1 s
    wav_ = dir_.filePath(QStringLiteral("песня.wav"));
    WriteWav(wav_, Sine());
  }

  void midiLengthFollowsTempoChanges() {
    QString why;
    QCOMPARE(MidiLengthMs(Midi(960), why), 1000);
    QCOMPARE(MidiLengthMs(Midi(960, 250'000), why), 500);
    // A tempo change after the first quarter: 0.5 s, then a quarter of 1 s.
    QByteArray slower = Midi(960);
    const QByteArray noteOff("\x87\x40\x80\x3C\x40", 5);
    const qsizetype at = slower.indexOf(noteOff);
    QVERIFY(at > 0);
    slower.replace(at, noteOff.size(),
                   QByteArray("\x83\x60\xFF\x51\x03\x0F\x42\x40\x83\x60\x80\x3C\x40", 13));
    slower[21] = char(slower[21] + 8);  // the track grew by 8 bytes
    QCOMPARE(MidiLengthMs(slower, why), 1500);
    QCOMPARE(MidiLengthMs(Midi(960).left(30), why), -1);
    QVERIFY(!why.isEmpty());
  }

  void midiSoundsItsNoteToTheEndOnce() {
    MemoryPlayer p(midi_);
    QVERIFY2(p.player.Open(), qPrintable(p.player.ErrorText()));
    QCOMPARE(p.player.Length(), 1000);
    QCOMPARE(p.player.Position(), 0);
    for (int run = 0; run < 2; ++run) {  // the second Play after the end starts over
      QVERIFY(p.player.Play());
      // Finished is the only sign a run ended; the spy allows 10 s although the memory output
      // renders faster than real time.
      QVERIFY(p.finished.wait(10'000));
      QCOMPARE(p.output->Format().sampleRate(), 44100);
      QCOMPARE(p.output->Format().channelCount(), 2);
      // The note and a short ring-out, never more.
      const qint64 ms = DurationMs(*p.output);
      // 1000 ms of note plus at most 600 ms of ring-out; on the second run this expects the output
      // to hold only that run's PCM.
      QVERIFY2(ms >= 1000 && ms <= 1600, qPrintable(QString::number(ms)));
      const QByteArray& pcm = p.output->Pcm();
      const qsizetype second = p.output->Format().bytesForDuration(1'000'000);
      // The note sounds while it is held and has died away after its release.
      const double held = Rms(pcm, second / 10, second * 9 / 10);
      // The 0.1 s margins on either side of the release at 1 s keep attack and decay out of both
      // windows; released must stay under a fifth of held.
      const double released = Rms(pcm, second * 11 / 10, pcm.size());
      QVERIFY2(held > 100 && released < held / 5,
               qPrintable(QStringLiteral("%1 %2").arg(held).arg(released)));
      QCOMPARE(p.player.Position(), p.player.Length());
      QVERIFY(!p.player.Playing());
      // Gives any extra Finished time to arrive, so the count proves exactly one report per run.
      QTest::qWait(30);
      QCOMPARE(p.finished.count(), run + 1);
    }
  }

  void wavPlaysEverySampleOnce() {
    MemoryPlayer p(wav_);
    QVERIFY2(p.player.Open(), qPrintable(p.player.ErrorText()));
    // 11025 samples at 22050 Hz is 500 ms.
    QCOMPARE(p.player.Length(), 500);
    QVERIFY(p.player.Play());
    QVERIFY(p.finished.wait(10'000));
    QCOMPARE(p.output->Format().sampleRate(), kWavRate);
    QCOMPARE(p.output->Format().channelCount(), 1);
    QVERIFY(Samples(p.output->Pcm()) == Sine());
    QCOMPARE(DurationMs(*p.output), 500);
  }

  void positionStopAndRewind() {
    // Blocks of 512 frames split the 11025 samples into 22 blocks, so the position moves while the
    // file still plays and a stop lands inside it.
    MemoryPlayer p(wav_, 512);
    QVERIFY(p.player.Open());
    QVERIFY(p.player.Play());
    while (p.player.Position() == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The first nonzero position is read while playing and must lie strictly inside the file.
    const qint64 at = p.player.Position();
    QVERIFY(at > 0 && at < p.player.Length());
    QVERIFY(p.player.Playing());

    p.player.Stop();
    QVERIFY(!p.player.Playing());
    // The PCM size at the stop must not grow during the 30 ms wait: no block is delivered after
    // Stop, and a stop is no end.
    const qsizetype taken = p.output->Pcm().size();
    QTest::qWait(30);
    QCOMPARE(p.player.Position(), at);
    QCOMPARE(p.output->Pcm().size(), taken);
    QCOMPARE(p.finished.count(), 0);

    // Going on after a stop neither loses nor repeats a sample.
    QVERIFY(p.player.Play());
    QVERIFY(p.finished.wait(10'000));
    QVERIFY(Samples(p.output->Pcm()) == Sine());

    // Play after the end starts over, which is why the loop again waits for the position to leave
    // 0.
    QVERIFY(p.player.Play());
    while (p.player.Position() == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    p.player.Rewind();
    QVERIFY(!p.player.Playing());
    QCOMPARE(p.player.Position(), 0);
    QTest::qWait(30);
    // Rewind reports no end: the count is still the one from the full play.
    QCOMPARE(p.finished.count(), 1);
    QVERIFY(p.player.Play());
    QVERIFY(p.finished.wait(10'000));
    QVERIFY(Samples(p.output->Pcm()) == Sine());
    QCOMPARE(p.finished.count(), 2);
  }

  // Each row gives a file name, the bytes to write and a phrase the error text must contain.
  void damagedOrMissingFilesDoNotOpen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("because");
    // Empty bytes mean the file is never written, which is how the missing case arises.
    QTest::newRow("missing") << "нет.wav" << QByteArray() << "не найден";
    QTest::newRow("text named .mid")
        << "текст.mid" << QByteArray("[Am]Ой, то не вечер\n") << "MIDI";
    QTest::newRow("cut MIDI") << "обрезан.mid" << Midi(960).chopped(6) << "MIDI";
    QTest::newRow("text named .wav")
        << "текст.wav" << QByteArray("[Am]Ой, то не вечер\n") << "не является звуковым";
    QFile wav(wav_);
    QVERIFY(wav.open(QIODevice::ReadOnly));
    // Half of the WAV written in initTestCase: its header is whole but too few samples follow it.
    QTest::newRow("cut WAV") << "обрезан.wav" << wav.read(wav.size() / 2) << "обрезан";
  }

  void damagedOrMissingFilesDoNotOpen() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, because);
    const QString path = dir_.filePath(name);
    if (!bytes.isEmpty()) Write(path, bytes);
    MemoryPlayer p(path);
    // A failed Open leaves the player closed, makes Play refuse and reports a length of 0.
    QVERIFY(!p.player.Open());
    QVERIFY(!p.player.IsOpen());
    // The error text must name the full path as well as the reason.
    QVERIFY2(p.player.ErrorText().contains(path), qPrintable(p.player.ErrorText()));
    QVERIFY2(p.player.ErrorText().contains(because), qPrintable(p.player.ErrorText()));
    QVERIFY(!p.player.Play());
    QCOMPARE(p.player.Length(), 0);
  }

  void threePlayersSoundAtOnce() {
    const QString shorter = dir_.filePath(QStringLiteral("короче.mid"));
    Write(shorter, Midi(480));
    MemoryPlayer a(midi_, 1024), b(shorter, 1024), c(wav_, 1024);
    for (MemoryPlayer* p : {&a, &b, &c}) {
      QVERIFY2(p->player.Open(), qPrintable(p->player.ErrorText()));
      QVERIFY(p->player.Play());
    }
    // QTRY keeps processing events until each of the three has reported an end at least once, for
    // up to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(a.finished.count() && b.finished.count() && c.finished.count(),
                             10'000);
    QVERIFY(Samples(c.output->Pcm()) == Sine());
    const qint64 aMs = DurationMs(*a.output), bMs = DurationMs(*b.output);
    QVERIFY2(aMs >= 1000 && aMs <= 1600, qPrintable(QString::number(aMs)));
    QVERIFY2(bMs >= 500 && bMs <= 1100, qPrintable(QString::number(bMs)));
    // Each sounds its own note, not a share of one synthesizer's.
    const qsizetype tenth = a.output->Format().bytesForDuration(100'000);
    // tenth is 0.1 s in bytes; a's window 0.1..0.9 s and b's 0.1..0.4 s each lie inside that
    // player's held note.
    const double aRms = Rms(a.output->Pcm(), tenth, tenth * 9);
    const double bRms = Rms(b.output->Pcm(), tenth, tenth * 4);
    QVERIFY2(aRms > 100 && bRms > 100, qPrintable(QStringLiteral("%1 %2").arg(aRms).arg(bRms)));
  }

  void withoutSoundDeviceNothingOpens() {
    // Runs only on machines without a default output; with one, Open could succeed and the check
    // would mean nothing.
    if (!QMediaDevices::defaultAudioOutput().isNull()) QSKIP("this machine has a sound device");
    // Built without a MemoryAudioOutput, so Open depends on a real device and must fail with the
    // missing-device message.
    SoundPlayer player;
    player.SetFileName(wav_);
    QVERIFY(!player.Open());
    QVERIFY2(player.ErrorText().contains(QStringLiteral("устройства вывода звука")),
             qPrintable(player.ErrorText()));
    QVERIFY(!player.Play());
  }
};

VARELKON_UI_TEST_MAIN(SoundPlayerTest)
#include "SoundPlayerTest.moc"

// Sound: the music toolbar's progress bar, music indicator and metronome tempo,
// the tuning notes menu, and whether song music is playing.
#pragma once

#include <QObject>
#include <QString>

#include <string>

#include <filesystem>
#include <functional>
#include <memory>

#include "settings/ConfigKeys.h"
#include "sound/Tuning.h"

class QLabel;
class QProgressBar;
class QScrollBar;
class QTimer;
class QToolButton;

namespace varelkon {

class AudioOutput;
class Commands;
class SelectionPart;
class SoundPlayer;

class SoundPart final : public QObject {
  Q_OBJECT

 public:
  SoundPart(SoundSettings& settings, Commands& commands, const SelectionPart& selection,
            std::filesystem::path programFolder, QWidget* window);
  ~SoundPart() override;

  // Where the players sound: the default device, or what a test gives.
  using OutputFactory = std::function<std::unique_ptr<AudioOutput>()>;
  static void SetOutputFactory(OutputFactory factory);

  SoundPlayer& MediaPlayerMusic() { return *music_; }
  SoundPlayer& MediaPlayerTempo() { return *tempoClick_; }
  SoundPlayer& MediaPlayer1() { return *tuning_; }
  const TuningState& Tuning() const { return tuningState_; }

  bool MusicPlaying() const { return musicPlaying_; }
  // Stops the song music when it plays, exactly as its stop command does.
  void StopMusicIfPlaying();
  void ActionPlayMusicExecute();
  void ActionStopMusicExecute();
  void MediaPlayerMusicNotify();
  void TimerMusicTimer();
  void ActionTempoExecute();
  void TimerTempoTimer();
  void MTuning1Click(int string);  // every tuning item
  void MediaPlayer1Notify();

  // The music indicator: its icon (kLedRed, kLedGreen, kLedYellow) and hint.
  void SetLed(int image, const QString& hint);
  int LedImage() const { return ledImage_; }
  // A folder has no music.
  void ShowFolder();

  int Tempo() const { return settings_.metronome; }
  void ScrollBarTempoChange();

  // The lamp and the music commands for the header of the song shown.
  void TestMusic(const std::string& header);
  // The song's own tempo, when its header has one.
  void SetTempo(const std::string& header);
  // Link music to the current song, or unlink it; the song's first line is
  // rewritten and the song is to be shown again.
  void ActionSelectMusicExecute();
  void ActionDeleteMusicExecute();

  // The stored tempo, applied once at start-up.
  void ApplySettings();

 signals:
  // The current song's header was rewritten: it is to be shown anew.
  void SongHeaderChanged();

 private:
  bool RewriteHeader(const std::string& header);
  bool ReadHeader(std::string& header);
  std::unique_ptr<SoundPlayer> MakePlayer();
  void ApplyTuning(const std::vector<TuningAction>& actions);

  SoundSettings& settings_;
  Commands& commands_;
  const SelectionPart& selection_;
  std::filesystem::path programFolder_;
  QWidget* window_;
  std::unique_ptr<SoundPlayer> music_;
  std::unique_ptr<SoundPlayer> tempoClick_;
  std::unique_ptr<SoundPlayer> tuning_;
  TuningState tuningState_;
  QTimer* timerMusic_ = nullptr;
  QTimer* timerTempo_ = nullptr;
  bool musicPlaying_ = false;
  int ledImage_ = -1;
  // In the music toolbar, which owns them.
  QProgressBar* progress_ = nullptr;
  QToolButton* led_ = nullptr;
  QScrollBar* tempo_ = nullptr;
  QLabel* tempoLabel_ = nullptr;
};

}  // namespace varelkon

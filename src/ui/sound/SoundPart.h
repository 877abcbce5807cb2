// Sound: the music toolbar's progress bar, music indicator and metronome tempo,
// the tuning notes menu, and whether song music is playing.
#pragma once

#include <QObject>
#include <QString>

#include "settings/ConfigKeys.h"

class QLabel;
class QProgressBar;
class QScrollBar;
class QToolButton;

namespace varelkon {

class Commands;

class SoundPart final : public QObject {
  Q_OBJECT

 public:
  SoundPart(SoundSettings& settings, Commands& commands);

  bool MusicPlaying() const { return musicPlaying_; }
  // Stops the song music when it plays, exactly as its stop command does.
  void StopMusicIfPlaying();
  // Nothing plays yet: the player comes with song music.
  void ActionStopMusicExecute();

  // The music indicator: its icon (kLedRed, kLedGreen, kLedYellow) and hint.
  void SetLed(int image, const QString& hint);
  int LedImage() const { return ledImage_; }
  // A folder has no music.
  void ShowFolder();

  int Tempo() const { return settings_.metronome; }
  void ScrollBarTempoChange();

  // The stored tempo, applied once at start-up.
  void ApplySettings();

 private:
  SoundSettings& settings_;
  Commands& commands_;
  bool musicPlaying_ = false;
  int ledImage_ = -1;
  // In the music toolbar, which owns them.
  QProgressBar* progress_ = nullptr;
  QToolButton* led_ = nullptr;
  QScrollBar* tempo_ = nullptr;
  QLabel* tempoLabel_ = nullptr;
};

}  // namespace varelkon

// Sound: the music toolbar's progress bar, music indicator and metronome tempo,
// the tuning notes menu, and whether song music is playing.
#pragma once

#include <QObject>
#include <QString>

#include <string>

#include "settings/ConfigKeys.h"

class QLabel;
class QProgressBar;
class QScrollBar;
class QToolButton;

namespace varelkon {

class Commands;
class SelectionPart;

class SoundPart final : public QObject {
  Q_OBJECT

 public:
  SoundPart(SoundSettings& settings, Commands& commands, const SelectionPart& selection,
            QWidget* window);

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

  SoundSettings& settings_;
  Commands& commands_;
  const SelectionPart& selection_;
  QWidget* window_;
  bool musicPlaying_ = false;
  int ledImage_ = -1;
  // In the music toolbar, which owns them.
  QProgressBar* progress_ = nullptr;
  QToolButton* led_ = nullptr;
  QScrollBar* tempo_ = nullptr;
  QLabel* tempoLabel_ = nullptr;
};

}  // namespace varelkon

// A song's music: a MIDI file rendered with a General MIDI SoundFont, or a
// WAV (any file libsndfile reads), played block by block. Every player has
// its own synthesizer and output, so several can sound at once.
//
// Use: SetFileName, Open, then Play / Stop / Rewind; Finished comes on the
// player's thread once the music has played to its end. Times are in
// milliseconds.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace varelkon {

class AudioOutput;
class SoundPlayerStream;

class SoundPlayer final : public QObject {
  Q_OBJECT

 public:
  // Plays on the system's default sound device.
  explicit SoundPlayer(QObject* parent = nullptr);
  // Plays into `output` instead, e.g. memory.
  explicit SoundPlayer(std::unique_ptr<AudioOutput> output, QObject* parent = nullptr);
  ~SoundPlayer() override;

  // The file to open; closes what was open.
  void SetFileName(const QString& path);
  QString FileName() const { return fileName_; }

  // False, with ErrorText, when the file is missing, is not music the player
  // can read, or nothing can sound (no sound device).
  bool Open();
  void Close();
  bool IsOpen() const { return stream_ != nullptr; }
  // Why the last Open or Play failed.
  QString ErrorText() const { return error_; }

  // From the position; after the end, from the start again. False, with
  // ErrorText, when nothing is open or the output cannot sound.
  bool Play();
  // Pauses where the music is; Play goes on from there.
  void Stop();
  // Stops and goes back to the start.
  void Rewind();
  bool Playing() const { return playing_; }

  qint64 Start() const { return 0; }
  qint64 Length() const;
  qint64 Position() const;

  // The General MIDI SoundFont found on this system; empty when there is none.
  static QString SoundFontPath();

 signals:
  // The music has played to its end; once each time.
  void Finished();

 private:
  void Drained();

  std::unique_ptr<AudioOutput> output_;
  std::unique_ptr<SoundPlayerStream> stream_;
  QString fileName_;
  QString error_;
  bool started_ = false;  // the output has the stream
  bool playing_ = false;
  bool ended_ = false;
};

}  // namespace varelkon

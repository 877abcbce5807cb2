// The sound player's decoders: a song's PCM rendered block by block as the
// output asks for it, so a whole song is never held in memory.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

namespace varelkon {

// Interleaved signed 16-bit PCM, read-only and sequential; the output pulls it.
class SoundPlayerStream : public QIODevice {
 public:
  QAudioFormat Format() const { return format_; }
  qint64 LengthMs() const { return lengthMs_; }
  // Back to the first sample.
  virtual void Rewind() = 0;

  bool isSequential() const override { return true; }
  bool atEnd() const override;
  qint64 bytesAvailable() const override;

 protected:
  // Up to `frames` frames into `out`; 0 only at the end.
  virtual qint64 Render(qint16* out, qint64 frames) = 0;
  // Forgets what was rendered ahead, for Rewind.
  void Restart();

  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

  QAudioFormat format_;
  qint64 lengthMs_ = 0;

 private:
  static constexpr qint64 kBlockFrames = 2048;
  QByteArray block_;  // rendered, not yet read
  qsizetype blockRead_ = 0;
  bool ended_ = false;
};

// Opens a MIDI file (rendered with the General MIDI SoundFont at `soundFont`)
// or any sound file libsndfile reads. Null, with `reason`, when the file is
// missing, damaged or not sound.
std::unique_ptr<SoundPlayerStream> OpenSoundPlayerStream(const QString& path,
                                                         const QString& soundFont, QString& reason);

// The time from a Standard MIDI File's start to its last event, following its
// tempo changes; -1, with `reason`, when the bytes are not a whole MIDI file.
qint64 MidiLengthMs(const QByteArray& bytes, QString& reason);

}  // namespace varelkon

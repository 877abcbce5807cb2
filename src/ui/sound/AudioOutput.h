// Where a sound player's PCM goes: the sound card through QAudioSink, or
// memory, where a test can read every sample and no sound device is needed.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QAudioSink;
class QIODevice;

namespace varelkon {

// Pulls PCM from a source as fast as it sounds. Everything happens on the
// thread that owns the output, so Drained arrives there through its event loop.
class AudioOutput : public QObject {
  Q_OBJECT

 public:
  // Why nothing can sound through this output; empty when something can.
  virtual QString Unavailable() const = 0;
  // Starts taking PCM in `format` from `source` (not owned; must outlive Stop).
  // False, with `reason`, when the output cannot sound it.
  virtual bool Start(QIODevice* source, const QAudioFormat& format, QString& reason) = 0;
  // Pauses and resumes without losing or repeating a sample.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // Lets go of the source; nothing more is taken from it and Drained does not come.
  virtual void Stop() = 0;
  // Microseconds of PCM sounded since Start.
  virtual qint64 PlayedUs() const = 0;

 signals:
  // The source came to its end and everything it gave has gone out; once a Start.
  void Drained();
};

// The default output device of the system.
class AudioSinkOutput final : public AudioOutput {
  Q_OBJECT

 public:
  AudioSinkOutput();
  ~AudioSinkOutput() override;
  QString Unavailable() const override;
  bool Start(QIODevice* source, const QAudioFormat& format, QString& reason) override;
  void Suspend() override;
  void Resume() override;
  void Stop() override;
  qint64 PlayedUs() const override;

 private:
  void StateChanged();

  QAudioSink* sink_ = nullptr;
  QIODevice* source_ = nullptr;
  bool drained_ = false;
};

// Takes a block of PCM on every turn of the event loop, as fast as the source
// renders, and keeps all of it.
class MemoryAudioOutput final : public AudioOutput {
  Q_OBJECT

 public:
  explicit MemoryAudioOutput(int blockFrames = 4096);
  QString Unavailable() const override { return {}; }
  bool Start(QIODevice* source, const QAudioFormat& format, QString& reason) override;
  void Suspend() override { timer_.stop(); }
  void Resume() override;
  void Stop() override;
  qint64 PlayedUs() const override;

  // Everything taken since the last Start, interleaved as `Format()` says.
  const QByteArray& Pcm() const { return pcm_; }
  QAudioFormat Format() const { return format_; }

 private:
  void Take();

  int blockFrames_;
  QTimer timer_;
  QIODevice* source_ = nullptr;
  QAudioFormat format_;
  QByteArray pcm_;
};

}  // namespace varelkon

#include "sound/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

namespace varelkon {

// --- the sound card -----------------------------------------------------------

AudioSinkOutput::AudioSinkOutput() = default;

AudioSinkOutput::~AudioSinkOutput() { Stop(); }

QString AudioSinkOutput::Unavailable() const {
  if (QMediaDevices::defaultAudioOutput().isNull())
    return QStringLiteral("Нет устройства вывода звука: музыка не может звучать.");
  return {};
}

bool AudioSinkOutput::Start(QIODevice* source, const QAudioFormat& format, QString& reason) {
  Stop();
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) {
    reason = Unavailable();
    return false;
  }
  if (!device.isFormatSupported(format)) {
    reason = QStringLiteral("Устройство вывода звука «%1» не воспроизводит %2 Гц, %3 канал(а).")
                 .arg(device.description())
                 .arg(format.sampleRate())
                 .arg(format.channelCount());
    return false;
  }
  sink_ = new QAudioSink(device, format, this);
  // A short buffer: a stop is heard at once and a block rendered ahead is small.
  sink_->setBufferSize(format.bytesForDuration(200'000));
  connect(sink_, &QAudioSink::stateChanged, this, &AudioSinkOutput::StateChanged);
  source_ = source;
  drained_ = false;
  sink_->start(source);
  if (sink_->error() != QAudio::NoError) {
    reason = QStringLiteral("Устройство вывода звука «%1» не открылось.").arg(device.description());
    Stop();
    return false;
  }
  return true;
}

void AudioSinkOutput::StateChanged() {
  if (!sink_ || drained_) return;
  const QAudio::State state = sink_->state();
  // Idle is also an underrun in the middle of a song; only at the source's end
  // is it the end. A device that fails mid-song ends the song too, or the
  // player would wait for an end that never comes.
  const bool ended = state == QAudio::IdleState && source_ && source_->atEnd();
  const bool failed = state == QAudio::StoppedState && sink_->error() != QAudio::NoError;
  if (ended || failed) {
    drained_ = true;
    emit Drained();
  }
}

void AudioSinkOutput::Suspend() {
  if (sink_) sink_->suspend();
}

void AudioSinkOutput::Resume() {
  if (sink_) sink_->resume();
}

void AudioSinkOutput::Stop() {
  if (!sink_) return;
  QAudioSink* sink = std::exchange(sink_, nullptr);
  source_ = nullptr;
  disconnect(sink, nullptr, this, nullptr);
  sink->stop();
  // Stop may be called from the sink's own stateChanged.
  sink->deleteLater();
}

qint64 AudioSinkOutput::PlayedUs() const { return sink_ ? sink_->processedUSecs() : 0; }

// --- memory ---------------------------------------------------------------------

MemoryAudioOutput::MemoryAudioOutput(int blockFrames) : blockFrames_(blockFrames) {
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &MemoryAudioOutput::Take);
}

bool MemoryAudioOutput::Start(QIODevice* source, const QAudioFormat& format, QString&) {
  Stop();
  source_ = source;
  format_ = format;
  pcm_.clear();
  timer_.start();
  return true;
}

void MemoryAudioOutput::Resume() {
  if (source_) timer_.start();
}

void MemoryAudioOutput::Stop() {
  timer_.stop();
  source_ = nullptr;
}

void MemoryAudioOutput::Take() {
  const qint64 want = qint64(blockFrames_) * format_.bytesPerFrame();
  const qsizetype had = pcm_.size();
  pcm_.resize(had + want);
  const qint64 got = source_->read(pcm_.data() + had, want);
  pcm_.resize(had + std::max<qint64>(got, 0));
  if (got <= 0 && source_->atEnd()) {
    timer_.stop();
    emit Drained();
  }
}

qint64 MemoryAudioOutput::PlayedUs() const {
  return format_.isValid() ? format_.durationForBytes(pcm_.size()) : 0;
}

}  // namespace varelkon

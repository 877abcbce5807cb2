/*
 * Joins a PCM stream from OpenSoundPlayerStream to an AudioOutput. Open builds the stream and
 * checks the output; Play starts the output with the stream as its source, or resumes it; Stop
 * suspends it; Rewind discards the output and rewinds the stream. started_, playing_ and ended_
 * track which of these applies, and the output's Drained becomes Finished.
 */
#include "sound/SoundPlayer.h"

#include <QFileInfo>

#include "sound/AudioOutput.h"
#include "sound/SoundPlayerStream.h"

namespace varelkon {

SoundPlayer::SoundPlayer(QObject* parent)
    : SoundPlayer(std::make_unique<AudioSinkOutput>(), parent) {}

SoundPlayer::SoundPlayer(std::unique_ptr<AudioOutput> output, QObject* parent)
    : QObject(parent), output_(std::move(output)) {
  // Drained arrives through the output's thread, via its event loop.
  connect(output_.get(), &AudioOutput::Drained, this, &SoundPlayer::Drained);
}

SoundPlayer::~SoundPlayer() { Close(); }

QString SoundPlayer::SoundFontPath() {
  // Debian's alternative names whichever General MIDI SoundFont the system
  // prefers; the packages' own files in case it is not set up.
  for (const char* path :
       {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2"}) {
    const QFileInfo file(QString::fromLatin1(path));
    // The first readable file in the list wins; its canonical path resolves a symlink set up as an
    // alternative.
    if (file.isFile() && file.isReadable()) return file.canonicalFilePath();
  }
  return {};
}

void SoundPlayer::SetFileName(const QString& path) {
  Close();
  fileName_ = path;
}

bool SoundPlayer::Open() {
  Close();
  error_.clear();
  // The file first: a damaged file is worth telling about even without sound.
  std::unique_ptr<SoundPlayerStream> stream =
      OpenSoundPlayerStream(fileName_, SoundFontPath(), error_);
  if (!stream) return false;
  const QString unavailable = output_->Unavailable();
  if (!unavailable.isEmpty()) {
    error_ = unavailable;
    return false;
  }
  stream_ = std::move(stream);
  return true;
}

void SoundPlayer::Close() {
  output_->Stop();
  stream_.reset();
  // The output was stopped above, so no Drained from it can arrive.
  started_ = playing_ = ended_ = false;
}

bool SoundPlayer::Play() {
  if (!stream_) {
    error_ = QStringLiteral("Музыка не открыта.");
    return false;
  }
  if (playing_) return true;
  // After the end the music starts over from the beginning, as Rewind leaves started_ false.
  if (ended_) Rewind();
  if (started_) {
    output_->Resume();
  } else {
    error_.clear();
    // The stream, not the player, is the output's source, and it must outlive the output's Stop,
    // which Close and Rewind call before the stream is reset.
    if (!output_->Start(stream_.get(), stream_->Format(), error_)) return false;
    started_ = true;
  }
  playing_ = true;
  return true;
}

void SoundPlayer::Stop() {
  if (!playing_) return;
  // Suspending keeps the output's place, so Resume neither loses nor repeats a sample.
  output_->Suspend();
  playing_ = false;
}

void SoundPlayer::Rewind() {
  output_->Stop();
  started_ = playing_ = ended_ = false;
  if (stream_) stream_->Rewind();
}

qint64 SoundPlayer::Length() const { return stream_ ? stream_->LengthMs() : 0; }

qint64 SoundPlayer::Position() const {
  if (!stream_) return 0;
  // After the end the position is the full length, so a progress bar stays full.
  if (ended_) return Length();
  if (!started_) return 0;
  // A MIDI file's last notes ring a little past its last event.
  return std::min(output_->PlayedUs() / 1000, Length());
}

void SoundPlayer::Drained() {
  // Ignores a Drained that arrives after a Close or Rewind.
  if (!started_) return;
  output_->Stop();
  started_ = playing_ = false;
  ended_ = true;
  emit Finished();
}

}  // namespace varelkon

/*
 * Turns a MIDI or sound file into 16-bit interleaved PCM that can be read as a QIODevice.
 * SoundPlayerStream::readData asks a subclass's Render for blocks of kBlockFrames frames and
 * copies bytes out of them; a render that returns zero frames marks the end. MidiStream keeps the
 * file in memory and renders it through FluidSynth at 44100 Hz stereo, stopping at the length
 * MidiLengthMs computes. SndFileStream reads any file libsndfile opens and keeps at most two
 * channels. OpenSoundPlayerStream chooses MIDI by its magic bytes or suffix; for anything else it
 * checks a WAV for a cut-off data chunk before opening it with libsndfile.
 */
#include "sound/SoundPlayerStream.h"

#include <fluidsynth.h>
#include <sndfile.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace varelkon {

// --- the common block buffer ----------------------------------------------------

bool SoundPlayerStream::atEnd() const { return ended_ && blockRead_ == block_.size(); }

// For example, with 100 unread bytes in the block and stereo Int16 frames (4 bytes each), the
// answer is 100 + 4 * kBlockFrames until the end, and only 100 after it.
qint64 SoundPlayerStream::bytesAvailable() const {
  // Some outputs read only what is said to be there: a block more can always
  // be rendered until the end.
  return (block_.size() - blockRead_) + (ended_ ? 0 : kBlockFrames * format_.bytesPerFrame());
}

// The unread rest of the current block is discarded, so after a rewind nothing from the old
// position is played.
void SoundPlayerStream::Restart() {
  block_.clear();
  blockRead_ = 0;
  ended_ = false;
}

// Loops until maxSize bytes are copied, rendering a new block whenever the current one has been
// read. Fewer bytes come back only at the end, and once ended and read, the return is 0.
qint64 SoundPlayerStream::readData(char* data, qint64 maxSize) {
  const int frameBytes = format_.bytesPerFrame();
  qint64 done = 0;
  while (done < maxSize) {
    if (blockRead_ == block_.size()) {
      if (ended_) break;
      // The block is grown to a full block before Render and shrunk to what it gave, so a short
      // render is still played and the next read asks for a full block again.
      block_.resize(kBlockFrames * frameBytes);
      const qint64 frames = Render(reinterpret_cast<qint16*>(block_.data()), kBlockFrames);
      block_.resize(frames * frameBytes);
      blockRead_ = 0;
      // Zero frames is the only end signal; from here atEnd becomes true once the bytes already
      // copied have been read.
      if (frames == 0) {
        ended_ = true;
        break;
      }
    }
    // n counts bytes, not frames, so a frame may be split between two reads; blockRead_ keeps the
    // byte offset into the block.
    const qint64 n = std::min<qint64>(maxSize - done, block_.size() - blockRead_);
    std::memcpy(data + done, block_.constData() + blockRead_, n);
    done += n;
    blockRead_ += n;
  }
  return done;
}

namespace {

// Both streams produce interleaved signed 16-bit samples: stereo for MIDI, and the file's own rate
// with at most two channels for sound files.
QAudioFormat Int16Format(int rate, int channels) {
  QAudioFormat format;
  format.setSampleRate(rate);
  format.setChannelCount(channels);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

// --- MIDI -------------------------------------------------------------------------

quint32 Be(const QByteArray& b, qsizetype at, int bytes) {
  // Reads `bytes` bytes as a big-endian number starting at `at`; for example, 0x01 0xE0 gives 480.
  // The caller checks the bounds.
  quint32 v = 0;
  for (int k = 0; k < bytes; ++k) v = (v << 8) | quint8(b[at + k]);
  return v;
}

class MidiStream final : public SoundPlayerStream {
 public:
  // The length comes from MidiLengthMs before any synthesizer exists.
  MidiStream(QByteArray bytes, qint64 lengthMs) : bytes_(std::move(bytes)) {
    lengthMs_ = lengthMs;
    format_ = Int16Format(kRate, 2);
  }

  // Released in the reverse order of creation: player, then synth, then settings.
  ~MidiStream() override {
    if (player_) {
      fluid_player_stop(player_);
      delete_fluid_player(player_);
    }
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
  }

  bool Load(const QString& soundFont, QString& reason) {
    // Logging functions are global to FluidSynth, so they are silenced once per process.
    static std::once_flag quiet;
    // FluidSynth tells every SoundFont it loads on standard output.
    std::call_once(quiet, [] {
      // A null function turns those levels off.
      fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
      fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.sample-rate", kRate);
    // The MIDI file is timed by the samples rendered, not by the clock: the
    // output may pull faster or slower than real time.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    // Only the instruments a song uses are read: three players at once do
    // not each hold a whole General MIDI SoundFont.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    // A single core means FluidSynth starts no extra rendering threads; every render happens in
    // the caller's read.
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    synth_ = new_fluid_synth(settings_);
    if (!synth_) {
      reason = QStringLiteral("Синтезатор MIDI не запустился.");
      return false;
    }
    // The synthesizer is checked before the SoundFont, so a missing SoundFont is reported only
    // after the synthesizer has started.
    if (soundFont.isEmpty()) {
      reason = QStringLiteral(
          "Не найден SoundFont General MIDI (пакет fluid-soundfont-gm или timgm6mb-soundfont): "
          "MIDI-файл не может звучать.");
      return false;
    }
    // The final 1 asks FluidSynth to reset the presets so the new SoundFont's instruments apply to
    // the channels.
    if (fluid_synth_sfload(synth_, QFile::encodeName(soundFont).constData(), 1) == FLUID_FAILED) {
      reason = QStringLiteral("Не удаётся загрузить SoundFont %1.").arg(soundFont);
      return false;
    }
    if (!StartPlayer()) {
      reason = QStringLiteral("Синтезатор MIDI не принял файл.");
      return false;
    }
    // Unbuffered, so the stream's own block is the only buffer, and Restart discards everything
    // not yet handed out.
    return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }

  // Starting a new player replays the file from its first event.
  void Rewind() override {
    Restart();
    StartPlayer();
  }

 protected:
  qint64 Render(qint16* out, qint64 frames) override {
    if (!player_) return 0;
    // FluidSynth's player says it is done only seconds after the last event,
    // so the end is where the file's own timing puts it.
    const bool done = renderedFrames_ >= lengthMs_ * kRate / 1000 ||
                      fluid_player_get_status(player_) == FLUID_PLAYER_DONE;
    // The last notes are let ring out rather than cut with a click, briefly.
    if (done && tailFrames_ >= kRate / 2) return 0;
    // Writes both channels into the same buffer, left at offset 0 and right at offset 1, each with
    // a stride of 2; for example, 4096 frames fill 8192 samples.
    fluid_synth_write_s16(synth_, int(frames), out, 0, 2, out, 1, 2);
    renderedFrames_ += frames;
    // Past the end, blocks are counted into the tail. A whole block in which every sample is below
    // 8 in magnitude ends the stream at once; otherwise the tail runs for at most kRate / 2 =
    // 22050 frames, half a second.
    if (done) {
      tailFrames_ += frames;
      const bool silent =
          std::all_of(out, out + frames * 2, [](qint16 s) { return std::abs(s) < 8; });
      // The silent block is not returned, so returning 0 both drops it and marks the end.
      if (silent) return 0;
    }
    return frames;
  }

 private:
  static constexpr int kRate = 44100;

  // Used by Load and by every Rewind; a failure leaves player_ null, so Render then returns 0 and
  // the stream ends at once.
  bool StartPlayer() {
    if (player_) {
      fluid_player_stop(player_);
      delete_fluid_player(player_);
      player_ = nullptr;
    }
    // Notes still sounding from before a rewind must not carry over.
    fluid_synth_system_reset(synth_);
    // Both counters measure from the file's start, so the length check in Render applies again
    // after a rewind.
    tailFrames_ = renderedFrames_ = 0;
    player_ = new_fluid_player(synth_);
    if (!player_) return false;
    if (fluid_player_add_mem(player_, bytes_.constData(), size_t(bytes_.size())) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK) {
      delete_fluid_player(player_);
      player_ = nullptr;
      return false;
    }
    return true;
  }

  // Kept for the stream's life because every rewind loads it into a new player.
  QByteArray bytes_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
  // Compared with lengthMs_ * kRate / 1000; for example, 3000 ms is 132300 frames.
  qint64 renderedFrames_ = 0;
  qint64 tailFrames_ = 0;
};

// --- sound files ----------------------------------------------------------------

// libsndfile plays a WAV whose data was cut short as far as it goes; a file
// that lost its end is damaged, and the song would stop early without a word.
bool WavCutShort(QFile& file) {
  // Only the RIFF header and the chunk headers are read; a file that is not RIFF/WAVE returns
  // false and is left to libsndfile.
  const qint64 size = file.size();
  file.seek(0);
  const QByteArray head = file.read(12);
  if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return false;
  qint64 at = 12;
  while (at + 8 <= size) {
    file.seek(at);
    const QByteArray chunk = file.read(8);
    // A chunk header that cannot be read in full counts as a cut file.
    if (chunk.size() < 8) return true;
    quint32 length = 0;
    // Chunk lengths are little-endian; for example, bytes 10 00 00 00 give 16.
    for (int k = 7; k >= 4; --k) length = (length << 8) | quint8(chunk[k]);
    if (chunk.startsWith("data")) {
      // Writers that stream leave the length unknown.
      if (length == 0 || length == 0xFFFFFFFFu) return false;
      // A cut file is one whose data chunk claims more than remains. For example, with a 1000-byte
      // file and data at 36 claiming 1000 bytes, 36 + 8 + 1000 = 1044 > 1000.
      return at + 8 + qint64(length) > size;
    }
    // Chunks are padded to an even length; for example, a 17-byte chunk moves the next header on
    // by 8 + 17 + 1 = 26 bytes.
    at += 8 + qint64(length) + (length & 1);
  }
  // No data chunk was found, so libsndfile is left to judge the file.
  return false;
}

class SndFileStream final : public SoundPlayerStream {
 public:
  ~SndFileStream() override {
    if (file_) sf_close(file_);
  }

  bool Load(const QString& path, QString& reason) {
    SF_INFO info{};
    file_ = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file_) {
      // sf_strerror with a null handle gives the error of the last failed sf_open.
      reason = QStringLiteral("Файл %1 не является звуковым файлом или повреждён (%2).")
                   .arg(path, QString::fromUtf8(sf_strerror(nullptr)));
      return false;
    }
    if (info.frames <= 0 || info.samplerate <= 0 || info.channels <= 0) {
      reason = QStringLiteral("В файле %1 нет звука.").arg(path);
      return false;
    }
    channels_ = info.channels;
    format_ = Int16Format(info.samplerate, std::min(channels_, 2));
    // Whole milliseconds, rounded down; for example, 441000 frames at 44100 Hz give 10000 ms.
    lengthMs_ = info.frames * 1000 / info.samplerate;
    return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }

  void Rewind() override {
    Restart();
    sf_seek(file_, 0, SEEK_SET);
  }

 protected:
  qint64 Render(qint16* out, qint64 frames) override {
    // Mono or stereo is read straight into `out`; sf_readf_short converts any sample format to 16
    // bits.
    if (channels_ <= 2) return sf_readf_short(file_, out, frames);
    // More channels than stereo: the first two, the front left and right.
    scratch_.resize(size_t(frames * channels_));
    const sf_count_t got = sf_readf_short(file_, scratch_.data(), frames);
    for (sf_count_t f = 0; f < got; ++f) {
      // For example, with 6 channels, frame f starts at f * 6, and only its samples 0 and 1 are
      // kept.
      out[2 * f] = scratch_[size_t(f * channels_)];
      out[2 * f + 1] = scratch_[size_t(f * channels_ + 1)];
    }
    return got;
  }

 private:
  SNDFILE* file_ = nullptr;
  int channels_ = 0;
  std::vector<short> scratch_;
};

}  // namespace

// Walks every track, collecting each tempo event and the latest tick any event reaches, then
// converts that tick to milliseconds. Returns -1 with a short reason when the data is malformed.
qint64 MidiLengthMs(const QByteArray& b, QString& reason) {
  const qsizetype size = b.size();
  if (size < 14 || !b.startsWith("MThd")) {
    reason = QStringLiteral("нет заголовка MIDI");
    return -1;
  }
  const quint32 headerLength = Be(b, 4, 4);
  const int tracks = int(Be(b, 10, 2));
  const quint32 division = Be(b, 12, 2);
  if (headerLength < 6 || division == 0) {
    reason = QStringLiteral("испорчен заголовок");
    return -1;
  }
  if (tracks == 0) {
    reason = QStringLiteral("в нём нет дорожек");
    return -1;
  }
  std::multimap<qint64, quint32> tempos;  // tick -> microseconds a quarter note
  qint64 lastTick = 0;
  // Track chunks start after the header, which may be longer than 6 bytes.
  qsizetype at = 8 + qsizetype(headerLength);
  const QString cut = QStringLiteral("файл обрезан");
  // track advances only on an MTrk chunk, so skipped chunks of other kinds do not count toward the
  // header's track count.
  for (int track = 0; track < tracks;) {
    if (at + 8 > size) {
      reason = cut;
      return -1;
    }
    const qsizetype length = qsizetype(Be(b, at + 4, 4));
    const qsizetype end = at + 8 + length;
    if (end > size) {
      reason = cut;
      return -1;
    }
    if (b.mid(at, 4) != "MTrk") {  // chunks of other kinds are skipped
      at = end;
      continue;
    }
    qsizetype p = at + 8;
    qint64 tick = 0;
    int running = 0;
    // Up to four bytes with 7 bits each, and the high bit set means more follows; for example,
    // 0x81 0x00 gives 128.
    auto number = [&](qint64& value) {  // a variable-length quantity
      value = 0;
      for (int k = 0; k < 4; ++k) {
        if (p >= end) return false;
        const quint8 c = quint8(b[p++]);
        value = (value << 7) | (c & 0x7F);
        if (!(c & 0x80)) return true;
      }
      return false;
    };
    bool endOfTrack = false;
    while (p < end && !endOfTrack) {
      qint64 delta = 0;
      if (!number(delta)) {
        reason = cut;
        return -1;
      }
      tick += delta;
      if (p >= end) {
        reason = cut;
        return -1;
      }
      int status = quint8(b[p]);
      if (status & 0x80) {
        ++p;
      } else if (running) {
        status = running;  // running status: the data byte is the event's first
      } else {
        reason = QStringLiteral("испорчено событие на дорожке %1").arg(track + 1);
        return -1;
      }
      qint64 skip = 0;
      // A meta event's data is skipped; tempo (type 0x51, 3 bytes) is recorded in microseconds per
      // quarter note, and end of track (0x2F) stops this track.
      if (status == 0xFF) {
        if (p >= end) {
          reason = cut;
          return -1;
        }
        const int type = quint8(b[p++]);
        if (!number(skip) || p + skip > end) {
          reason = cut;
          return -1;
        }
        if (type == 0x51 && skip == 3) tempos.emplace(tick, Be(b, p, 3));
        endOfTrack = type == 0x2F;
      } else if (status == 0xF0 || status == 0xF7) {
        if (!number(skip)) {
          reason = cut;
          return -1;
        }
      } else if (status >= 0x80 && status < 0xF0) {
        running = status;
        // Program change and channel pressure carry one data byte, the others two. Under running
        // status p was not advanced, so the skip starts at the first data byte.
        skip = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      } else {
        reason = QStringLiteral("испорчено событие на дорожке %1").arg(track + 1);
        return -1;
      }
      if (p + skip > end) {
        reason = cut;
        return -1;
      }
      p += skip;
      // The length is set by the latest event over all tracks.
      lastTick = std::max(lastTick, tick);
    }
    at = end;
    ++track;
  }

  if (division & 0x8000) {  // SMPTE: frames a second and ticks a frame, no tempo
    // The high byte is the negative frame rate, and 29 stands for 29.97. For example, 0xE728 gives
    // 25 fps × 40 ticks = 1000 ticks a second, so tick 5000 is 5000 ms.
    const int fps = -int(qint8(division >> 8));
    const double perSecond = (fps == 29 ? 29.97 : fps) * (division & 0xFF);
    return perSecond > 0 ? qint64(lastTick * 1000.0 / perSecond + 0.5) : 0;
  }
  double us = 0;
  qint64 tick = 0;
  quint32 tempo = 500'000;  // 120 beats a minute until the file says otherwise
  // The multimap keeps tempo changes in tick order across all tracks. For example, division 480,
  // tempo 500000 and lastTick 1920 give 1920 × 500000 / 480 = 2,000,000 µs, which is 2000 ms.
  for (const auto& [when, value] : tempos) {
    // A change at or after the last tick affects no remaining time.
    if (when >= lastTick) break;
    us += double(when - tick) * tempo / division;
    tick = when;
    tempo = value;
  }
  us += double(lastTick - tick) * tempo / division;
  // Rounded to the nearest millisecond.
  return qint64(us / 1000.0 + 0.5);
}

std::unique_ptr<SoundPlayerStream> OpenSoundPlayerStream(const QString& path,
                                                         const QString& soundFont,
                                                         QString& reason) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) {
    reason = QStringLiteral("Файл %1 не найден.").arg(path);
    return nullptr;
  }
  QFile file(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
    reason = QStringLiteral("Не удаётся открыть файл %1: %2").arg(path, file.errorString());
    return nullptr;
  }
  static const QStringList kMidiSuffixes = {QStringLiteral("mid"), QStringLiteral("midi"),
                                            QStringLiteral("kar"), QStringLiteral("rmi")};
  // A file with a MIDI suffix but no MThd still goes down the MIDI path, and MidiLengthMs then
  // rejects it.
  const bool midi = file.peek(4) == "MThd" || kMidiSuffixes.contains(info.suffix().toLower());
  if (midi) {
    // Songs' MIDI files are kilobytes; a big one is something else misnamed.
    constexpr qint64 kMaxMidi = 16 << 20;
    const QByteArray bytes = file.size() <= kMaxMidi ? file.readAll() : QByteArray();
    QString why;
    const qint64 length = MidiLengthMs(bytes, why);
    if (length < 0) {
      reason = QStringLiteral("Файл %1 не является MIDI-файлом или повреждён: %2.").arg(path, why);
      return nullptr;
    }
    auto stream = std::make_unique<MidiStream>(bytes, length);
    if (!stream->Load(soundFont, reason)) return nullptr;
    return stream;
  }
  // Reached only for files that are not MIDI.
  if (WavCutShort(file)) {
    reason = QStringLiteral("Звуковой файл %1 обрезан: в нём нет конца записи.").arg(path);
    return nullptr;
  }
  // Closed here, because libsndfile opens the file again by its path.
  file.close();
  auto stream = std::make_unique<SndFileStream>();
  if (!stream->Load(path, reason)) return nullptr;
  return stream;
}

}  // namespace varelkon

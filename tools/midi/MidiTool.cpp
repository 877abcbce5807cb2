// midi_tool: writes the program's own sound files (the metronome click and
// the six guitar tuning notes) as Standard MIDI Files, checks them, and
// measures them once rendered to sound.
//
//   midi_tool generate DIR        writes the seven .mid files into DIR
//   midi_tool check DIR           every file is a well-formed SMF of format 0
//                                 and holds the note it is meant to hold
//   midi_tool listen WAV NAME     measures a rendering of the file NAME (16-bit
//                                 PCM WAV): loudness, sounding length and, for
//                                 the tuning notes, the fundamental; fails when
//                                 they are not what the file is meant to sound
//   midi_tool selftest            the tool's own checks
//
// Only the standard library: the files are tiny and a fresh machine must be
// able to build them with nothing but the compiler.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// 480 ticks a quarter at 120 quarters a minute: one tick is 1/960 s, so
// seconds convert to whole ticks exactly enough for notes of this length.
constexpr int kDivision = 480;
constexpr int kTempoMicroseconds = 500000;
constexpr double kTicksPerSecond = kDivision * 1e6 / kTempoMicroseconds;

struct Sound {
  const char* file;
  int channel;  // 0-based; 9 is the General MIDI percussion channel
  int program;  // General MIDI program, 0-based
  int note;
  int velocity;
  double seconds;      // note on to note off
  double tailSeconds;  // note off to end of track, room for the release
};

// Strings 1..6 in the guitar's standard tuning; the file names follow the
// German note names the program uses (h is B). Program 25 is the steel-string
// acoustic guitar, the instrument the notes are tuned by. The click is the
// General MIDI high wood block, short so that it never blurs into the next beat.
constexpr Sound kSounds[] = {
    {"metronome.mid", 9, 0, 76, 110, 0.10, 0.05}, {"tuning_e.mid", 0, 25, 64, 100, 4.0, 0.0},
    {"tuning_h.mid", 0, 25, 59, 100, 4.0, 0.0},   {"tuning_g.mid", 0, 25, 55, 100, 4.0, 0.0},
    {"tuning_d.mid", 0, 25, 50, 100, 4.0, 0.0},   {"tuning_a.mid", 0, 25, 45, 100, 4.0, 0.0},
    {"tuning.mid", 0, 25, 40, 100, 4.0, 0.0},
};

const Sound* FindSound(const std::string& name) {
  for (const Sound& s : kSounds)
    if (name == s.file) return &s;
  return nullptr;
}

double NoteHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// --- writing -------------------------------------------------------------------

void PutVlq(Bytes& out, std::uint32_t v) {
  if (v > 0x0FFFFFFF) throw std::invalid_argument("variable-length quantity too large");
  std::uint8_t groups[4];
  int n = 0;
  do {
    groups[n++] = v & 0x7F;
    v >>= 7;
  } while (v != 0);
  while (n > 1) out.push_back(groups[--n] | 0x80);
  out.push_back(groups[0]);
}

void PutBe(Bytes& out, std::uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back((v >> (8 * i)) & 0xFF);
}

Bytes MakeSmf(const Sound& s) {
  const auto ticks = [](double seconds) {
    return static_cast<std::uint32_t>(std::lround(seconds * kTicksPerSecond));
  };
  Bytes track;
  PutVlq(track, 0);
  track.insert(track.end(), {0xFF, 0x51, 0x03});
  PutBe(track, kTempoMicroseconds, 3);
  PutVlq(track, 0);
  track.push_back(0xC0 | s.channel);
  track.push_back(s.program);
  PutVlq(track, 0);
  track.insert(track.end(),
               {std::uint8_t(0x90 | s.channel), std::uint8_t(s.note), std::uint8_t(s.velocity)});
  PutVlq(track, ticks(s.seconds));
  // A real note-off (not note-on with velocity 0) so no reader can mistake it.
  track.insert(track.end(), {std::uint8_t(0x80 | s.channel), std::uint8_t(s.note), 64});
  PutVlq(track, ticks(s.tailSeconds));
  track.insert(track.end(), {0xFF, 0x2F, 0x00});

  Bytes smf = {'M', 'T', 'h', 'd'};
  PutBe(smf, 6, 4);
  PutBe(smf, 0, 2);  // format 0
  PutBe(smf, 1, 2);  // one track
  PutBe(smf, kDivision, 2);
  smf.insert(smf.end(), {'M', 'T', 'r', 'k'});
  PutBe(smf, static_cast<std::uint32_t>(track.size()), 4);
  smf.insert(smf.end(), track.begin(), track.end());
  return smf;
}

// --- reading -------------------------------------------------------------------

struct Note {
  int channel = 0, note = 0, velocity = 0;
  double on = 0, off = 0;  // seconds
};

struct Parsed {
  int division = 0;
  int tempoEvents = 0;
  int program[16];
  std::vector<Note> notes;
  double end = 0;  // seconds at end of track
  Parsed() { std::fill(std::begin(program), std::end(program), -1); }
};

class Reader {
 public:
  Reader(const Bytes& b, std::size_t from, std::size_t to) : b_(b), pos_(from), end_(to) {}
  bool AtEnd() const { return pos_ >= end_; }
  std::uint8_t Byte() {
    if (pos_ >= end_) throw std::runtime_error("event runs past the end of its chunk");
    return b_[pos_++];
  }
  std::uint8_t Peek() const {
    if (pos_ >= end_) throw std::runtime_error("event runs past the end of its chunk");
    return b_[pos_];
  }
  std::uint32_t Vlq() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t c = Byte();
      v = (v << 7) | (c & 0x7F);
      if (!(c & 0x80)) return v;
    }
    throw std::runtime_error("variable-length quantity longer than 4 bytes");
  }
  void Skip(std::uint32_t n) {
    if (n > end_ - pos_) throw std::runtime_error("event data runs past the end of its chunk");
    pos_ += n;
  }
  std::size_t Pos() const { return pos_; }

 private:
  const Bytes& b_;
  std::size_t pos_, end_;
};

std::uint32_t Be(const Bytes& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + i];
  return v;
}

// Demands what a player needs to read the file the same way everywhere: one
// header and one track chunk whose lengths add up to the file exactly, events
// that end where the track ends, end of track as the last event, and every
// note that sounds switched off again.
Parsed ParseSmf(const Bytes& b) {
  if (b.size() < 14 || !std::equal(b.begin(), b.begin() + 4, "MThd"))
    throw std::runtime_error("no MThd header chunk");
  if (Be(b, 4, 4) != 6) throw std::runtime_error("header chunk length is not 6");
  if (Be(b, 8, 2) != 0) throw std::runtime_error("not format 0");
  if (Be(b, 10, 2) != 1) throw std::runtime_error("format 0 must have exactly one track");
  Parsed p;
  p.division = static_cast<int>(Be(b, 12, 2));
  if (p.division == 0 || (p.division & 0x8000))
    throw std::runtime_error("division must be a positive ticks-per-quarter count");
  if (b.size() < 22 || !std::equal(b.begin() + 14, b.begin() + 18, "MTrk"))
    throw std::runtime_error("no MTrk chunk after the header");
  const std::uint32_t length = Be(b, 18, 4);
  if (b.size() != 22 + std::size_t(length))
    throw std::runtime_error("track chunk length " + std::to_string(length) +
                             " does not reach exactly to the end of the file (" +
                             std::to_string(b.size() - 22) + " bytes follow)");

  Reader r(b, 22, b.size());
  double seconds = 0;
  double secondsPerTick = 0.5 / p.division;  // 120 a minute until a tempo event
  int running = 0;
  bool ended = false;
  std::vector<Note> open;
  while (!r.AtEnd()) {
    if (ended) throw std::runtime_error("events after end of track");
    seconds += r.Vlq() * secondsPerTick;
    int status = r.Peek();
    if (status & 0x80) {
      r.Byte();
    } else {
      if (!running) throw std::runtime_error("data byte without a running status");
      status = running;
    }
    if (status == 0xFF) {
      running = 0;
      const int type = r.Byte();
      const std::uint32_t len = r.Vlq();
      if (type == 0x51) {
        if (len != 3) throw std::runtime_error("tempo event length is not 3");
        const std::uint32_t us = (r.Byte() << 16) | (r.Byte() << 8) | r.Byte();
        if (us == 0) throw std::runtime_error("tempo of zero");
        secondsPerTick = us / 1e6 / p.division;
        ++p.tempoEvents;
      } else if (type == 0x2F) {
        if (len != 0) throw std::runtime_error("end of track event has data");
        ended = true;
      } else {
        r.Skip(len);
      }
    } else if (status == 0xF0 || status == 0xF7) {
      running = 0;
      r.Skip(r.Vlq());
    } else if (status >= 0xF0) {
      throw std::runtime_error("system message in a file");
    } else {
      running = status;
      const int kind = status & 0xF0, ch = status & 0x0F;
      const int d1 = r.Byte();
      const int d2 = (kind == 0xC0 || kind == 0xD0) ? 0 : r.Byte();
      if (d1 > 127 || d2 > 127) throw std::runtime_error("data byte above 127");
      if (kind == 0xC0) p.program[ch] = d1;
      if (kind == 0x90 && d2 > 0) {
        open.push_back({ch, d1, d2, seconds, 0});
      } else if (kind == 0x80 || kind == 0x90) {
        auto it = std::find_if(open.begin(), open.end(),
                               [&](const Note& n) { return n.channel == ch && n.note == d1; });
        if (it == open.end()) throw std::runtime_error("note off without a note on");
        it->off = seconds;
        p.notes.push_back(*it);
        open.erase(it);
      }
    }
  }
  if (!ended) throw std::runtime_error("no end of track event");
  if (!open.empty()) throw std::runtime_error("a note is never switched off");
  p.end = seconds;
  return p;
}

// The file holds just the sound it is named for: right note, voice, channel and
// length, one tempo event, and nothing sounding that could be heard as a chord.
std::string CheckContents(const Parsed& p, const Sound& s) {
  std::ostringstream why;
  if (p.tempoEvents != 1) why << "expected one tempo event, found " << p.tempoEvents << "; ";
  if (p.notes.size() != 1) {
    why << "expected one note, found " << p.notes.size();
    return why.str();
  }
  const Note& n = p.notes[0];
  if (n.channel != s.channel)
    why << "channel " << n.channel + 1 << " instead of " << s.channel + 1 << "; ";
  if (n.note != s.note) why << "note " << n.note << " instead of " << s.note << "; ";
  if (p.program[s.channel] != s.program)
    why << "program " << p.program[s.channel] << " instead of " << s.program << "; ";
  if (std::abs(n.off - n.on - s.seconds) > 0.01)
    why << "note lasts " << n.off - n.on << " s instead of " << s.seconds << " s; ";
  if (p.end > s.seconds + s.tailSeconds + 0.01) why << "track runs on to " << p.end << " s; ";
  return why.str();
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// --- listening -----------------------------------------------------------------

struct Audio {
  int rate = 0;
  std::vector<double> samples;  // channels mixed down, -1..1
};

Audio ParseWav(const Bytes& b) {
  if (b.size() < 12 || !std::equal(b.begin(), b.begin() + 4, "RIFF") ||
      !std::equal(b.begin() + 8, b.begin() + 12, "WAVE"))
    throw std::runtime_error("not a RIFF WAVE file");
  const auto le = [&](std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
  };
  Audio a;
  int channels = 0, bits = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t len = le(at + 4, 4);
    const std::size_t body = at + 8, avail = std::min<std::size_t>(len, b.size() - body);
    if (std::equal(b.begin() + at, b.begin() + at + 4, "fmt ") && avail >= 16) {
      const std::uint32_t format = le(body, 2);
      channels = static_cast<int>(le(body + 2, 2));
      a.rate = static_cast<int>(le(body + 4, 4));
      bits = static_cast<int>(le(body + 14, 2));
      if (format != 1 && format != 0xFFFE) throw std::runtime_error("WAV is not PCM");
    } else if (std::equal(b.begin() + at, b.begin() + at + 4, "data")) {
      if (bits != 16 || channels < 1 || a.rate <= 0)
        throw std::runtime_error("WAV must be 16-bit PCM with its format before the data");
      const std::size_t frames = avail / (2 * channels);
      a.samples.resize(frames);
      for (std::size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
          sum += static_cast<std::int16_t>(le(body + 2 * (f * channels + c), 2)) / 32768.0;
        a.samples[f] = sum / channels;
      }
      return a;
    }
    at = body + len + (len & 1);
  }
  throw std::runtime_error("WAV has no data chunk");
}

// Sounding stretch: from the first to the last 10 ms frame within 40 dB of
// the loudest one, which is what a listener hears of a note.
struct Envelope {
  double peakRms = 0, onset = 0, sounding = 0;
};

Envelope Measure(const Audio& a) {
  const std::size_t frame = std::max(1, a.rate / 100);
  std::vector<double> rms;
  for (std::size_t i = 0; i + frame <= a.samples.size(); i += frame) {
    double e = 0;
    for (std::size_t j = i; j < i + frame; ++j) e += a.samples[j] * a.samples[j];
    rms.push_back(std::sqrt(e / frame));
  }
  Envelope env;
  if (rms.empty()) return env;
  env.peakRms = *std::max_element(rms.begin(), rms.end());
  const double floor = env.peakRms * 0.01;
  std::size_t first = rms.size(), last = 0;
  for (std::size_t i = 0; i < rms.size(); ++i)
    if (rms[i] > floor) {
      first = std::min(first, i);
      last = i;
    }
  if (first == rms.size()) return env;
  env.onset = double(first * frame) / a.rate;
  env.sounding = double((last + 1 - first) * frame) / a.rate;
  return env;
}

// YIN (de Cheveigné and Kawahara): the cumulative mean normalised difference
// picks the period itself rather than a multiple of it, which plain
// autocorrelation and the strongest spectral peak both get wrong on a guitar,
// whose second and third harmonics are often louder than the fundamental.
std::optional<double> YinHz(const std::vector<double>& x, std::size_t from, int rate) {
  const int window = 4096;
  const int minLag = rate / 1000, maxLag = rate / 50;  // 50 .. 1000 Hz
  if (from + window + maxLag + 2 > x.size()) return std::nullopt;
  std::vector<double> d(maxLag + 2, 0.0);
  for (int tau = 1; tau <= maxLag + 1; ++tau) {
    double sum = 0;
    for (int j = 0; j < window; ++j) {
      const double diff = x[from + j] - x[from + j + tau];
      sum += diff * diff;
    }
    d[tau] = sum;
  }
  std::vector<double> cmnd(maxLag + 2, 1.0);
  double running = 0;
  for (int tau = 1; tau <= maxLag + 1; ++tau) {
    running += d[tau];
    cmnd[tau] = running > 0 ? d[tau] * tau / running : 1.0;
  }
  int best = -1;
  for (int tau = minLag; tau <= maxLag; ++tau)
    if (cmnd[tau] < 0.15) {
      while (tau + 1 <= maxLag && cmnd[tau + 1] < cmnd[tau]) ++tau;
      best = tau;
      break;
    }
  if (best < 0) return std::nullopt;  // no clear period: noise or silence
  const double a = cmnd[best - 1], b = cmnd[best], c = cmnd[best + 1];
  const double denom = a - 2 * b + c;
  const double shift = denom != 0 ? 0.5 * (a - c) / denom : 0.0;
  return rate / (best + std::clamp(shift, -0.5, 0.5));
}

void Fft(std::vector<std::complex<double>>& v) {
  const std::size_t n = v.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(v[i], v[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const auto w = std::polar(1.0, -2 * std::numbers::pi / double(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
        const auto u = v[i + k], t = v[i + k + len / 2] * wk;
        v[i + k] = u + t;
        v[i + k + len / 2] = u - t;
      }
    }
  }
}

struct Spectrum {
  std::vector<double> mag;
  double binHz = 1;
};

// Hann-windowed magnitudes over about 0.75 s from `from`, fine enough (1.3 Hz
// a bin) to tell the low E's harmonics apart.
Spectrum SpectrumAt(const Audio& a, std::size_t from) {
  const std::size_t n = 32768;
  std::vector<std::complex<double>> v(n);
  for (std::size_t i = 0; i < n && from + i < a.samples.size(); ++i)
    v[i] = a.samples[from + i] * 0.5 * (1 - std::cos(2 * std::numbers::pi * double(i) / (n - 1)));
  Fft(v);
  Spectrum s;
  s.binHz = double(a.rate) / n;
  for (std::size_t k = 0; k < n / 2; ++k) s.mag.push_back(std::abs(v[k]));
  return s;
}

// The strongest peak between 50 Hz and 4 kHz.
double StrongestPeakHz(const Spectrum& s) {
  const std::size_t lo = std::size_t(50 / s.binHz);
  const std::size_t hi = std::min(s.mag.size() - 2, std::size_t(4000 / s.binHz));
  std::size_t best = lo;
  for (std::size_t k = lo; k <= hi; ++k)
    if (s.mag[k] > s.mag[best]) best = k;
  const double a0 = s.mag[best - 1], b0 = s.mag[best], c0 = s.mag[best + 1];
  const double denom = a0 - 2 * b0 + c0;
  return (best + (denom != 0 ? 0.5 * (a0 - c0) / denom : 0.0)) * s.binHz;
}

// The loudest bin within 1.5 % (a quarter tone) of hz.
double LevelNear(const Spectrum& s, double hz) {
  const std::size_t lo = std::size_t(hz * 0.985 / s.binHz),
                    hi = std::size_t(hz * 1.015 / s.binHz) + 1;
  double best = 0;
  for (std::size_t k = lo; k <= hi && k < s.mag.size(); ++k) best = std::max(best, s.mag[k]);
  return best;
}

// YIN hears a tone whose odd harmonics are weak an octave too high: the low E
// of a steel-string guitar is mostly its second harmonic. If the partials that
// only f/2 (or f/3) would explain below f's fourth harmonic are well above the
// noise, within 30 dB of the strongest peak, the tone is really at f/2 (f/3);
// a true note at f has nothing there.
double LowestExplainingHz(const Spectrum& s, double f) {
  const double strongest = LevelNear(s, StrongestPeakHz(s));
  for (bool lowered = true; lowered;) {
    lowered = false;
    for (int m : {2, 3}) {
      const double sub = f / m;
      if (sub < 50) continue;
      double level = 0;
      // Only up to f's fourth harmonic: higher up a string's partials run
      // sharp and their skirts reach the neighbouring positions.
      for (int k = 1; k < 4 * m; ++k)
        if (k % m != 0) level = std::max(level, LevelNear(s, k * sub));
      if (level > strongest * std::pow(10.0, -30 / 20.0)) {
        f = sub;
        lowered = true;
        break;
      }
    }
  }
  return f;
}

// The median over several moments of the note, so a glitch in the attack or
// the fading end does not decide the answer.
std::optional<double> FundamentalHz(const Audio& a, const Spectrum& s, double onset,
                                    double sounding) {
  std::vector<double> found;
  for (double t = 0.25; t < std::min(2.5, sounding - 0.2); t += 0.25)
    if (auto hz = YinHz(a.samples, std::size_t((onset + t) * a.rate), a.rate)) found.push_back(*hz);
  if (found.size() < 3) return std::nullopt;
  std::nth_element(found.begin(), found.begin() + found.size() / 2, found.end());
  return LowestExplainingHz(s, found[found.size() / 2]);
}

double Cents(double hz, double ref) { return 1200 * std::log2(hz / ref); }

// A tuning note must be in tune within 30 cents (a wrong note is 100 cents
// off) and ring for about its 4 seconds; the click must be short and audible.
int Listen(const Audio& a, const Sound& s) {
  const Envelope env = Measure(a);
  const double peakDb = env.peakRms > 0 ? 20 * std::log10(env.peakRms) : -999;
  std::printf("%s: %.2f s of sound, %.2f s sounding from %.2f s, peak %.1f dBFS RMS", s.file,
              double(a.samples.size()) / a.rate, env.sounding, env.onset, peakDb);
  std::string why;
  if (peakDb < -50) why += "silent; ";
  if (s.channel == 9) {
    if (env.sounding <= 0.01 || env.sounding > 0.5)
      why += "the click should sound for under half a second; ";
  } else {
    // How long a note is heard depends on the soundfont: a plucked string
    // fades by 40 dB in under 3 s in some (TimGM6mb's high E), and rings on for
    // seconds after its note off in others (FluidR3's low E). So this asks only
    // "not cut short, not endless"; the file itself is checked for 4.000 s.
    if (env.sounding < s.seconds - 1.5 || env.sounding > s.seconds + 4)
      why += "the note should sound for about " + std::to_string(int(s.seconds)) + " s; ";
    const double want = NoteHz(s.note);
    const Spectrum spectrum = SpectrumAt(a, std::size_t((env.onset + 0.2) * a.rate));
    const auto f0 = FundamentalHz(a, spectrum, env.onset, env.sounding);
    const double peak = StrongestPeakHz(spectrum);
    const double harmonic = f0 ? std::max(1.0, std::round(peak / *f0)) : 0;
    if (f0)
      std::printf(
          ", fundamental %.1f Hz (want %.1f, %+.0f cents), strongest peak %.1f Hz = %g x f0", *f0,
          want, Cents(*f0, want), peak, harmonic);
    if (!f0)
      why += "no clear pitch; ";
    else if (std::abs(Cents(*f0, want)) > 30)
      why += "fundamental out of tune; ";
    else if (std::abs(Cents(peak, harmonic * *f0)) > 30)
      why += "strongest peak is not a harmonic of the fundamental; ";
  }
  std::printf("\n");
  if (!why.empty()) std::printf("FAIL %s: %s\n", s.file, why.c_str());
  return why.empty() ? 0 : 1;
}

// --- commands ------------------------------------------------------------------

int Generate(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  for (const Sound& s : kSounds) {
    const Bytes smf = MakeSmf(s);
    const auto path = dir / s.file;
    const auto tmp = dir / (std::string(s.file) + ".tmp");
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(smf.data()), std::streamsize(smf.size()));
      if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    // Renamed into place so the program never plays a half-written file.
    std::filesystem::rename(tmp, path);
  }
  return 0;
}

int Check(const std::filesystem::path& dir) {
  int bad = 0;
  for (const Sound& s : kSounds) {
    try {
      const Parsed p = ParseSmf(ReadFile(dir / s.file));
      const std::string why = CheckContents(p, s);
      const Note& n = p.notes.at(0);
      std::printf("%s: ch %d program %d note %d (%.1f Hz) %.3f..%.3f s, end %.3f s%s%s\n", s.file,
                  n.channel + 1, p.program[n.channel], n.note, NoteHz(n.note), n.on, n.off, p.end,
                  why.empty() ? "" : " FAIL: ", why.c_str());
      bad += !why.empty();
    } catch (const std::exception& e) {
      std::printf("%s: FAIL: %s\n", s.file, e.what());
      ++bad;
    }
  }
  return bad ? 1 : 0;
}

int failures = 0;
void Expect(bool ok, const std::string& what) {
  if (!ok) {
    std::printf("FAIL: %s\n", what.c_str());
    ++failures;
  }
}

bool Rejects(const Bytes& b, const std::string& containing) {
  try {
    ParseSmf(b);
  } catch (const std::exception& e) {
    return std::string(e.what()).find(containing) != std::string::npos;
  }
  return false;
}

int SelfTest() {
  // Variable-length quantities, from the examples every SMF description gives.
  const std::pair<std::uint32_t, Bytes> vlqs[] = {{0, {0x00}},
                                                  {0x40, {0x40}},
                                                  {0x7F, {0x7F}},
                                                  {0x80, {0x81, 0x00}},
                                                  {0x2000, {0xC0, 0x00}},
                                                  {0x3FFF, {0xFF, 0x7F}},
                                                  {0x4000, {0x81, 0x80, 0x00}},
                                                  {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
  for (const auto& [v, want] : vlqs) {
    Bytes got;
    PutVlq(got, v);
    Expect(got == want, "VLQ of " + std::to_string(v));
  }

  // Every sound survives a round trip with what it is meant to hold.
  for (const Sound& s : kSounds) {
    const Bytes smf = MakeSmf(s);
    try {
      const std::string why = CheckContents(ParseSmf(smf), s);
      Expect(why.empty(), std::string(s.file) + ": " + why);
    } catch (const std::exception& e) {
      Expect(false, std::string(s.file) + ": " + e.what());
    }
  }
  // Tuning notes are the six open strings, highest first.
  const int strings[] = {64, 59, 55, 50, 45, 40};
  for (int i = 0; i < 6; ++i)
    Expect(kSounds[1 + i].note == strings[i], "string " + std::to_string(i + 1));
  Expect(std::abs(NoteHz(40) - 82.41) < 0.01, "E2 is 82.41 Hz");

  // Damaged files are refused, each for its own reason.
  const Bytes good = MakeSmf(kSounds[1]);
  Bytes b = good;
  b.pop_back();
  Expect(Rejects(b, "does not reach exactly"), "truncated file");
  b = good;
  b.push_back(0);
  Expect(Rejects(b, "does not reach exactly"), "trailing byte");
  b = good;
  b[21] += 1;  // track length one too long
  Expect(Rejects(b, "does not reach exactly"), "track length too long");
  b = good;
  b[7] = 7;
  Expect(Rejects(b, "header chunk length"), "header length");
  b = good;
  b[9] = 1;
  Expect(Rejects(b, "format 0"), "format 1");
  b = good;
  b[0] = 'X';
  Expect(Rejects(b, "MThd"), "header magic");
  b = good;
  b[14] = 'X';
  Expect(Rejects(b, "MTrk"), "track magic");
  b = good;
  b.resize(b.size() - 4);  // drop delta and end of track, mend the length
  b[21] -= 4;
  Expect(Rejects(b, "no end of track"), "missing end of track");
  const std::size_t noteOff = std::find(good.begin() + 22, good.end(), 0x80) - good.begin();
  b = good;
  b[noteOff] = 0x90;  // the note off turned into a second note on
  Expect(Rejects(b, "never switched off"), "note without note off");
  b = good;
  b[noteOff + 1] += 1;  // switches off a note that never sounded
  Expect(Rejects(b, "without a note on"), "note off of another note");

  // A parsed file in running status with note-on velocity 0 as the note off,
  // as other writers produce, reads the same.
  Bytes rs = {'M',  'T',  'h',  'd',  0,   0,   0,    6,    0,    0,   0,    1,
              0x01, 0xE0, 'M',  'T',  'r', 'k', 0,    0,    0,    12,  0x00, 0x90,
              60,   100,  0x83, 0x60, 60,  0,   0x00, 0xFF, 0x2F, 0x00};
  try {
    const Parsed p = ParseSmf(rs);
    Expect(p.notes.size() == 1 && p.notes[0].note == 60 && std::abs(p.notes[0].off - 0.5) < 1e-9,
           "running status note lasting one quarter at 120");
  } catch (const std::exception& e) {
    Expect(false, std::string("running status file: ") + e.what());
  }

  // Pitch, on guitar-like tones fading by 40 dB over 4.6 s.
  const auto tone = [](double f, std::vector<double> amps) {
    Audio a;
    a.rate = 44100;
    a.samples.resize(a.rate * 3);
    for (std::size_t i = 0; i < a.samples.size(); ++i) {
      double v = 0;
      for (std::size_t h = 0; h < amps.size(); ++h)
        v += amps[h] * std::sin(2 * std::numbers::pi * f * double(h + 1) * double(i) / a.rate);
      a.samples[i] = 0.1 * v * std::exp(-double(i) / a.rate);
    }
    return a;
  };
  const auto pitchOf = [](const Audio& a) {
    const Envelope env = Measure(a);
    return FundamentalHz(a, SpectrumAt(a, 0), env.onset, env.sounding);
  };
  // Loudest at its third harmonic: still heard at the fundamental.
  Audio a = tone(110.0, {0.3, 0.7, 1.0, 0.5, 0.3, 0.2});
  auto f0 = pitchOf(a);
  Expect(f0 && std::abs(Cents(*f0, 110.0)) < 5,
         "fundamental of a tone loudest at its third harmonic");
  Expect(std::abs(StrongestPeakHz(SpectrumAt(a, 0)) - 330.0) < 1.0,
         "strongest peak at the third harmonic");
  Expect(Measure(a).sounding > 2.9, "a fading tone sounds through its 3 s");
  // Like the low E: a faint fundamental, the octave loudest, odd partials weak.
  f0 = pitchOf(tone(82.41, {0.05, 1.0, 0.2, 0.25, 0.12, 0.08, 0.05, 0.04}));
  Expect(f0 && std::abs(Cents(*f0, 82.41)) < 5,
         "low E with a weak fundamental is not heard an octave up");
  // The same even partials alone are the E an octave up, and must stay there.
  f0 = pitchOf(tone(164.81, {1.0, 0.25, 0.08, 0.04}));
  Expect(f0 && std::abs(Cents(*f0, 164.81)) < 5, "a true E3 is not lowered an octave");
  std::vector<double> noise(a.samples.size());
  std::uint32_t seed = 1;
  for (double& v : noise) v = ((seed = seed * 1664525 + 1013904223) >> 8) / double(1 << 24) - 0.5;
  a.samples = noise;
  Expect(!pitchOf(a), "white noise has no pitch");

  std::printf("%s: %d failures\n", failures ? "FAIL" : "ok", failures);
  return failures ? 1 : 0;
}

int Usage() {
  std::fprintf(stderr, "usage: midi_tool generate DIR | check DIR | listen WAV NAME | selftest\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "generate") return Generate(args[1]);
    if (args.size() == 2 && args[0] == "check") return Check(args[1]);
    if (args.size() == 3 && args[0] == "listen") {
      const Sound* s = FindSound(args[2]);
      if (!s) {
        std::fprintf(stderr, "midi_tool: no sound file named %s\n", args[2].c_str());
        return 2;
      }
      return Listen(ParseWav(ReadFile(args[1])), *s);
    }
    if (args.size() == 1 && args[0] == "selftest") return SelfTest();
    return Usage();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "midi_tool: %s\n", e.what());
    return 1;
  }
}

#include "chords/Fingering.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <tuple>

#include "text/Lines.h"

namespace varelkon {
namespace {

constexpr int kMuted = -1;
constexpr int kMaxFretInFile = 24;
constexpr int kMaxFretGenerated = 15;
constexpr int kShownVariants = 8;      // the chord window's variant buttons
constexpr int kDictionaryWanted = 4;   // fill up to this many when the guitar allows
constexpr int kDictionaryMost = 6;     // and never write more than this
constexpr int kWorstSearchScore = 30;  // see SearchScore
constexpr int kWorstScoreOutsideBook = 40;
constexpr std::array<int, 6> kOpenPitch = {64, 59, 55, 50, 45, 40};  // MIDI, strings 1..6

int PitchClass(int n) { return ((n % 12) + 12) % 12; }

bool Has(ToneSet set, int semitones) { return (set & Tone(PitchClass(semitones))) != 0; }

// Note names in the reports: sharps, and B for B-flat as the songs write it.
std::string ReportNote(int pitch) {
  static constexpr std::array<std::string_view, 12> kNames = {"C",  "C#", "D",  "D#", "E", "F",
                                                              "F#", "G",  "G#", "A",  "B", "H"};
  return std::string(kNames[PitchClass(pitch)]);
}

// What the reports call the chord.
std::string ReportChord(std::string_view name) {
  return name.empty() ? std::string("the chord") : std::string(name);
}

int Position(const Frets& f) {
  int lowest = 0;
  for (int fret : f) {
    if (fret == 0) return 0;
    if (fret > 0 && (lowest == 0 || fret < lowest)) lowest = fret;
  }
  return lowest;
}

int BassString(const Frets& f) {
  int bass = 0;
  int lowest = 1000;
  for (int i = 0; i < 6; ++i) {
    if (f[i] != kMuted && kOpenPitch[i] + f[i] <= lowest) {
      lowest = kOpenPitch[i] + f[i];
      bass = i;
    }
  }
  return bass;
}

// Rules 1 to 6. The reason, with `name` naming the chord, is written only
// when `reason` is given: the search judges many fingerings and wants none.
bool Judge(const ChordNotes& chord, const Frets& f, bool bassRule, std::string_view name,
           std::string* reason) {
  auto fail = [&](auto&& text) {
    if (reason != nullptr) *reason = text();
    return false;
  };

  ToneSet heard = 0;
  int sounding = 0;
  int bassPitch = 1000;
  for (int i = 0; i < 6; ++i) {
    if (f[i] == kMuted) continue;
    if (f[i] < 0 || f[i] > kMaxFretInFile)
      return fail([&] { return "fret " + std::to_string(f[i]) + " out of range"; });
    ++sounding;
    const int pitch = kOpenPitch[i] + f[i];
    const int tone = PitchClass(pitch - chord.root);
    if (!Has(chord.tones, tone)) {
      return fail([&] {
        return "string " + std::to_string(i + 1) + " sounds " + ReportNote(pitch) +
               ", which is not in " + ReportChord(name);
      });
    }
    heard |= Tone(tone);
    bassPitch = std::min(bassPitch, pitch);
  }

  const int leastSounding = chord.power ? 2 : 3;
  if (sounding < leastSounding) {
    return fail([&] {
      return std::to_string(sounding) + " sounding strings, at least " +
             std::to_string(leastSounding) + " needed";
    });
  }
  for (int tone = 0; tone < 12; ++tone) {
    if (Has(chord.essential, tone) && !Has(heard, tone)) {
      return fail([&] {
        return ReportNote(chord.root + tone) + " of " + ReportChord(name) + " does not sound";
      });
    }
  }
  if (bassRule && PitchClass(bassPitch) != chord.bass) {
    return fail([&] {
      return "variant 1 has " + ReportNote(bassPitch) + " in the bass instead of the " +
             (chord.bass == chord.root ? "root " : "bass note ") + ReportNote(chord.bass);
    });
  }

  int thinnest = 0;
  while (f[thinnest] == kMuted) ++thinnest;
  int thickest = 5;
  while (f[thickest] == kMuted) --thickest;
  int between = 0;
  for (int i = thinnest; i <= thickest; ++i) between += f[i] == kMuted ? 1 : 0;
  if (!chord.power && thinnest > 0)
    return fail([] { return "string 1 is muted; only bass strings may be muted"; });
  if (chord.power && between > 0)
    return fail([] { return "a power chord with a muted string between sounding ones"; });
  if (between > 1) {
    return fail([&] {
      return std::to_string(between) + " muted strings between sounding strings, at most 1";
    });
  }

  int lowest = 0;
  int highest = 0;
  for (int fret : f) {
    if (fret > 0) {
      if (lowest == 0 || fret < lowest) lowest = fret;
      highest = std::max(highest, fret);
    }
  }
  if (lowest > 0) {
    const int stretch = highest - lowest;
    if (stretch > 4 || (stretch == 4 && lowest <= 4)) {
      return fail([&] {
        return "stretch from fret " + std::to_string(lowest) + " to fret " +
               std::to_string(highest);
      });
    }
    const int fingers = FingersNeeded(f);
    if (fingers > 4)
      return fail([&] { return std::to_string(fingers) + " fingers needed, at most 4"; });
    if (highest - lowest >= 6) {
      return fail([&] {
        return "the chord window cannot show frets " + std::to_string(lowest) + " to " +
               std::to_string(highest) + " at once";
      });
    }
  }
  return true;
}

// What the generator keeps: every rule with the bass lowest, frets 0..15.
bool Passes(const ChordNotes& chord, const Frets& f) {
  for (int fret : f) {
    if (fret > kMaxFretGenerated) return false;
  }
  return Judge(chord, f, true, {}, nullptr);
}

// --- the shape book --------------------------------------------------------------

// How a shape of the book may move along the neck.
enum class Moves {
  kOpenOnly,  // only where it stands, with its open strings
  kBarre,     // moves up with a full barre in place of the nut (E and A forms)
  kAlong,     // moves up too, but is less common than a barre form
};

struct Shape {
  std::string_view quality;  // one of DictionaryQualities
  std::string_view root;
  std::string_view frets;  // written as in chord books: strings 6 to 1
  Moves moves;
};

// Within one quality the open shapes come in the order a guitarist reaches for
// them; the first open shape of a root is that chord's variant 1.
constexpr Shape kShapeBook[] = {
    {"", "E", "0 2 2 1 0 0", Moves::kBarre},        {"", "A", "x 0 2 2 2 0", Moves::kBarre},
    {"", "C", "x 3 2 0 1 0", Moves::kAlong},        {"", "D", "x x 0 2 3 2", Moves::kAlong},
    {"", "G", "3 2 0 0 0 3", Moves::kOpenOnly},     {"", "G", "3 2 0 0 3 3", Moves::kOpenOnly},

    {"m", "E", "0 2 2 0 0 0", Moves::kBarre},       {"m", "A", "x 0 2 2 1 0", Moves::kBarre},
    {"m", "D", "x x 0 2 3 1", Moves::kAlong},

    {"7", "E", "0 2 0 1 0 0", Moves::kBarre},       {"7", "E", "0 2 2 1 3 0", Moves::kOpenOnly},
    {"7", "A", "x 0 2 0 2 0", Moves::kBarre},       {"7", "A", "x 0 2 2 2 3", Moves::kOpenOnly},
    {"7", "D", "x x 0 2 1 2", Moves::kAlong},       {"7", "C", "x 3 2 3 1 0", Moves::kOpenOnly},
    {"7", "H", "x 2 1 2 0 2", Moves::kOpenOnly},    {"7", "G", "3 2 0 0 0 1", Moves::kOpenOnly},

    {"m7", "E", "0 2 0 0 0 0", Moves::kBarre},      {"m7", "E", "0 2 2 0 3 0", Moves::kOpenOnly},
    {"m7", "A", "x 0 2 0 1 0", Moves::kBarre},      {"m7", "D", "x x 0 2 1 1", Moves::kAlong},

    {"maj7", "E", "0 2 1 1 0 0", Moves::kBarre},    {"maj7", "A", "x 0 2 1 2 0", Moves::kBarre},
    {"maj7", "C", "x 3 2 0 0 0", Moves::kAlong},    {"maj7", "D", "x x 0 2 2 2", Moves::kAlong},
    {"maj7", "F", "x x 3 2 1 0", Moves::kOpenOnly}, {"maj7", "G", "3 2 0 0 0 2", Moves::kOpenOnly},

    {"6", "C", "x 3 2 2 1 0", Moves::kOpenOnly},    {"6", "A", "x 0 2 2 2 2", Moves::kBarre},
    {"6", "E", "0 2 2 1 2 0", Moves::kBarre},       {"6", "D", "x x 0 2 0 2", Moves::kAlong},
    {"6", "G", "3 2 0 0 0 0", Moves::kOpenOnly},

    {"m6", "E", "0 2 2 0 2 0", Moves::kBarre},      {"m6", "A", "x 0 2 2 1 2", Moves::kOpenOnly},
    {"m6", "D", "x x 0 2 0 1", Moves::kAlong},      {"m6", "C", "x 3 1 2 1 3", Moves::kAlong},

    {"9", "E", "0 2 0 1 0 2", Moves::kBarre},       {"9", "C", "x 3 2 3 3 3", Moves::kBarre},
    {"9", "A", "x 0 2 4 2 3", Moves::kOpenOnly},    {"9", "G", "3 x 0 2 0 1", Moves::kOpenOnly},

    {"m9", "E", "0 2 0 0 0 2", Moves::kBarre},      {"m9", "C", "x 3 1 3 3 3", Moves::kBarre},

    {"add9", "C", "x 3 2 0 3 0", Moves::kOpenOnly}, {"add9", "G", "3 2 0 2 0 3", Moves::kOpenOnly},
    {"add9", "C", "x 3 2 x 3 3", Moves::kAlong},    {"add9", "A", "x 0 2 4 2 0", Moves::kAlong},
    {"add9", "E", "0 2 2 1 0 2", Moves::kAlong},

    {"sus2", "A", "x 0 2 2 0 0", Moves::kBarre},    {"sus2", "D", "x x 0 2 3 0", Moves::kAlong},
    {"sus2", "C", "x 3 0 0 3 3", Moves::kOpenOnly}, {"sus2", "E", "0 2 4 4 0 0", Moves::kOpenOnly},
    {"sus2", "F", "x x 3 0 1 1", Moves::kOpenOnly}, {"sus2", "G", "3 0 0 2 3 3", Moves::kOpenOnly},

    {"sus4", "E", "0 2 2 2 0 0", Moves::kBarre},    {"sus4", "A", "x 0 2 2 3 0", Moves::kBarre},
    {"sus4", "D", "x x 0 2 3 3", Moves::kAlong},    {"sus4", "C", "x 3 3 0 1 1", Moves::kOpenOnly},
    {"sus4", "G", "3 3 0 0 1 3", Moves::kOpenOnly},

    {"7sus4", "E", "0 2 0 2 0 0", Moves::kBarre},   {"7sus4", "A", "x 0 2 0 3 0", Moves::kBarre},
    {"7sus4", "D", "x x 0 2 1 3", Moves::kAlong},

    {"dim", "D", "x x 0 1 3 1", Moves::kAlong},     {"dim", "C", "x 3 4 x 4 2", Moves::kAlong},
    {"dim", "F#", "x x 4 2 1 2", Moves::kAlong},

    {"dim7", "D", "x x 0 1 0 1", Moves::kBarre},    {"dim7", "C", "x 3 4 2 4 2", Moves::kBarre},
    {"dim7", "E", "0 1 2 0 2 0", Moves::kBarre},

    {"aug", "E", "0 3 2 1 1 0", Moves::kBarre},     {"aug", "C", "x 3 2 1 1 0", Moves::kAlong},
    {"aug", "A", "x 0 3 2 2 1", Moves::kAlong},     {"aug", "D", "x x 0 3 3 2", Moves::kAlong},
    {"aug", "G", "3 2 1 0 0 3", Moves::kOpenOnly},

    {"5", "E", "0 2 2 x x x", Moves::kBarre},       {"5", "A", "x 0 2 2 x x", Moves::kBarre},
    {"5", "D", "x x 0 2 3 x", Moves::kAlong},

    {"m7b5", "D", "x x 0 1 1 1", Moves::kBarre},    {"m7b5", "E", "0 1 2 0 3 0", Moves::kBarre},

    {"7b9", "E", "0 2 0 1 0 1", Moves::kBarre},     {"7b9", "C", "x 3 2 3 2 3", Moves::kBarre},
    {"7b9", "A", "x 0 2 3 2 3", Moves::kOpenOnly},
};

Frets ShapeFrets(std::string_view text) {
  Frets frets{};
  for (int i = 5; i >= 0; --i) {
    const size_t blank = text.find(' ');
    const std::string_view field = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    int fret = 0;
    for (char c : field) fret = fret * 10 + (c - '0');
    frets[i] = field == "x" ? kMuted : fret;
  }
  return frets;
}

struct Candidate {
  Frets frets{};
  int rank = 0;      // FingeringSource as a number: 0 open shape ... 3 search
  int order = 0;     // place in the shape book, or the search's score
  int position = 0;  // lowest pressed fret; 0 when an open string sounds
};

// The quality of the book whose shapes a chord takes: the first of the
// dictionary's qualities with the same notes ("+" and "aug" share "aug").
std::optional<std::string_view> ShapeQuality(const ChordNotes& chord) {
  static const std::vector<ChordNotes> known = [] {
    std::vector<ChordNotes> notes;
    for (std::string_view quality : DictionaryQualities())
      notes.push_back(*ChordNotesOf("C" + std::string(quality)));
    return notes;
  }();
  for (size_t q = 0; q < known.size(); ++q) {
    if (known[q].tones == chord.tones && known[q].essential == chord.essential &&
        known[q].power == chord.power)
      return DictionaryQualities()[q];
  }
  return std::nullopt;
}

std::vector<Candidate> ShapeCandidates(const ChordNotes& chord) {
  std::vector<Candidate> out;
  const auto wanted = ShapeQuality(chord);
  if (!wanted) return out;
  int order = 0;
  for (const Shape& shape : kShapeBook) {
    if (shape.quality != *wanted) continue;
    ++order;
    const Frets base = ShapeFrets(shape.frets);
    int lowest = 100;
    int highest = 0;
    for (int fret : base) {
      if (fret != kMuted) {
        lowest = std::min(lowest, fret);
        highest = std::max(highest, fret);
      }
    }
    // The nearest place of the shape for this root; an octave up only when
    // that one does not pass. A shape without open strings never moves down
    // onto the nut.
    const int shapeRoot = *NotePitch(shape.root);
    for (int shift = lowest == 0 ? 0 : 1 - lowest; shift + highest <= kMaxFretGenerated; ++shift) {
      if (PitchClass(shapeRoot + shift) != chord.root) continue;
      if (shift != 0 && shape.moves == Moves::kOpenOnly) continue;
      Frets f = base;
      for (int& fret : f) {
        if (fret != kMuted) fret += shift;
      }
      if (!Passes(chord, f)) continue;
      const bool open = Position(f) == 0;
      const int rank = open ? 0 : shape.moves == Moves::kBarre ? 1 : 2;
      out.push_back({f, rank, order, Position(f)});
      break;
    }
  }
  return out;
}

// Every fingering on frets 0..15 that passes, with the bass lowest.
std::vector<Frets> SearchFingerings(const ChordNotes& chord) {
  std::array<std::vector<int>, 6> choices;
  for (int i = 0; i < 6; ++i) {
    choices[i].push_back(kMuted);
    for (int fret = 0; fret <= kMaxFretGenerated; ++fret) {
      if (Has(chord.tones, kOpenPitch[i] + fret - chord.root)) choices[i].push_back(fret);
    }
  }
  // The walk goes from string 1 to string 6 and leaves out early what the
  // rules would turn down at the end: a stretch too wide, muted strings
  // between sounding ones, essential notes that the strings left cannot give.
  struct Walked {
    int lowest = 100;  // pressed frets so far
    int highest = 0;
    bool sounded = false;
    int pendingMutes = 0;  // muted since the last sounding string
    int between = 0;       // muted strings with sounding ones on both sides
    ToneSet heard = 0;
  };
  const int mostBetween = chord.power ? 0 : 1;
  std::vector<Frets> found;
  Frets f{};
  auto walk = [&](auto&& self, int string, const Walked& w) -> void {
    if (string == 6) {
      if (Passes(chord, f)) found.push_back(f);
      return;
    }
    for (int fret : choices[string]) {
      Walked next = w;
      if (fret == kMuted) {
        if (string == 0 && !chord.power) continue;  // only bass strings may be muted
        if (next.sounded) ++next.pendingMutes;
      } else {
        next.between += next.pendingMutes;
        next.pendingMutes = 0;
        next.sounded = true;
        if (next.between > mostBetween) continue;
        next.heard |= Tone(PitchClass(kOpenPitch[string] + fret - chord.root));
      }
      if (fret > 0) {
        next.lowest = std::min(next.lowest, fret);
        next.highest = std::max(next.highest, fret);
        if (next.highest - next.lowest > 4) continue;
      }
      const int missing = std::popcount(static_cast<unsigned>(chord.essential & ~next.heard));
      if (missing > 5 - string) continue;
      f[string] = fret;
      self(self, string + 1, next);
    }
  };
  walk(walk, 0, Walked{});
  return found;
}

// Smaller is better: full sound, few fingers, small stretch, bass on a low
// string and under the first finger, no muted string inside, low on the neck.
int SearchScore(const Frets& f) {
  int sounding = 0;
  int lowest = 0;
  int highest = 0;
  for (int fret : f) {
    if (fret != kMuted) ++sounding;
    if (fret > 0) {
      if (lowest == 0 || fret < lowest) lowest = fret;
      highest = std::max(highest, fret);
    }
  }
  int thickest = 5;
  while (f[thickest] == kMuted) --thickest;
  int inside = 0;
  for (int i = 0; i < thickest; ++i) inside += f[i] == kMuted ? 1 : 0;
  const int bassAbove = f[BassString(f)] - lowest;
  const int stretch = highest - lowest;
  return 12 * inside + 3 * (6 - sounding) + 3 * FingersNeeded(f) + 2 * stretch +
         (stretch == 4 ? 10 : 0) +
         (bassAbove >= 3   ? 20
          : bassAbove == 2 ? 3
                           : 0) +
         lowest / 3;
}

// A fingering with the bass on the same string at the same fret as another
// one is the same shape to the player when it differs on at most two strings,
// or on three with the first finger at the same fret.
bool SameShape(const Frets& a, const Frets& b) {
  const int sa = BassString(a);
  if (sa != BassString(b) || a[sa] != b[sa]) return false;
  int differ = 0;
  for (int i = 0; i < 6; ++i) differ += a[i] != b[i] ? 1 : 0;
  return differ <= 2 || (differ == 3 && Position(a) == Position(b));
}

// The same bass note an octave away on the same string: the same chord moved
// up or down the neck, worth less than a new shape.
bool OctaveOf(const Frets& a, const Frets& b) {
  const int sa = BassString(a);
  return sa == BassString(b) && std::abs(a[sa] - b[sa]) == 12;
}

std::vector<Candidate> GenerateVariants(const ChordNotes& chord, int wanted, int most) {
  std::vector<Candidate> shapes;
  // A shape that gives the same fingering as an earlier one counts once.
  for (const Candidate& c : ShapeCandidates(chord)) {
    if (std::none_of(shapes.begin(), shapes.end(),
                     [&](const Candidate& u) { return u.frets == c.frets; })) {
      shapes.push_back(c);
    }
  }

  if (static_cast<int>(shapes.size()) < wanted) {
    // A chord the book has no shapes for may take open strings from the search.
    const bool inBook = ShapeQuality(chord).has_value() && chord.bass == chord.root;
    const int worstScore = inBook ? kWorstSearchScore : kWorstScoreOutsideBook;
    std::vector<Candidate> searched;
    for (const Frets& f : SearchFingerings(chord)) {
      int sounding = 0;
      for (int fret : f) sounding += fret != kMuted ? 1 : 0;
      // Open strings come only with the shapes of the book; and a full chord
      // wants four strings.
      if (inBook && Position(f) == 0) continue;
      if (!chord.power && sounding < 4) continue;
      // A power chord: root, fifth and octave on three neighbouring strings
      // from one of the three thick ones.
      if (chord.power && (sounding != 3 || BassString(f) < 3)) continue;
      searched.push_back({f, 3, SearchScore(f), Position(f)});
    }
    // Greedy: the best one left each time, a mere octave of a chosen one last.
    while (static_cast<int>(shapes.size()) < wanted) {
      const Candidate* best = nullptr;
      int bestScore = 0;
      for (const Candidate& c : searched) {
        bool known = false;
        int score = c.order;
        for (const Candidate& s : shapes) {
          known = known || s.frets == c.frets || SameShape(s.frets, c.frets);
          if (OctaveOf(s.frets, c.frets)) score += 4;
        }
        if (!known && score <= worstScore && (best == nullptr || score < bestScore)) {
          best = &c;
          bestScore = score;
        }
      }
      if (best == nullptr) break;
      shapes.push_back(*best);
    }
  }
  if (shapes.empty() || most < 1) return {};

  // Variant 1: the first open shape of the book; else the lowest barre form,
  // unless another shape of the book lies more than five frets lower; else
  // the best of the search.
  auto firstKey = [](const Candidate& c) {
    switch (c.rank) {
      case 0: return std::tuple(0, c.order, 0);
      case 1: return std::tuple(1, c.position, c.order);
      case 2: return std::tuple(1, c.position + 5, c.order);
      default: return std::tuple(2, c.order, c.position);
    }
  };
  const auto first = std::min_element(
      shapes.begin(), shapes.end(),
      [&](const Candidate& a, const Candidate& b) { return firstKey(a) < firstKey(b); });
  const Candidate lead = *first;
  shapes.erase(first);

  // The rest: keep the most usual ones, then list them up the neck.
  std::stable_sort(shapes.begin(), shapes.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.rank, a.order) < std::tie(b.rank, b.order);
  });
  if (static_cast<int>(shapes.size()) > most - 1) shapes.resize(most - 1);
  std::stable_sort(shapes.begin(), shapes.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.position, a.rank, a.order) < std::tie(b.position, b.rank, b.order);
  });

  shapes.insert(shapes.begin(), lead);
  return shapes;
}

// --- the dictionary file -----------------------------------------------------------

struct Line {
  std::string name;
  Frets frets{};
};

// The format of the text of a line without its line end; the reason of a
// failure or nothing.
std::optional<std::string> ParseLine(std::string_view text, Line& line) {
  const size_t tab = text.find('\t');
  if (tab == std::string_view::npos) return "no TAB between chord name and fingering";
  const std::string_view name = text.substr(0, tab);
  std::string_view fingering = text.substr(tab + 1);
  if (name.empty()) return "empty chord name";
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool allowed = i == 0 ? c >= 'A' && c <= 'H'
                                : (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'H') ||
                                      (c >= '0' && c <= '9') || c == '_' || c == '#' || c == '/' ||
                                      c == '-' || c == '+';
    if (!allowed) {
      return "character " + std::to_string(i + 1) + " of the chord name \"" + std::string(name) +
             "\" is not allowed in a chord name";
    }
  }
  if (fingering.find('\t') != std::string_view::npos) return "a second TAB";
  if (fingering.empty()) return "no fingering after the TAB";
  if (fingering.front() == ' ') return "blank before the first field";
  if (fingering.back() == ' ') return "trailing blank after the sixth field";
  if (fingering.find("  ") != std::string_view::npos) return "two blanks between fields";

  const std::vector<std::string_view> fields = SplitAt(fingering, ' ');
  if (fields.size() != 6) return std::to_string(fields.size()) + " fields instead of 6";

  line.name = std::string(name);
  for (size_t i = 0; i < 6; ++i) {
    const std::string_view field = fields[i];
    const std::string where = "field " + std::to_string(i + 1) + " \"" + std::string(field) + "\"";
    if (field == "x") {
      line.frets[i] = kMuted;
      continue;
    }
    if (field == "X") return where + ": a muted string is a lower-case x";
    const bool digits =
        std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || field.size() > 2 || (field.size() == 2 && field[0] == '0')) {
      return where + " is neither x nor a fret number";
    }
    const int fret = std::stoi(std::string(field));
    if (fret > kMaxFretInFile) return where + " is above fret " + std::to_string(kMaxFretInFile);
    line.frets[i] = fret;
  }
  return std::nullopt;
}

// A name of the dictionary: a root and one of its qualities, no bass.
std::optional<ChordNotes> DictionaryChord(std::string_view name) {
  const auto chord = ParseChordName(name);
  if (!chord || chord->bass >= 0) return std::nullopt;
  const auto& qualities = DictionaryQualities();
  if (std::find(qualities.begin(), qualities.end(), chord->suffix) == qualities.end())
    return std::nullopt;
  return ChordNotesOf(*chord);
}

}  // namespace

ChordNotes ChordNotesOf(const ChordName& chord) {
  ChordNotes notes{chord.root, chord.tones, chord.essential, chord.root, chord.power};
  if (chord.bass >= 0) {
    const ToneSet bass = Tone(PitchClass(chord.bass - chord.root));
    notes.tones |= bass;
    notes.essential |= bass;
    notes.bass = chord.bass;
  }
  return notes;
}

std::optional<ChordNotes> ChordNotesOf(std::string_view chordName) {
  const auto chord = ParseChordName(chordName);
  if (!chord) return std::nullopt;
  return ChordNotesOf(*chord);
}

bool SoundsChord(const ChordNotes& chord, const Frets& frets) {
  ToneSet heard = 0;
  for (int i = 0; i < 6; ++i) {
    if (frets[i] == kMuted) continue;
    if (frets[i] < 0) return false;
    const int tone = PitchClass(kOpenPitch[i] + frets[i] - chord.root);
    if (!Has(chord.tones, tone)) return false;
    heard |= Tone(tone);
  }
  return (heard & chord.essential) == chord.essential;
}

std::optional<std::string> CheckFingering(const ChordNotes& chord, const Frets& frets,
                                          bool bassRule) {
  std::string reason;
  if (Judge(chord, frets, bassRule, {}, &reason)) return std::nullopt;
  return reason;
}

int FingersNeeded(const Frets& f) {
  int lowest = 0;
  for (int fret : f) {
    if (fret > 0 && (lowest == 0 || fret < lowest)) lowest = fret;
  }
  if (lowest == 0) return 0;

  // Pressed strings left to single fingers, less what one run at one fret saves.
  auto count = [&](bool barre) {
    int fingers = barre ? 1 : 0;
    int bestRun = 1;
    for (size_t i = 0; i < 6;) {
      const int fret = f[i];
      if (fret <= 0 || (barre && fret == lowest)) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < 6 && f[j] == fret) ++j;
      fingers += static_cast<int>(j - i);
      bestRun = std::max(bestRun, static_cast<int>(j - i));
      i = j;
    }
    return fingers - (bestRun - 1);
  };

  int fingers = count(false);
  int thickest = -1;
  int atLowest = 0;
  for (int i = 0; i < 6; ++i) {
    if (f[i] == lowest) {
      thickest = i;
      ++atLowest;
    }
  }
  bool barrePossible = atLowest >= 2;
  for (int i = 0; i <= thickest && barrePossible; ++i) {
    if (f[i] <= 0) barrePossible = false;
  }
  if (barrePossible) fingers = std::min(fingers, count(true));
  return fingers;
}

std::vector<FingeringVariant> GenerateFingeringVariants(std::string_view chordName, int wanted,
                                                        int most) {
  const auto chord = ChordNotesOf(chordName);
  if (!chord) return {};
  std::vector<FingeringVariant> variants;
  for (const Candidate& c : GenerateVariants(*chord, wanted, most))
    variants.push_back({c.frets, static_cast<FingeringSource>(c.rank), c.order});
  return variants;
}

std::vector<Frets> GenerateFingerings(std::string_view chordName, int maxVariants) {
  auto variants = GenerateFingeringVariants(chordName, maxVariants, maxVariants);
  if (variants.empty()) {
    // A slash chord whose bass cannot be lowest: the chord over its root.
    if (const auto chord = ParseChordName(chordName); chord && chord->bass >= 0) {
      const size_t plain = chord->rootText.size() + chord->suffix.size();
      variants = GenerateFingeringVariants(chordName.substr(0, plain), maxVariants, maxVariants);
    }
  }
  std::vector<Frets> frets;
  for (const FingeringVariant& v : variants) frets.push_back(v.frets);
  return frets;
}

std::string FingeringText(const Frets& frets) {
  std::string out;
  for (size_t i = 0; i < frets.size(); ++i) {
    if (i > 0) out += ' ';
    out += frets[i] == kMuted ? std::string("x") : std::to_string(frets[i]);
  }
  return out;
}

const std::vector<std::string_view>& DictionaryQualities() {
  static const std::vector<std::string_view> qualities = {
      "",     "m",    "7",     "m7",  "maj7", "6",   "m6", "9", "m9",   "add9",
      "sus2", "sus4", "7sus4", "dim", "dim7", "aug", "+",  "5", "m7b5", "7b9"};
  return qualities;
}

std::vector<std::string> DictionaryChordNames() {
  static constexpr std::string_view kRoots[] = {"C",  "C#", "Db", "D",  "D#", "Eb", "E", "F", "F#",
                                                "Gb", "G",  "G#", "Ab", "A",  "A#", "B", "H"};
  std::vector<std::string> names;
  for (std::string_view root : kRoots)
    for (std::string_view quality : DictionaryQualities())
      names.push_back(std::string(root) + std::string(quality));
  return names;
}

std::string GenerateChordDictionaryText() {
  // Enharmonic names (C# and Db) share their variants.
  std::map<std::pair<int, std::string>, std::vector<Candidate>> made;
  std::string out;
  for (const std::string& name : DictionaryChordNames()) {
    const auto parsed = ParseChordName(name);
    auto [it, fresh] = made.try_emplace({parsed->root, std::string(parsed->suffix)});
    if (fresh)
      it->second = GenerateVariants(ChordNotesOf(*parsed), kDictionaryWanted, kDictionaryMost);
    for (const Candidate& c : it->second) out += name + '\t' + FingeringText(c.frets) + "\r\n";
  }
  return out;
}

bool CheckChordDictionaryText(std::string_view bytes, std::string& report) {
  std::map<std::string, std::vector<Frets>> variants;
  size_t chords = 0;
  int lineNumber = 0;
  int failing = 0;

  size_t pos = 0;
  while (pos < bytes.size()) {
    ++lineNumber;
    std::vector<std::string> reasons;
    const size_t lf = bytes.find('\n', pos);
    std::string_view text =
        bytes.substr(pos, lf == std::string_view::npos ? std::string_view::npos : lf - pos);
    pos = lf == std::string_view::npos ? bytes.size() : lf + 1;
    if (!text.empty() && text.back() == '\r') {
      text.remove_suffix(1);
      if (lf == std::string_view::npos) reasons.push_back("CR without LF at the end of the file");
    } else {
      reasons.push_back(lf == std::string_view::npos ? "the last line does not end with CR LF"
                                                     : "line ends with LF alone, not CR LF");
    }
    // A line's own text, as far as it can be judged.
    auto judge = [&]() -> std::optional<std::string> {
      if (text.empty()) return "empty line";
      if (text.find('\r') != std::string_view::npos) return "CR inside the line";
      Line line;
      if (auto error = ParseLine(text, line)) return error;
      const auto chord = DictionaryChord(line.name);
      if (!chord) return "unknown chord name \"" + line.name + "\"";
      // Every line of a name is a variant in the program, a faulty one too.
      auto& known = variants[line.name];
      if (known.empty()) ++chords;
      const std::string variant = line.name + " variant " + std::to_string(known.size() + 1);
      const auto same = std::find(known.begin(), known.end(), line.frets) - known.begin();
      const bool repeated = same < static_cast<std::ptrdiff_t>(known.size());
      known.push_back(line.frets);
      if (repeated) return variant + " repeats variant " + std::to_string(same + 1);
      if (known.size() > kShownVariants) {
        return variant + ": the chord window shows only " + std::to_string(kShownVariants);
      }
      std::string reason;
      if (!Judge(*chord, line.frets, known.size() == 1, line.name, &reason))
        return variant + " " + FingeringText(line.frets) + ": " + reason;
      return std::nullopt;
    };
    if (auto error = judge()) reasons.push_back(*error);
    if (reasons.empty()) continue;
    ++failing;
    report += "line " + std::to_string(lineNumber) + ": ";
    for (size_t i = 0; i < reasons.size(); ++i) report += (i > 0 ? "; " : "") + reasons[i];
    report += '\n';
  }

  int shortChords = 0;
  for (const std::string& name : DictionaryChordNames()) {
    const auto it = variants.find(name);
    const size_t count = it == variants.end() ? 0 : it->second.size();
    if (count < 2) {
      report += "chord " + name + ": " + std::to_string(count) + " variant(s), at least 2 needed\n";
      ++shortChords;
    }
  }

  report += std::to_string(lineNumber) + " lines, " + std::to_string(chords) + " chords: ";
  if (failing == 0 && shortChords == 0) {
    report += "all pass\n";
    return true;
  }
  report += std::to_string(failing) + " failing line(s), " + std::to_string(shortChords) +
            " chord(s) short of variants\n";
  return false;
}

}  // namespace varelkon

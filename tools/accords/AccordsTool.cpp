// accords_tool: writes the chord dictionary accords.txt and checks it.
//
//   accords_tool generate > accords.txt   the whole dictionary, CR LF line ends
//   accords_tool check FILE               checks every line of FILE
//   accords_tool show NAME...             the generated variants of some chords
//   accords_tool selftest                 the tool's own checks
//
// A line of accords.txt is a chord name, one TAB and six fields for the
// strings 1 (high e') to 6 (low E), separated by single blanks. A field is
// "x" (muted) or a fret 0..24 (0 = open). Lines with the same name are the
// variants 1, 2, 3 ... of that chord in file order; the chord window offers
// the first 8. Standard tuning E2 A2 D3 G3 H3 E4; H is the note called B in
// English, B is B-flat.
//
// What `check` demands of every line:
//  1. Format: the line ends with CR LF and is not empty; name, exactly one
//     TAB, six fields, single blanks, no blank at either end; a field is "x"
//     or a decimal 0..24 without leading zeros.
//  2. Name: a root (C C# Db D D# Eb E F F# Gb G G# Ab A A# B H) followed by a
//     suffix from the quality table below; anything else fails.
//  3. Notes: every sounding string gives a tone of the chord, and every
//     essential tone sounds. All tones are essential except the perfect fifth,
//     which may be left out in chords of four or more different tones.
//  4. Bass: the lowest sounding note of variant 1 is the root. For later
//     variants it only has to be a chord tone, which rule 3 already ensures.
//  5. Strings: at least 3 sound (a "5" chord: at least 2). Muted strings lie
//     on the bass side, plus at most one muted string between sounding ones.
//     A "5" chord may also mute treble strings but no string in between.
//  6. Stretch: the pressed frets span at most 4 frets (max - min <= 3), or 5
//     frets (max - min <= 4) when the lowest pressed fret is above 4.
//  7. Fingers: at most 4. The index finger may lie as a barre across the
//     lowest pressed fret from string 1 up to the thickest string pressed
//     there; every string it crosses must be pressed (none open or muted),
//     and it counts as one finger. Besides, one run of two or more
//     neighbouring strings pressed at one and the same higher fret may be
//     taken by one finger (the ring finger in x13331 or x32333).
//  8. Window: the highest fret minus the lowest pressed fret is below 6, so
//     the six columns of the chord window show the whole fingering.
//  9. No chord repeats a fingering, and has no more than 8 variants.
// At the end every chord of the table must have at least 2 variants.
//
// `generate` keeps the root in the bass of every variant and uses frets 0..15
// only. For each chord it takes the shapes of the shape book below, each at
// the lowest place on the neck where it fits the root and passes the check
// (a shape without open strings is never moved down onto the nut). When that
// gives fewer than 4, it searches all fingerings that pass the check and adds
// the best scored ones without open strings, of at least 4 strings, that are
// not merely a small change of a variant it already has. Variant 1 is the
// book's first open shape of the chord, else the lowest E or A barre form
// (another shape of the book only when it lies more than five frets lower);
// the others follow up the neck, 6 variants at most.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace accords {
namespace {

// Fret per string: [0] is string 1 (high e'), [5] is string 6 (low E).
using Frets = std::array<int, 6>;
constexpr int kMuted = -1;
constexpr int kMaxFretInFile = 24;
constexpr int kMaxFretGenerated = 15;
constexpr int kShownVariants = 8;
constexpr int kWantedVariants = 4;     // fill up to this many when the guitar allows
constexpr int kMostVariants = 6;       // and never write more than this
constexpr int kWorstSearchScore = 30;  // see SearchScore
constexpr std::array<int, 6> kOpenPitch = {64, 59, 55, 50, 45, 40};  // MIDI, strings 1..6

constexpr std::array<std::string_view, 12> kNoteNames = {"C",  "C#", "D",  "D#", "E", "F",
                                                         "F#", "G",  "G#", "A",  "B", "H"};

struct Root {
  std::string_view name;
  int pitch;  // pitch class, C = 0
};

// In the order the dictionary lists them.
constexpr std::array<Root, 17> kRoots = {{
    {"C", 0},
    {"C#", 1},
    {"Db", 1},
    {"D", 2},
    {"D#", 3},
    {"Eb", 3},
    {"E", 4},
    {"F", 5},
    {"F#", 6},
    {"Gb", 6},
    {"G", 7},
    {"G#", 8},
    {"Ab", 8},
    {"A", 9},
    {"A#", 10},
    {"B", 10},
    {"H", 11},
}};

struct Quality {
  std::string_view suffix;
  std::vector<int> tones;   // semitones above the root
  std::string_view shapes;  // whose shapes it takes from the shape book
};

const std::vector<Quality> kQualities = {
    {"", {0, 4, 7}, ""},
    {"m", {0, 3, 7}, "m"},
    {"7", {0, 4, 7, 10}, "7"},
    {"m7", {0, 3, 7, 10}, "m7"},
    {"maj7", {0, 4, 7, 11}, "maj7"},
    {"6", {0, 4, 7, 9}, "6"},
    {"m6", {0, 3, 7, 9}, "m6"},
    {"9", {0, 4, 7, 10, 2}, "9"},
    {"m9", {0, 3, 7, 10, 2}, "m9"},
    {"add9", {0, 4, 7, 2}, "add9"},
    {"sus2", {0, 2, 7}, "sus2"},
    {"sus4", {0, 5, 7}, "sus4"},
    {"7sus4", {0, 5, 7, 10}, "7sus4"},
    {"dim", {0, 3, 6}, "dim"},
    {"dim7", {0, 3, 6, 9}, "dim7"},
    {"aug", {0, 4, 8}, "aug"},
    {"+", {0, 4, 8}, "aug"},
    {"5", {0, 7}, "5"},
    {"m7b5", {0, 3, 6, 10}, "m7b5"},
    {"7b9", {0, 4, 7, 10, 1}, "7b9"},
};

int PitchClass(int n) { return ((n % 12) + 12) % 12; }

bool IsPowerChord(const Quality& q) { return q.suffix == "5"; }

bool IsEssential(const Quality& q, int tone) { return !(tone == 7 && q.tones.size() >= 4); }

struct ChordName {
  int root = 0;
  int quality = 0;
};

bool IsNameCharacter(char c, bool first) {
  if (first) return c >= 'A' && c <= 'H';
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'H') || (c >= '0' && c <= '9') || c == '_' ||
         c == '#' || c == '/' || c == '-' || c == '+';
}

std::optional<ChordName> ParseChordName(std::string_view name) {
  // The longer root first, so that "Ab" is A-flat and not A with a suffix "b".
  for (size_t rootLength : {2, 1}) {
    if (name.size() < rootLength) continue;
    for (const Root& root : kRoots) {
      if (root.name != name.substr(0, rootLength)) continue;
      const std::string_view suffix = name.substr(rootLength);
      for (size_t q = 0; q < kQualities.size(); ++q) {
        if (kQualities[q].suffix == suffix) return ChordName{root.pitch, static_cast<int>(q)};
      }
    }
  }
  return std::nullopt;
}

std::string NoteName(int pitch) { return std::string(kNoteNames[PitchClass(pitch)]); }

std::string ChordText(const ChordName& chord) {
  return NoteName(chord.root) + std::string(kQualities[chord.quality].suffix);
}

std::string FingeringText(const Frets& frets) {
  std::string out;
  for (size_t i = 0; i < frets.size(); ++i) {
    if (i > 0) out += ' ';
    out += frets[i] == kMuted ? std::string("x") : std::to_string(frets[i]);
  }
  return out;
}

// --- the rules of a single line ----------------------------------------------

struct Line {
  std::string name;
  Frets frets{};
};

// Rule 1 for the text of a line without its line end; returns the reason of a
// failure or nothing.
std::optional<std::string> ParseLine(std::string_view text, Line& line) {
  const size_t tab = text.find('\t');
  if (tab == std::string_view::npos) return "no TAB between chord name and fingering";
  const std::string_view name = text.substr(0, tab);
  std::string_view fingering = text.substr(tab + 1);
  if (name.empty()) return "empty chord name";
  for (size_t i = 0; i < name.size(); ++i) {
    if (!IsNameCharacter(name[i], i == 0)) {
      return "character " + std::to_string(i + 1) + " of the chord name \"" + std::string(name) +
             "\" is not allowed in a chord name";
    }
  }
  if (fingering.find('\t') != std::string_view::npos) return "a second TAB";
  if (fingering.empty()) return "no fingering after the TAB";
  if (fingering.front() == ' ') return "blank before the first field";
  if (fingering.back() == ' ') return "trailing blank after the sixth field";
  if (fingering.find("  ") != std::string_view::npos) return "two blanks between fields";

  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t blank = fingering.find(' ', start);
    fields.push_back(fingering.substr(start, blank - start));
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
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

// Rule 7: fingers needed for the pressed strings.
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

// Rules 3 to 8 for one fingering of a chord; returns the reason of a failure
// or nothing.
std::optional<std::string> CheckFingering(const ChordName& chord, const Frets& f,
                                          bool firstVariant) {
  const Quality& quality = kQualities[chord.quality];
  const bool power = IsPowerChord(quality);

  std::set<int> heard;  // semitones above the root
  int sounding = 0;
  int bassPitch = 1000;
  for (int i = 0; i < 6; ++i) {
    if (f[i] == kMuted) continue;
    if (f[i] < 0 || f[i] > kMaxFretInFile) return "fret " + std::to_string(f[i]) + " out of range";
    ++sounding;
    const int pitch = kOpenPitch[i] + f[i];
    const int tone = PitchClass(pitch - chord.root);
    if (std::find(quality.tones.begin(), quality.tones.end(), tone) == quality.tones.end()) {
      return "string " + std::to_string(i + 1) + " sounds " + NoteName(pitch) +
             ", which is not in " + ChordText(chord);
    }
    heard.insert(tone);
    bassPitch = std::min(bassPitch, pitch);
  }

  const int leastSounding = power ? 2 : 3;
  if (sounding < leastSounding) {
    return std::to_string(sounding) + " sounding strings, at least " +
           std::to_string(leastSounding) + " needed";
  }
  for (int tone : quality.tones) {
    if (IsEssential(quality, tone) && !heard.contains(tone)) {
      return NoteName(chord.root + tone) + " of " + ChordText(chord) + " does not sound";
    }
  }
  if (firstVariant && PitchClass(bassPitch) != chord.root) {
    return "variant 1 has " + NoteName(bassPitch) + " in the bass instead of the root " +
           NoteName(chord.root);
  }

  int thinnest = 0;
  while (f[thinnest] == kMuted) ++thinnest;
  int thickest = 5;
  while (f[thickest] == kMuted) --thickest;
  int between = 0;
  for (int i = thinnest; i <= thickest; ++i) between += f[i] == kMuted ? 1 : 0;
  if (!power && thinnest > 0) return "string 1 is muted; only bass strings may be muted";
  if (power && between > 0) return "a power chord with a muted string between sounding ones";
  if (between > 1)
    return std::to_string(between) + " muted strings between sounding strings, at most 1";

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
      return "stretch from fret " + std::to_string(lowest) + " to fret " + std::to_string(highest);
    }
    const int fingers = FingersNeeded(f);
    if (fingers > 4) return std::to_string(fingers) + " fingers needed, at most 4";
    if (highest - lowest >= 6)
      return "the chord window cannot show frets " + std::to_string(lowest) + " to " +
             std::to_string(highest) + " at once";
  }
  return std::nullopt;
}

// --- the whole file ----------------------------------------------------------

std::vector<std::string> TableNames() {
  std::vector<std::string> names;
  for (const Root& root : kRoots) {
    for (const Quality& q : kQualities)
      names.push_back(std::string(root.name) + std::string(q.suffix));
  }
  return names;
}

// Checks the bytes of a dictionary file; writes one line per failure and a
// summary to `report`; true when everything passes.
bool CheckDictionary(std::string_view bytes, std::ostream& report) {
  std::map<std::string, std::vector<Frets>> variants;
  std::vector<std::string> order;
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
      const auto chord = ParseChordName(line.name);
      if (!chord) return "unknown chord name \"" + line.name + "\"";
      // Every line of a name is a variant in the program, a faulty one too.
      auto& known = variants[line.name];
      if (known.empty()) order.push_back(line.name);
      const std::string variant = line.name + " variant " + std::to_string(known.size() + 1);
      const auto same = std::find(known.begin(), known.end(), line.frets) - known.begin();
      const bool repeated = same < static_cast<std::ptrdiff_t>(known.size());
      known.push_back(line.frets);
      if (repeated) return variant + " repeats variant " + std::to_string(same + 1);
      if (known.size() > kShownVariants) {
        return variant + ": the chord window shows only " + std::to_string(kShownVariants);
      }
      if (auto error = CheckFingering(*chord, line.frets, known.size() == 1)) {
        return variant + " " + FingeringText(line.frets) + ": " + *error;
      }
      return std::nullopt;
    };
    if (auto error = judge()) reasons.push_back(*error);
    if (reasons.empty()) continue;
    ++failing;
    report << "line " << lineNumber << ": ";
    for (size_t i = 0; i < reasons.size(); ++i) report << (i > 0 ? "; " : "") << reasons[i];
    report << '\n';
  }

  int shortChords = 0;
  for (const std::string& name : TableNames()) {
    const auto it = variants.find(name);
    const size_t count = it == variants.end() ? 0 : it->second.size();
    if (count < 2) {
      report << "chord " << name << ": " << count << " variant(s), at least 2 needed\n";
      ++shortChords;
    }
  }

  report << lineNumber << " lines, " << order.size() << " chords: ";
  if (failing == 0 && shortChords == 0) {
    report << "all pass\n";
    return true;
  }
  report << failing << " failing line(s), " << shortChords << " chord(s) short of variants\n";
  return false;
}

// --- the generator -----------------------------------------------------------

// How a shape of the book may move along the neck.
enum class Moves {
  kOpenOnly,  // only where it stands, with its open strings
  kBarre,     // moves up with a full barre in place of the nut (E and A forms)
  kAlong,     // moves up too, but is less common than a barre form
};

struct Shape {
  std::string_view quality;  // Quality::shapes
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
  std::istringstream in{std::string(text)};
  for (int i = 5; i >= 0; --i) {
    std::string field;
    in >> field;
    frets[i] = field == "x" ? kMuted : std::stoi(field);
  }
  return frets;
}

int RootPitch(std::string_view name) {
  for (const Root& root : kRoots) {
    if (root.name == name) return root.pitch;
  }
  return 0;
}

struct Candidate {
  Frets frets{};
  int rank = 0;      // 0 open shape, 1 barre form, 2 other shape, 3 found by the search
  int order = 0;     // place in the shape book, or the search's score
  int position = 0;  // lowest pressed fret; 0 when an open string sounds
};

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

bool Passes(const ChordName& chord, const Frets& f) {
  for (int fret : f) {
    if (fret > kMaxFretGenerated) return false;
  }
  // The generator keeps the root in the bass in every variant.
  return !CheckFingering(chord, f, true).has_value();
}

std::vector<Candidate> ShapeCandidates(const ChordName& chord) {
  std::vector<Candidate> out;
  const std::string_view wanted = kQualities[chord.quality].shapes;
  int order = 0;
  for (const Shape& shape : kShapeBook) {
    if (shape.quality != wanted) continue;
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
    for (int shift = lowest == 0 ? 0 : 1 - lowest; shift + highest <= kMaxFretGenerated; ++shift) {
      if (PitchClass(RootPitch(shape.root) + shift) != chord.root) continue;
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

// Every fingering on frets 0..15 that passes, with the root in the bass.
std::vector<Frets> SearchFingerings(const ChordName& chord) {
  const Quality& quality = kQualities[chord.quality];
  std::array<std::vector<int>, 6> choices;
  for (int i = 0; i < 6; ++i) {
    choices[i].push_back(kMuted);
    for (int fret = 0; fret <= kMaxFretGenerated; ++fret) {
      const int tone = PitchClass(kOpenPitch[i] + fret - chord.root);
      if (std::find(quality.tones.begin(), quality.tones.end(), tone) != quality.tones.end()) {
        choices[i].push_back(fret);
      }
    }
  }
  std::vector<Frets> found;
  Frets f{};
  auto walk = [&](auto&& self, int string, int lowest, int highest) -> void {
    if (string == 6) {
      if (Passes(chord, f)) found.push_back(f);
      return;
    }
    for (int fret : choices[string]) {
      int lo = lowest;
      int hi = highest;
      if (fret > 0) {
        lo = std::min(lo, fret);
        hi = std::max(hi, fret);
        if (hi - lo > 4) continue;
      }
      f[string] = fret;
      self(self, string + 1, lo, hi);
    }
  };
  walk(walk, 0, 100, 0);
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

std::vector<Candidate> GenerateVariants(const ChordName& chord) {
  std::vector<Candidate> shapes = ShapeCandidates(chord);
  // Drop a shape that gives the same fingering as an earlier one.
  std::vector<Candidate> unique;
  for (const Candidate& c : shapes) {
    if (std::none_of(unique.begin(), unique.end(),
                     [&](const Candidate& u) { return u.frets == c.frets; })) {
      unique.push_back(c);
    }
  }
  shapes = unique;

  const bool power = IsPowerChord(kQualities[chord.quality]);
  if (static_cast<int>(shapes.size()) < kWantedVariants) {
    std::vector<Candidate> searched;
    for (const Frets& f : SearchFingerings(chord)) {
      int sounding = 0;
      for (int fret : f) sounding += fret != kMuted ? 1 : 0;
      // Open strings come only with the shapes of the book; and a full chord
      // wants four strings.
      if (Position(f) == 0) continue;
      if (!power && sounding < 4) continue;
      // A power chord: root, fifth and octave on three neighbouring strings
      // from one of the three thick ones.
      if (power && (sounding != 3 || BassString(f) < 3)) continue;
      searched.push_back({f, 3, SearchScore(f), Position(f)});
    }
    // Greedy: the best one left each time, a mere octave of a chosen one last.
    while (static_cast<int>(shapes.size()) < kWantedVariants) {
      const Candidate* best = nullptr;
      int bestScore = 0;
      for (const Candidate& c : searched) {
        bool known = false;
        int score = c.order;
        for (const Candidate& s : shapes) {
          known = known || s.frets == c.frets || SameShape(s.frets, c.frets);
          if (OctaveOf(s.frets, c.frets)) score += 4;
        }
        if (!known && score <= kWorstSearchScore && (best == nullptr || score < bestScore)) {
          best = &c;
          bestScore = score;
        }
      }
      if (best == nullptr) break;
      shapes.push_back(*best);
    }
  }
  if (shapes.empty()) return {};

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
  if (static_cast<int>(shapes.size()) > kMostVariants - 1) shapes.resize(kMostVariants - 1);
  std::stable_sort(shapes.begin(), shapes.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.position, a.rank, a.order) < std::tie(b.position, b.rank, b.order);
  });

  shapes.insert(shapes.begin(), lead);
  return shapes;
}

struct Entry {
  std::string name;
  std::vector<Frets> variants;
  std::vector<int> ranks;   // Candidate::rank of each variant
  std::vector<int> orders;  // Candidate::order of each variant
};

std::vector<Entry> GenerateDictionary() {
  std::map<std::pair<int, int>, std::vector<Candidate>> made;  // enharmonic roots share
  std::vector<Entry> entries;
  for (const Root& root : kRoots) {
    for (size_t q = 0; q < kQualities.size(); ++q) {
      const ChordName chord{root.pitch, static_cast<int>(q)};
      auto [it, fresh] = made.try_emplace({root.pitch, static_cast<int>(q)});
      if (fresh) it->second = GenerateVariants(chord);
      Entry entry{std::string(root.name) + std::string(kQualities[q].suffix), {}, {}, {}};
      for (const Candidate& c : it->second) {
        entry.variants.push_back(c.frets);
        entry.ranks.push_back(c.rank);
        entry.orders.push_back(c.order);
      }
      entries.push_back(entry);
    }
  }
  return entries;
}

std::string DictionaryText(const std::vector<Entry>& entries) {
  std::string out;
  for (const Entry& entry : entries) {
    for (const Frets& f : entry.variants) out += entry.name + '\t' + FingeringText(f) + "\r\n";
  }
  return out;
}

// --- self-test -----------------------------------------------------------------

// The "line N: ..." reports of the check over `text`; the table is of course
// incomplete in such a snippet, so the rest of the report is left out.
std::string LineReports(std::string_view text, bool* passed = nullptr) {
  std::ostringstream out;
  const bool ok = CheckDictionary(text, out);
  if (passed != nullptr) *passed = ok;
  std::string lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("line ", 0) == 0) lines += l + '\n';
  }
  return lines;
}

int SelfTest() {
  int failures = 0;
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) {
      std::cout << "FAIL: " << what << '\n';
      ++failures;
    }
  };

  const std::vector<Entry> entries = GenerateDictionary();
  auto firstOf = [&](std::string_view name) -> std::string {
    for (const Entry& e : entries) {
      if (e.name == name && !e.variants.empty()) return FingeringText(e.variants.front());
    }
    return "(none)";
  };
  const std::pair<std::string_view, std::string_view> firsts[] = {
      {"C", "0 1 0 2 3 x"},     {"Am", "0 1 2 2 0 x"},  {"E", "0 0 1 2 2 0"},
      {"G", "3 0 0 0 2 3"},     {"D", "2 3 2 0 x x"},   {"Dm", "1 3 2 0 x x"},
      {"F", "1 1 2 3 3 1"},     {"H7", "2 0 2 1 2 x"},  {"Hm", "2 3 4 4 2 x"},
      {"B", "1 3 3 3 1 x"},     {"F#m", "2 2 2 4 4 2"}, {"Cmaj7", "0 0 0 2 3 x"},
      {"Dsus4", "3 3 2 0 x x"}, {"E7", "0 0 1 0 2 0"},  {"A7", "0 2 0 2 0 x"},
      {"Gm", "3 3 3 5 5 3"},    {"C#m", "4 5 6 6 4 x"}, {"Bm", "1 2 3 3 1 x"},
      {"Em", "0 0 0 2 2 0"},    {"A", "0 2 2 2 0 x"},   {"C7", "0 1 3 2 3 x"},
      {"G7", "1 0 0 0 2 3"},    {"Dm7", "1 1 2 0 x x"}, {"Am7", "0 1 0 2 0 x"},
  };
  for (const auto& [name, frets] : firsts) {
    const std::string got = firstOf(name);
    expect(got == frets,
           std::string(name) + " variant 1 is " + got + ", expected " + std::string(frets));
  }

  for (const Entry& e : entries) {
    expect(e.variants.size() >= 2 && e.variants.size() <= kShownVariants,
           e.name + " has " + std::to_string(e.variants.size()) + " variants");
  }
  std::ostringstream report;
  expect(CheckDictionary(DictionaryText(entries), report),
         "the generated dictionary fails the check:\n" + report.str());

  // Lines the check must turn down, each with a word of the reason it gives.
  const std::pair<std::string_view, std::string_view> wrong[] = {
      {"Am\t0 1 3 2 0 x\r\n", "not in Am"},  // A# on string 3
      {"Am\t0 1 2 7 0 x\r\n", "stretch"},    // fret 1 to fret 7
      {"Am\t0 1 2 2 0 X\r\n", "lower-case x"},
      {"Am\t0 1 2  2 0 x\r\n", "two blanks"},
      {"Am\t0 1 2 2 0 x \r\n", "trailing blank"},
      {"Am\t0 1 2 2 0\r\n", "5 fields"},
      {"Am\t0 1 2 2 0 x 0\r\n", "7 fields"},
      {"Am 0 1 2 2 0 x\r\n", "no TAB"},
      {"Am\t0 1 2 2 0 x\n", "LF alone"},
      {"Am\t0 1 2 2 0 x", "does not end with CR LF"},
      {"\r\n", "empty line"},
      {"Am\t0 1 2 2 0 25\r\n", "above fret 24"},
      {"Am\t0 1 2 02 0 x\r\n", "neither x nor"},
      {"Amoll\t0 1 2 2 0 x\r\n", "unknown chord name"},
      {"am\t0 1 2 2 0 x\r\n", "not allowed"},
      {"A(m)\t0 1 2 2 0 x\r\n", "not allowed"},
      {"C\t3 1 0 5 3 x\r\n", "E of C does not sound"},
      {"Am\t0 1 2 2 x x\r\n", "in the bass instead of the root"},
      {"C\tx 1 0 2 3 x\r\n", "string 1 is muted"},
      {"G\t3 x x 0 2 3\r\n", "2 muted strings between"},
      {"C7\t3 1 3 2 3 x\r\n", "5 fingers"},
      {"C\t0 1 x x x x\r\n", "2 sounding strings"},
      {"Am\t0 1 2 2 0 x\r\nAm\t0 1 2 2 0 x\r\n", "repeats variant 1"},
      {"E5\tx x 4 x 2 0\r\n", "power chord with a muted string between"},
  };
  for (const auto& [text, reason] : wrong) {
    bool passed = true;
    const std::string lines = LineReports(text, &passed);
    expect(!passed && lines.find(reason) != std::string::npos,
           "the check lets through or misreports \"" +
               std::string(text.substr(0, text.find('\r'))) +
               "\": " + (lines.empty() ? "no line reported" : lines));
  }

  // And lines it must let through.
  const std::string_view right[] = {
      "Am\t0 1 2 2 0 x\r\n", "F\t1 1 2 3 3 1\r\n",  "H7\t2 0 2 1 2 x\r\n",
      "C9\t3 3 3 2 3 x\r\n", "E5\tx x x 2 2 0\r\n", "Am\t0 1 2 2 0 x\r\nAm\t0 1 2 2 x x\r\n",
      "D\t2 3 2 0 x x\r\n",  "B\t1 3 3 3 1 x\r\n",  "Dm\t13 15 14 12 x x\r\n",
  };
  for (std::string_view text : right) {
    const std::string lines = LineReports(text);
    expect(lines.empty(), "the check turns down \"" + std::string(text.substr(0, text.find('\r'))) +
                              "\": " + lines);
  }

  expect(FingersNeeded(ShapeFrets("1 3 3 2 1 1")) == 3, "F barre needs 3 fingers");
  expect(FingersNeeded(ShapeFrets("x 1 3 3 3 1")) == 2,
         "B barre with one finger on fret 3 needs 2");
  expect(FingersNeeded(ShapeFrets("x 0 2 2 2 0")) == 1, "A with one finger across");
  expect(FingersNeeded(ShapeFrets("x 3 2 0 1 0")) == 3, "open C needs 3 fingers");

  std::cout << (failures == 0 ? "selftest: all pass\n"
                              : "selftest: " + std::to_string(failures) + " failure(s)\n");
  return failures == 0 ? 0 : 1;
}

int Usage() {
  std::cerr << "usage: accords_tool generate > accords.txt\n"
               "       accords_tool check FILE\n"
               "       accords_tool show NAME...\n"
               "       accords_tool selftest\n";
  return 2;
}

}  // namespace
}  // namespace accords

int main(int argc, char** argv) {
  using namespace accords;
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if (command == "generate" && argc == 2) {
    const std::string text = DictionaryText(GenerateDictionary());
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    return std::cout.good() ? 0 : 1;
  }
  if (command == "check" && argc == 3) {
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
      std::cerr << "accords_tool: cannot open " << argv[2] << '\n';
      return 2;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return CheckDictionary(bytes, std::cout) ? 0 : 1;
  }
  if (command == "show" && argc >= 3) {
    const std::vector<Entry> entries = GenerateDictionary();
    for (int i = 2; i < argc; ++i) {
      const auto it = std::find_if(entries.begin(), entries.end(),
                                   [&](const Entry& e) { return e.name == argv[i]; });
      if (it == entries.end()) {
        std::cout << argv[i] << ": not in the table\n";
        continue;
      }
      static constexpr std::string_view kFrom[] = {"open shape", "barre form", "other shape",
                                                   "search"};
      for (size_t v = 0; v < it->variants.size(); ++v) {
        std::cout << it->name << '\t' << FingeringText(it->variants[v]) << "\t("
                  << kFrom[it->ranks[v]];
        if (it->ranks[v] == 3) std::cout << ", score " << it->orders[v];
        std::cout << ")\n";
      }
    }
    return 0;
  }
  if (command == "selftest" && argc == 2) return SelfTest();
  return Usage();
}

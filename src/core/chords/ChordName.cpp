/*
 * Turns a chord name into a root pitch class, an optional bass, and a bitmask of chord tones
 * counted from the root. ParseChordName takes the root from the front of the name and splits off a
 * trailing "/note" as the bass. It then hands the rest of the suffix to ReadQuality. ReadQuality
 * walks the suffix with a SuffixReader cursor: an optional head sets the third, fifth and seventh
 * kind, one number picks the extension, and modifiers are read in a loop. Any text left unread
 * makes the whole name fail. NotePitch and NoteName convert between names and pitch classes
 * through the tables below.
 */
#include "chords/ChordName.h"

#include <array>
#include <bit>

namespace varelkon {
namespace {

struct Note {
  std::string_view name;
  int pitch;
};

// Searched in order by exact match, so a name must equal an entry whole; two spellings can share
// one pitch.
constexpr std::array<Note, 17> kNotes = {{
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

// Indexed by pitch class 0..11; the two tables differ only where a pitch has two names.
constexpr std::array<std::string_view, 12> kSharpNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                          "F#", "G",  "G#", "A",  "A#", "H"};
constexpr std::array<std::string_view, 12> kFlatNames = {"C",  "Db", "D",  "Eb", "E", "F",
                                                         "Gb", "G",  "Ab", "A",  "B", "H"};

// Semitones above the root of a scale degree written after "add", "/" or an
// alteration sign.
std::optional<int> DegreeTone(int degree) {
  switch (degree) {
    case 2:
    case 9: return 2;
    case 4:
    case 11: return 5;
    case 6:
    case 13: return 9;
    default: return std::nullopt;
  }
}

class SuffixReader {
 public:
  explicit SuffixReader(std::string_view text) : text_(text) {}

  // ReadQuality's modifier loop runs until this is true, so any character no branch takes ends in
  // failure.
  bool Done() const { return at_ == text_.size(); }
  bool Next(std::string_view word) const { return text_.substr(at_).starts_with(word); }
  bool Take(std::string_view word) {
    if (!Next(word)) return false;
    at_ += word.size();
    return true;
  }
  // One or two digits.
  std::optional<int> Number() {
    int value = 0;
    size_t digits = 0;
    // Reads at most two digits, so "69" reads as 69, but "135" reads as 13 and leaves "5" for the
    // modifier loop.
    while (at_ < text_.size() && digits < 2 && text_[at_] >= '0' && text_[at_] <= '9') {
      value = value * 10 + (text_[at_] - '0');
      ++at_;
      ++digits;
    }
    // When no digit is present, nothing is consumed and the cursor stays where it was.
    if (digits == 0) return std::nullopt;
    return value;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

struct Quality {
  ToneSet tones = 0;
  ToneSet essential = 0;
  bool power = false;
};

std::optional<Quality> ReadQuality(std::string_view suffix) {
  // Only the bare suffix counts; "5" followed by anything reaches the number switch and fails
  // there.
  if (suffix == "5") return Quality{Tone(0) | Tone(7), Tone(0) | Tone(7), true};

  int third = 4;  // -1: none
  int fifth = 7;
  int seventh = -1;
  ToneSet added = 0;
  ToneSet optional = 0;  // added notes that need not sound
  bool majorSeventh = false;
  bool diminished = false;

  SuffixReader r(suffix);
  if (r.Take("maj")) {
    majorSeventh = true;
  } else if (r.Take("min") || r.Take("m")) {
    third = 3;
    if (r.Take("maj")) majorSeventh = true;
  } else if (r.Take("dim")) {
    third = 3;
    fifth = 6;
    diminished = true;
  } else if (r.Take("aug") || r.Take("+")) {
    fifth = 8;
  }

  // Seventh above the root: 11 after "maj", 9 after "dim", otherwise 10.
  auto takeSeventh = [&] { seventh = majorSeventh ? 11 : diminished ? 9 : 10; };
  if (const auto n = r.Number()) {
    // For example, "dim9" and "maj6" fail here before the switch.
    if (diminished && *n != 7) return std::nullopt;
    if (majorSeventh && *n != 7 && *n != 9 && *n != 11 && *n != 13) return std::nullopt;
    switch (*n) {
      case 2:
      case 4:
        // "C2", "D4": the third gives way; a minor chord keeps it and adds the note.
        if (third == 4)
          third = *n == 2 ? 2 : 5;
        else
          added |= Tone(*n == 2 ? 2 : 5);
        break;
      case 6: added |= Tone(9); break;
      case 69: added |= Tone(9) | Tone(2); break;
      case 7: takeSeventh(); break;
      case 9:
        takeSeventh();
        added |= Tone(2);
        break;
      case 11:
        takeSeventh();
        added |= Tone(2) | Tone(5);
        if (third == 4) third = -1;
        break;
      case 13:
        takeSeventh();
        added |= Tone(2) | Tone(9);
        optional |= Tone(2);
        break;
      default: return std::nullopt;
    }
  } else if (majorSeventh && third == 3) {
    return std::nullopt;  // "mmaj" without its seventh
  }

  while (!r.Done()) {
    if (r.Take("sus")) {
      const int degree = r.Number().value_or(4);
      // Allowed only while the third is still major, so "Cmsus4" and "C2sus" fail; a bare "sus"
      // means sus4, giving third 5.
      if (third != 4 || (degree != 2 && degree != 4)) return std::nullopt;
      third = degree == 2 ? 2 : 5;
    } else if (r.Take("add")) {
      const auto degree = r.Number();
      const auto tone = degree ? DegreeTone(*degree) : std::nullopt;
      if (!tone) return std::nullopt;
      added |= Tone(*tone);
    } else if (r.Take("/")) {
      const auto degree = r.Number();
      // "/2" and "/4" are refused even though DegreeTone maps them.
      const auto tone = degree && *degree != 2 && *degree != 4 ? DegreeTone(*degree) : std::nullopt;
      if (!tone) return std::nullopt;
      added |= Tone(*tone);
    } else if (r.Take("b") || r.Take("-")) {
      // A sign with no number yields 0 and fails.
      switch (r.Number().value_or(0)) {
        case 5: fifth = 6; break;
        case 9: added |= Tone(1); break;
        case 6:
        case 13: added |= Tone(8); break;
        default: return std::nullopt;
      }
    } else if (r.Next("+") || r.Next("#")) {
      const bool plus = r.Take("+");
      if (!plus) r.Take("#");
      const auto degree = r.Number();
      if (!degree) {
        // A "+" without digits is accepted only as the last character; a "#" without digits always
        // fails.
        if (!plus || !r.Done()) return std::nullopt;
        fifth = 8;  // "A7+"
        continue;
      }
      switch (*degree) {
        case 5: fifth = 8; break;
        case 9: added |= Tone(3); break;
        case 11: added |= Tone(6); break;
        default: return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }

  Quality q;
  q.tones = Tone(0) | Tone(fifth) | added;
  if (third >= 0) q.tones |= Tone(third);
  if (seventh >= 0) q.tones |= Tone(seventh);
  q.essential = q.tones & static_cast<ToneSet>(~optional);
  // C7 {0,4,7,10} has four notes, so G leaves the essential set, while a C triad keeps it; an
  // altered fifth (6 or 8) is never dropped this way.
  if ((q.tones & Tone(7)) && std::popcount(q.tones) >= 4)
    q.essential &= static_cast<ToneSet>(~Tone(7));
  return q;
}

}  // namespace

std::optional<int> NotePitch(std::string_view note) {
  for (const Note& n : kNotes)
    if (n.name == note) return n.pitch;
  return std::nullopt;
}

std::string_view NoteName(int pitch, Spelling spelling) {
  // The double modulo keeps negative input in range: -1 gives 11.
  const int p = ((pitch % 12) + 12) % 12;
  return spelling == Spelling::kFlats ? kFlatNames[p] : kSharpNames[p];
}

std::optional<ChordName> ParseChordName(std::string_view name) {
  ChordName chord;
  // The longer root first: "Ab" is A-flat, not A with a suffix "b".
  for (size_t length : {size_t{2}, size_t{1}}) {
    // A one-character name skips the two-character try.
    if (name.size() < length) continue;
    if (const auto pitch = NotePitch(name.substr(0, length))) {
      chord.root = *pitch;
      chord.rootText = name.substr(0, length);
      break;
    }
  }
  if (chord.rootText.empty()) return std::nullopt;

  std::string_view rest = name.substr(chord.rootText.size());
  // The last slash becomes a bass only when a note name follows it; in "E7/9" the "/9" stays for
  // ReadQuality, while "D/F#" leaves an empty suffix, a major triad.
  if (const size_t slash = rest.rfind('/'); slash != std::string_view::npos) {
    if (const auto bass = NotePitch(rest.substr(slash + 1))) {
      chord.bass = *bass;
      chord.bassText = rest.substr(slash + 1);
      rest = rest.substr(0, slash);
    }
  }
  const auto quality = ReadQuality(rest);
  if (!quality) return std::nullopt;
  // The stored suffix never includes the bass part.
  chord.suffix = rest;
  chord.tones = quality->tones;
  chord.essential = quality->essential;
  chord.power = quality->power;
  return chord;
}

}  // namespace varelkon

#include "chords/Transpose.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace varelkon {
namespace {

constexpr int kTabWidth = 8;

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// The marks that open and close colours within content.
constexpr auto kMark = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : std::string_view("<>[]")) table[c] = true;
  return table;
}();

int PitchClass(int n) { return ((n % 12) + 12) % 12; }

bool IsChordStart(char c) { return c >= 'A' && c <= 'H'; }

// The characters LinkChords keeps in a name after its first.
bool IsChordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'H') || (c >= '0' && c <= '9') || c == '_' ||
         c == '#' || c == '/' || c == '-' || c == '+';
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNonAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// "N.C.", "D.C.", "xAm", "CODA": a name glued to a word is not a chord.
bool StandsApart(std::string_view line, size_t start, size_t length) {
  if (start > 0) {
    const char before = line[start - 1];
    if (IsAsciiLetter(before) || (before >= '0' && before <= '9') || before == '.' ||
        IsNonAscii(before))
      return false;
  }
  if (start + length < line.size()) {
    const char after = line[start + length];
    if (IsAsciiLetter(after) || after == '.' || IsNonAscii(after)) return false;
  }
  return true;
}

// False, and nothing appended, when the moved name would read as another
// chord: a suffix that starts with an accidental ("Cb5", C with a flat fifth)
// would join a root without one ("D" + "b5" reads as D-flat, "5").
bool AppendChord(std::string& out, const ChordName& chord, int semitones, Spelling spelling) {
  const std::string_view root = NoteName(chord.root + semitones, spelling);
  if (root.size() == 1 && !chord.suffix.empty() &&
      (chord.suffix.front() == '#' || chord.suffix.front() == 'b'))
    return false;
  out += root;
  out += chord.suffix;
  if (chord.bass >= 0) {
    out += '/';
    out += NoteName(chord.bass + semitones, spelling);
  }
  return true;
}

// Appends the name moved; false, and nothing appended, when it does not read.
bool AppendTransposed(std::string& out, std::string_view name, int semitones, Spelling spelling) {
  if (const auto chord = ParseChordName(name)) return AppendChord(out, *chord, semitones, spelling);
  // Chords joined by "-": each piece must read; empty pieces ("Am--Dm") stay.
  if (name.find('-') == std::string_view::npos) return false;
  const size_t mark = out.size();
  for (size_t start = 0; start <= name.size();) {
    size_t end = name.find('-', start);
    if (end == std::string_view::npos) end = name.size();
    if (end > start) {
      const auto chord = ParseChordName(name.substr(start, end - start));
      if (!chord || !AppendChord(out, *chord, semitones, spelling)) {
        out.resize(mark);
        return false;
      }
    }
    if (end < name.size()) out += '-';
    start = end + 1;
  }
  return true;
}

// The first chord of a name that moves, for the key.
std::optional<ChordName> LeadingChord(std::string_view name) {
  if (auto chord = ParseChordName(name)) return chord;
  std::string pieces;  // only whether every piece reads matters
  if (!AppendTransposed(pieces, name, 0, Spelling::kSharps)) return std::nullopt;
  return ParseChordName(name.substr(0, name.find('-')));
}

// The colours RenderLine opens and closes, followed across lines, and the
// chord names LinkChords would cut from the text shown.
class ChordStretches {
 public:
  struct Name {
    size_t start;
    size_t length;
  };

  // The names of a chord stretch in one body line (without its line end),
  // in order; the colours the line leaves open carry over to the next call.
  const std::vector<Name>& Scan(std::string_view line) {
    names_.clear();
    const size_t n = line.size();
    if (n == 0) return names_;
    // Most lines are lyrics: with no colour carried over and no mark, a
    // line that is not a chord line opens only what it closes again.
    if (stack_.empty() && line[0] != '>' &&
        std::none_of(line.begin(), line.end(), [](char c) { return kMark[Byte(c)]; }))
      return names_;
    int open = 0;  // colours only the end of the line closes
    size_t i = 0;
    auto skipTabs = [&] {
      while (i < n && line[i] == '\t') ++i;
    };
    switch (line[0]) {
      case '\t': skipTabs(); break;
      case '!':
        ++i;
        skipTabs();
        Push(Role::kComments);
        ++open;
        break;
      case '-': return names_;
      case '>':
        ++i;
        skipTabs();
        Push(Role::kChords);
        ++open;
        break;
      default:
        // A label: shown in the comments colour, which it closes again; no
        // name of it is a chord.
        Push(Role::kComments);
        while (i < n) {
          const char c = line[i++];
          if (c == ':' || c == ')') break;
        }
        Pop();
        skipTabs();
    }
    contentStart_ = i;

    if (i + 1 < n) {
      const char c = line[i];
      const bool stringMark = (c >= '1' && c <= '7') || c == 'A' || c == 'D' || c == 'E' ||
                              c == 'G' || c == 'H' || c == '|';
      if (stringMark && (line[i + 1] == ')' || line[i + 1] == '|' || c == '|')) {
        Push(Role::kTabs);
        ++open;
      }
    }

    bool inName = false;
    bool moves = false;
    size_t nameStart = 0;
    auto endName = [&](size_t end) {
      if (inName && moves) names_.push_back({nameStart, end - nameStart});
      inName = false;
    };
    for (; i < n; ++i) {
      const char c = line[i];
      switch (c) {
        case '<':
          endName(i);
          Push(Role::kChords);
          continue;
        case '>':
        case ']':
          endName(i);
          Pop();
          continue;
        case '[':
          endName(i);
          Push(Role::kTabs);
          continue;
        case '/':
        case '\\':
        case '}':
          if (line[i - 1] == ' ') {  // content never starts at the line's first byte
            endName(i);
            Push(Role::kLoops);
            ++open;
          }
          break;
        default: break;
      }
      if (inName) {
        if (!IsChordChar(c)) endName(i);
      } else if (IsChordStart(c)) {
        inName = true;
        nameStart = i;
        const Role top = stack_.empty() ? Role::kText : stack_.back();
        moves = top == Role::kChords || (linking_ && top == Role::kLoops);
      }
    }
    endName(n);
    for (int k = 0; k < open; ++k) Pop();
    return names_;
  }

  // Where the content of the line scanned last begins.
  size_t ContentStart() const { return contentStart_; }

 private:
  enum class Role : uint8_t { kText, kComments, kChords, kTabs, kLoops };

  // An opening font tag; the chord colour's opens a stretch LinkChords links.
  void Push(Role role) {
    stack_.push_back(role);
    if (role == Role::kChords) linking_ = true;
  }
  // Any closing "</font>" ends what LinkChords links.
  void Pop() {
    if (!stack_.empty()) stack_.pop_back();
    linking_ = false;
  }

  std::vector<Role> stack_;
  bool linking_ = false;
  std::vector<Name> names_;
  size_t contentStart_ = 0;
};

// Calls `visit` with every body line, without its line end, and that end.
template <typename F>
void ForEachBodyLine(std::string_view text, F&& visit) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t lf = text.find('\n', pos);
    size_t end = lf == std::string_view::npos ? text.size() : lf;
    size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
    if (end > pos && text[end - 1] == '\r') --end;
    visit(text.substr(pos, end - pos), text.substr(end, next - end));
    pos = next;
  }
}

// A chord line rebuilt with its names replaced, every other character kept
// over its column where the blanks allow it.
void AppendChordLine(std::string& out, std::string_view line, size_t contentStart,
                     const std::vector<ChordStretches::Name>& names,
                     const std::vector<std::string_view>& replaced) {
  out.append(line.substr(0, contentStart));
  size_t wasColumn = 0;  // where the original text stands
  size_t column = 0;     // where the new text stands
  size_t next = 0;       // the next name
  for (size_t i = contentStart; i < line.size();) {
    if (next < names.size() && names[next].start == i) {
      out += replaced[next];
      wasColumn += names[next].length;
      column += replaced[next].size();
      i += names[next].length;
      ++next;
      continue;
    }
    const char c = line[i];
    if (c == ' ') {
      size_t end = i;
      while (end < line.size() && line[end] == ' ') ++end;
      wasColumn += end - i;
      const size_t least = end < line.size() ? 1 : 0;  // nothing may touch what follows
      const size_t blanks = wasColumn > column ? std::max(least, wasColumn - column) : least;
      out.append(blanks, ' ');
      column += blanks;
      i = end;
      continue;
    }
    out += c;
    ++i;
    switch (c) {
      case '\t':
        wasColumn = (wasColumn / kTabWidth + 1) * kTabWidth;
        column = (column / kTabWidth + 1) * kTabWidth;
        break;
      case '<':
      case '>':
      case '[':
      case ']': break;  // marks take no room on the page
      default: ++wasColumn; ++column;
    }
  }
}

}  // namespace

std::optional<SongKey> FindSongKey(std::string_view body) {
  ChordStretches stretches;
  std::optional<SongKey> key;
  ForEachBodyLine(body, [&](std::string_view line, std::string_view) {
    if (key) return;
    for (const auto& name : stretches.Scan(line)) {
      if (!StandsApart(line, name.start, name.length)) continue;
      if (const auto chord = LeadingChord(line.substr(name.start, name.length))) {
        const bool minor = (chord->tones & Tone(3)) && !(chord->tones & Tone(4));
        key = SongKey{chord->root, minor};
        return;
      }
    }
  });
  return key;
}

Spelling KeySpelling(SongKey key) {
  // The relative major of a minor key lies a minor third up.
  const int major = PitchClass(key.tonic + (key.minor ? 3 : 0));
  switch (major) {
    case 5:   // F
    case 10:  // B
    case 3:   // Eb
    case 8:   // Ab
    case 1:   // Db
    case 6:   // Gb
      return Spelling::kFlats;
    default: return Spelling::kSharps;
  }
}

Spelling SpellingAfterShift(std::string_view body, int semitones) {
  const auto key = FindSongKey(body);
  if (!key) return Spelling::kSharps;
  return KeySpelling({PitchClass(key->tonic + semitones), key->minor});
}

ChordShift SongChordShift(std::string_view body, int semitones) {
  if (semitones % 12 == 0) return ChordShift(semitones, Spelling::kSharps);
  return ChordShift(semitones, SpellingAfterShift(body, semitones));
}

std::string TransposeChordName(std::string_view name, int semitones, Spelling spelling) {
  std::string out;
  if (semitones % 12 == 0 || !AppendTransposed(out, name, semitones, spelling))
    return std::string(name);
  return out;
}

std::string TransposeText(std::string_view body, const ChordShift& shift) {
  if (shift.None()) return std::string(body);
  const int semitones = PitchClass(shift.semitones);
  const Spelling spelling = shift.spelling ? *shift.spelling : SpellingAfterShift(body, semitones);

  std::string out;
  out.reserve(body.size() + body.size() / 16);
  ChordStretches stretches;
  std::vector<ChordStretches::Name> moved;
  std::vector<std::string_view> replaced;
  // A song uses few chords many times: each distinct name is read once. The
  // keys view the body, which outlives the map.
  std::unordered_map<std::string_view, std::optional<std::string>> known;
  ForEachBodyLine(body, [&](std::string_view line, std::string_view lineEnd) {
    moved.clear();
    replaced.clear();
    for (const auto& name : stretches.Scan(line)) {
      if (!StandsApart(line, name.start, name.length)) continue;
      const std::string_view text = line.substr(name.start, name.length);
      auto [it, fresh] = known.try_emplace(text);
      if (fresh) {
        std::string shifted;
        if (AppendTransposed(shifted, text, semitones, spelling)) it->second = std::move(shifted);
      }
      if (!it->second) continue;
      moved.push_back(name);
      replaced.push_back(*it->second);
    }
    if (moved.empty()) {
      out += line;
    } else if (line[0] == '>') {
      AppendChordLine(out, line, stretches.ContentStart(), moved, replaced);
    } else {
      size_t at = 0;
      for (size_t k = 0; k < moved.size(); ++k) {
        out.append(line.substr(at, moved[k].start - at));
        out += replaced[k];
        at = moved[k].start + moved[k].length;
      }
      out.append(line.substr(at));
    }
    out += lineEnd;
  });
  return out;
}

std::string TransposeSongText(std::string_view songText, int semitones) {
  const size_t lf = songText.find('\n');
  if (lf == std::string_view::npos) return std::string(songText);
  const std::string_view header = songText.substr(0, lf + 1);
  const std::string_view body = songText.substr(lf + 1);
  return std::string(header) + TransposeText(body, SongChordShift(body, semitones));
}

}  // namespace varelkon

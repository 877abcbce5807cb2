// The key shift and the capo of each song: the file transpose.txt beside
// config.ini. A song with neither has no line. A line is
//   shift TAB capo TAB library path CR LF
// in Windows-1251, the path last: a library path holds no TAB and no line
// end, so any title is its own key.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace varelkon {

inline constexpr const char* kTransposeFileName = "transpose.txt";

struct SongTransposition {
  int shift = 0;  // semitones, -11 to 11
  int capo = 0;   // fret, 0 to 11
  // The semitones the page moves the chords by: what sounds is the shifted
  // key, played with the capo on.
  int Semitones() const { return shift - capo; }
  bool operator==(const SongTransposition&) const = default;
};

inline constexpr int kMaxShift = 11;
inline constexpr int kMaxCapo = 11;

class TransposeStore {
 public:
  // Lines that do not read (bad numbers, no path) are left out; numbers
  // outside their ranges are brought into them.
  static TransposeStore Parse(std::string_view text);
  // The file's bytes, one line per song, in the order of the paths.
  std::string Text() const;

  SongTransposition Get(std::string_view libraryPath) const;
  // Keeps the values within their ranges; a song with neither shift nor
  // capo is forgotten.
  void Set(std::string_view libraryPath, SongTransposition value);
  // A song renamed or moved takes its values along; those of a song already
  // at `to` give way.
  void Move(std::string_view from, std::string_view to);
  void Erase(std::string_view libraryPath);
  // Forgets every song below the folder; says whether there was any.
  bool EraseFolder(std::string_view folderPath);
  size_t Size() const { return entries_.size(); }

 private:
  std::map<std::string, SongTransposition, std::less<>> entries_;
};

// "0", "+2", "−3" (with the minus sign U+2212), as the toolbar shows a shift.
std::string ShiftText(int shift);

}  // namespace varelkon

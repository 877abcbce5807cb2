// Chord names as songs write them: a root, a quality suffix and perhaps a
// bass note after "/", as in "Am", "F#m7", "Hm7b5", "Gm6-5", "D/F#".
//
// Notes: C C# Db D D# Eb E F F# Gb G G# Ab A A# B H. H is the note called B
// in English; B is B-flat. Other spellings ("Bb", "Hb", "E#", "Cb") are not
// read.
//
// The suffix is read as a quality from which the chord's notes follow:
//   head       m | min | maj | dim | aug | +       (none: a major triad)
//   extension  2 4 6 7 9 11 13, 69                 ("5" alone: a power chord)
//   modifiers  sus | sus2 | sus4, add2 ... add13,
//              b5 -5 #5 +5, b9 -9 #9 +9, #11 +11, b13 -13 b6, a final "+",
//              /6 /9 /11 /13 (an added note, as in "6/9" or "E7/9")
// "2" and "4" alone stand for sus2 and sus4 ("C2", "D4"). A "maj" with an
// extension makes its seventh major ("maj7", "mmaj7"); "dim7" has the
// diminished seventh; "11" of a major chord leaves its third out.
// A name whose suffix does not read this way ("Bridge", "Hmm") is not a
// chord name.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace varelkon {

// How a pitch class with two names is written: C# or Db.
enum class Spelling { kSharps, kFlats };

// Pitch class (C = 0 ... H = 11) of a note name; nothing for anything else.
std::optional<int> NotePitch(std::string_view note);

// The name of a pitch class (taken modulo 12): sharps C C# D D# E F F# G G#
// A A# H, flats C Db D Eb E F Gb G Ab A B H.
std::string_view NoteName(int pitch, Spelling spelling);

// A set of pitch classes counted from the chord's root: bit n stands for the
// note n semitones above it.
using ToneSet = uint16_t;
constexpr ToneSet Tone(int semitones) { return static_cast<ToneSet>(1u << (semitones % 12)); }

struct ChordName {
  int root = 0;               // pitch class
  std::string_view rootText;  // as written: "C#", "Db", "H"
  std::string_view suffix;    // as written, "" for a major triad
  int bass = -1;              // pitch class of the note after "/", or -1
  std::string_view bassText;  // as written, empty without a bass
  ToneSet tones = 0;          // the chord's notes (the bass note not counted)
  ToneSet essential = 0;      // those that must sound: all of them, except a
                              // perfect fifth beside three or more other notes
                              // and the ninth of a thirteenth chord
  bool power = false;         // "5": root and fifth only
};

// Views into `name`. Nothing when the name is not a chord name read whole.
std::optional<ChordName> ParseChordName(std::string_view name);

}  // namespace varelkon

// Fingerings of chords on a six-string guitar in standard tuning E A D G H E:
// the generator that writes accords.txt and gives the chord window variants
// of any chord name, and the rules every fingering it gives passes.
//
// Frets (ChordDictionary.h) hold strings 1 (high e') to 6 (low E): -1 muted,
// 0 open, above 0 the fret pressed.
//
// The rules of a playable fingering (CheckFingering):
//  1. Notes: every sounding string gives a note of the chord, and every
//     essential note sounds (ChordName::essential; a slash chord's bass note
//     is essential too).
//  2. Bass: the lowest sounding note is the chord's bass: the note after "/"
//     of a slash chord, else the root. The dictionary demands this of
//     variant 1 only; the generator of every fingering it gives.
//  3. Strings: at least 3 sound (a "5" chord: at least 2). Muted strings lie
//     on the bass side, plus at most one muted string between sounding ones.
//     A "5" chord may also mute treble strings but no string in between.
//  4. Stretch: the pressed frets span at most 4 frets (max - min <= 3), or 5
//     frets (max - min <= 4) when the lowest pressed fret is above 4.
//  5. Fingers: at most 4 (FingersNeeded).
//  6. Window: the highest fret minus the lowest pressed fret is below 6, so
//     the six columns of the chord window show the whole fingering.
// Frets above 24 are refused; the generator uses frets 0..15 only.
//
// How the generator works: for each chord it takes the shapes of a shape
// book (open chords and the E and A barre forms of the twenty qualities of
// accords.txt), each at the lowest place on the neck where it fits the root
// and passes the rules (a shape without open strings is never moved down onto
// the nut). When that gives fewer than wanted, it searches all fingerings
// that pass and adds the best scored ones without open strings, of at least
// 4 strings, that are not merely a small change of a variant it already has.
// Variant 1 is the book's first open shape of the chord, else the lowest E or
// A barre form (another shape of the book only when it lies more than five
// frets lower), else the best of the search; the others follow up the neck.
// Chords outside the book (other qualities, slash chords with another bass)
// come from the search alone, which for them may take open strings (D/F# as
// 2 3 2 0 0 2) and scores up to 40 instead of 30.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chords/ChordDictionary.h"
#include "chords/ChordName.h"

namespace varelkon {

// What a chord asks of a fingering. Tone sets count from the root.
struct ChordNotes {
  int root = 0;           // pitch class
  ToneSet tones = 0;      // notes that may sound, a slash chord's bass included
  ToneSet essential = 0;  // notes that must sound
  int bass = 0;           // pitch class of the lowest note, when rule 2 applies
  bool power = false;     // a "5" chord
};

std::optional<ChordNotes> ChordNotesOf(std::string_view chordName);
ChordNotes ChordNotesOf(const ChordName& chord);

// Rule 1 alone: the fingering sounds exactly the chord's notes.
bool SoundsChord(const ChordNotes& chord, const Frets& frets);

// Rules 1 to 6; rule 2 only with `bassRule`. Nothing when the fingering
// passes, else the reason, in words.
std::optional<std::string> CheckFingering(const ChordNotes& chord, const Frets& frets,
                                          bool bassRule = true);

// Fingers the pressed strings need. The index finger may lie as a barre
// across the lowest pressed fret from string 1 up to the thickest string
// pressed there; every string it crosses must be pressed (none open or
// muted), and it counts as one finger. Besides, one run of two or more
// neighbouring strings pressed at one and the same higher fret may be taken
// by one finger (the ring finger in x13331 or x32333).
int FingersNeeded(const Frets& frets);

enum class FingeringSource { kOpenShape, kBarreForm, kOtherShape, kSearch };

struct FingeringVariant {
  Frets frets{};
  FingeringSource source = FingeringSource::kSearch;
  int score = 0;  // the search's score (smaller is better), or the place in the shape book
};

// The variants of a chord, variant 1 first: the search fills up to `wanted`
// variants when the shape book gives fewer, and at most `most` are kept.
// Empty for a name ParseChordName does not read, or when no fingering passes.
std::vector<FingeringVariant> GenerateFingeringVariants(std::string_view chordName, int wanted,
                                                        int most);

// As many variants as it finds, up to `maxVariants`, each passing every rule
// with the chord's bass lowest. A slash chord that no fingering can give with
// its bass lowest (a rare one of six notes over a foreign bass) gets the
// variants of the chord before its "/" instead. Well under a millisecond for
// most chords, a few at worst.
std::vector<Frets> GenerateFingerings(std::string_view chordName, int maxVariants = 8);

// "0 1 2 2 0 x": the fingering as accords.txt writes it.
std::string FingeringText(const Frets& frets);

// --- accords.txt ---------------------------------------------------------------

// The twenty qualities of the dictionary, in its order: "", "m", "7", ... "7b9".
const std::vector<std::string_view>& DictionaryQualities();
// Every root (C C# Db D D# Eb E F F# Gb G G# Ab A A# B H) with every quality,
// in the order of the file.
std::vector<std::string> DictionaryChordNames();

// The whole dictionary as the program ships it: CR LF line ends, 2 to 6
// variants of every chord of DictionaryChordNames.
std::string GenerateChordDictionaryText();

// Checks the bytes of a dictionary file: the format (name, one TAB, six
// fields "x" or 0..24 separated by single blanks, CR LF), every name a root
// with a quality of the dictionary, every line the rules above (rule 2 for
// variant 1 only), no repeated fingering, at most 8 variants of a chord and at
// least 2 of every chord of DictionaryChordNames. `report` gets one line per
// failure ("line N: ...", "chord X: ...") and a summary; true when all pass.
bool CheckChordDictionaryText(std::string_view bytes, std::string& report);

}  // namespace varelkon

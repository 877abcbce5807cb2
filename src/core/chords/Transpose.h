// Transposition of a song's chords: every chord name of its chord lines and
// angle brackets moved by a number of semitones, the rest of the text left
// byte for byte as it was.
//
// Which names move. The song page shows a chord line (">") and the text
// between "<" and ">" in the chord colour, and LinkChords makes links of the
// chord names there. A name moves when it stands in such a chord stretch:
// shown in the chord colour, or in a repeat mark's colour within a chord
// stretch (the "/ Dm" of a chord line "Am / Dm"); the colours nest and carry
// over line ends exactly as RenderLine opens and closes them, so a "<"
// without its ">" goes on into the next lines. Names are cut as LinkChords
// cuts them (an upper-case A to H and the chord characters that follow), and
// one moves only when
//  - ParseChordName reads it ("Am", "Hm7b5", "D/F#", "Gm6-5"), or it is
//    chords joined by "-" that each read ("Am-Dm-E7"); and
//  - it stands apart: the character before it is no Latin letter, digit or
//    ".", the one after it no Latin letter or ".", and neither is a byte
//    above ASCII (a Cyrillic letter), so that "N.C.", "D.C.", "CODA", "xAm"
//    and "Amдальше" stay.
// Anything else stays as written: labels, lyrics, comments, fragments in
// square brackets, names that do not read ("Bridge", "x2").
//
// How a name moves. The root and the bass note move; the quality suffix
// stays as written ("Hm7b5" + 1 = "Cm7b5", "D/F#" + 2 = "E/G#"). B-flat is
// written "B" and B natural "H", as the songs and accords.txt write them. A
// pitch with two names is spelled by the key the song lands in: flats in F,
// B, Eb, Ab, Db and Gb major and in D, G, C, F, B and Eb minor, sharps in all
// other keys. The song's key is its first chord that moves: its root is the
// tonic, minor when its third is minor ("Am", "Hm7", "Cdim"), else major.
// Shifting by 12 (or any multiple) changes nothing.
//
// Chord lines keep their columns: a name that grows takes blanks from the
// run after it, one that shrinks pads that run with blanks, and two names
// never touch, at least one blank stays between them (blanks that end the
// line may all go). Columns count as the
// page shows them: marks take no room, TABs reach the next multiple of 8. A
// name pushed right for want of blanks stays there when the song is shifted
// back. Chords on other lines just take their new names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chords/ChordName.h"

namespace varelkon {

// A transposition: the semitones (any integer, e.g. shift minus capo) and
// the spelling of pitches with two names.
struct ChordShift {
  int semitones = 0;
  // Nothing: spelled by the key of the text being shifted. A song shown page
  // by page or printed from a part should take it from the whole song
  // (SongChordShift), so that every part spells alike.
  std::optional<Spelling> spelling;

  ChordShift(int semitones = 0, std::optional<Spelling> spelling = std::nullopt)  // NOLINT
      : semitones(semitones), spelling(spelling) {}
  bool None() const { return semitones % 12 == 0; }
};

struct SongKey {
  int tonic = 0;  // pitch class
  bool minor = false;
};

// The key of a song body (or any text of body lines): its first chord that
// moves. Nothing when it has none.
std::optional<SongKey> FindSongKey(std::string_view body);

// Flats for F, B, Eb, Ab, Db, Gb major and D, G, C, F, B, Eb minor.
Spelling KeySpelling(SongKey key);

// The spelling after shifting the body by `semitones`: that of its key moved
// as far; sharps when the body has no chord.
Spelling SpellingAfterShift(std::string_view body, int semitones);

// The shift with its spelling fixed by the whole song body; give it to
// BuildSongPage or TransposeText for a page or part of that body.
ChordShift SongChordShift(std::string_view body, int semitones);

// One chord name (or names joined by "-") moved; the name as it is when it
// does not read as a chord.
std::string TransposeChordName(std::string_view name, int semitones, Spelling spelling);

// Body lines (each ended by LF or CR LF; a last line may have none) with
// their chords moved. The line ends and everything but the chords stay.
std::string TransposeText(std::string_view body, const ChordShift& shift);

// A whole song text as the editor holds it: the first line (the header) is
// kept, the body lines after it are shifted, spelled by the body's key.
// Only ASCII bytes are ever changed, so a UTF-8 text shifts as well as a
// Windows-1251 one (columns then count bytes, which only matters for a TAB
// after Cyrillic letters on a chord line).
std::string TransposeSongText(std::string_view songText, int semitones);

}  // namespace varelkon

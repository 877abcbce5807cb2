// Transposition of a song's chords, the chord names and fingerings it makes,
// and the file that keeps each song's key and capo. Promises checked:
//  - a shift of a multiple of 12 gives the text back byte for byte;
//  - only ASCII bytes change: every byte above 0x7F stays, in order, and so
//    does every line end, so lyrics and line count stay as written;
//  - the header line of a song text stays;
//  - a chord name that reads and moves becomes a name that reads as the same
//    chord moved, and the shift back by the same spelling gives its pitches
//    back (a name that would read as another chord stays as written);
//  - every fingering made for a name sounds exactly its chord (a slash
//    chord whose bass cannot sound lowest: the chord before its "/");
//  - the key-and-capo file reads back to the same bytes it writes, with
//    every value within its range.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "chords/ChordName.h"
#include "chords/Fingering.h"
#include "chords/Transpose.h"
#include "song/TransposeStore.h"

namespace varelkon::fuzz {
namespace {

std::string HighBytes(std::string_view text) {
  std::string high;
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\r' || c == '\n') high += c;
  return high;
}

void CheckText(std::string_view body, int semitones) {
  const std::string shifted = TransposeText(body, SongChordShift(body, semitones));
  CHECK(HighBytes(shifted) == HighBytes(body));
  CHECK(TransposeText(body, SongChordShift(body, semitones * 12)) == body);
  const std::string song = TransposeSongText(body, semitones);
  const size_t end = body.find('\n');
  CHECK(song.substr(0, end) == body.substr(0, end));
  CHECK(HighBytes(song) == HighBytes(body));
}

void CheckName(std::string_view name, int semitones, Spelling spelling) {
  const auto chord = ParseChordName(name);
  if (!chord) return;
  const std::string moved = TransposeChordName(name, semitones, spelling);
  // A name that would read as another chord once moved stays as written.
  if (moved == name) return;
  const auto movedChord = ParseChordName(moved);
  CHECK(movedChord.has_value());
  CHECK(movedChord->root == ((chord->root + semitones) % 12 + 12) % 12);
  CHECK(movedChord->suffix == chord->suffix);
  CHECK(movedChord->tones == chord->tones);
  const std::string back = TransposeChordName(moved, -semitones, spelling);
  const auto backChord = ParseChordName(back);
  CHECK(backChord.has_value());
  if (back != moved)
    CHECK(backChord->root == chord->root && backChord->bass == chord->bass);
  if (name.size() <= 12) {
    const auto notes = ChordNotesOf(name);
    CHECK(notes.has_value());
    // A slash chord whose bass cannot sound lowest gets the fingerings of
    // the chord before its "/".
    const auto slash = name.find('/');
    const auto upper = slash == std::string_view::npos ? notes : ChordNotesOf(name.substr(0, slash));
    for (const Frets& frets : GenerateFingerings(name, 2))
      CHECK(SoundsChord(*notes, frets) || (upper && SoundsChord(*upper, frets)));
  }
}

void CheckStore(std::string_view text) {
  const TransposeStore store = TransposeStore::Parse(text);
  const std::string written = store.Text();
  const TransposeStore again = TransposeStore::Parse(written);
  CHECK(again.Text() == written);
  CHECK(again.Size() == store.Size());
  for (size_t start = 0; start < written.size();) {
    const size_t end = written.find("\r\n", start);
    CHECK(end != std::string::npos);
    const std::string_view line(written.data() + start, end - start);
    const size_t tab = line.find('\t', line.find('\t') + 1);
    const SongTransposition value = again.Get(line.substr(tab + 1));
    CHECK(value.shift >= -kMaxShift && value.shift <= kMaxShift);
    CHECK(value.capo >= 0 && value.capo <= kMaxCapo);
    CHECK(!(value == SongTransposition{}));
    start = end + 2;
  }
}

}  // namespace
}  // namespace varelkon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varelkon;
  using namespace varelkon::fuzz;
  FuzzedDataProvider in(data, size);
  const int semitones = in.ConsumeIntegralInRange<int>(-30, 30);
  const Spelling spelling = in.ConsumeBool() ? Spelling::kFlats : Spelling::kSharps;
  const std::string name = in.ConsumeRandomLengthString(24);
  const std::string body = in.ConsumeRemainingBytesAsString();
  CheckText(body, semitones);
  CheckName(name, semitones, spelling);
  CheckStore(body);
  return 0;
}

// Imported text files and export names. A file brought into the library may be
// UTF-8 (most Linux text), UTF-16, or one of the old Russian code pages; the
// library keeps songs in Windows-1251, so an imported file is decoded first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varelkon {

struct DecodedText {
  // What was found: "UTF-8", "UTF-16LE", "UTF-16BE", "windows-1251", "KOI8-R",
  // "IBM866", "ISO-8859-5" (pure ASCII reports "windows-1251").
  std::string encoding;
  // The bytes are Windows-1251 (or ASCII) already: a song file can be a
  // byte-for-byte copy.
  bool cp1251 = false;
  // The whole text as UTF-8, BOM dropped, line breaks untouched.
  std::string utf8;
};

// The order of decisions:
//  1. A byte-order mark: EF BB BF is UTF-8, FF FE UTF-16LE, FE FF UTF-16BE.
//  2. No mark, an even length, and NUL bytes in every other place: UTF-16
//     written without a mark (Russian and Latin text in UTF-16 has 00 or 04 as
//     nearly every high byte).
//  3. Pure ASCII is reported as Windows-1251; valid UTF-8 holding a byte above
//     0x7F is UTF-8.
//  4. Otherwise one of Windows-1251, KOI8-R, IBM866 and ISO-8859-5, chosen by
//     how Russian each reading looks (see ImportText.cpp). Every byte of these
//     code pages is a character, so nothing is dropped: bytes that are not
//     UTF-8 (a cut or damaged UTF-8 file among them) are read this way.
// Nothing is dropped without a trace: a malformed sequence in UTF-8 after a
// mark, an unpaired surrogate or the odd last byte of UTF-16 each become U+FFFD
// (which CharactersOutsideCp1251 reports, so the user is told before saving);
// NUL bytes stay U+0000 characters; an empty file is an empty Windows-1251
// text. Time and memory grow in proportion to the size.
DecodedText DecodeImportedText(std::string_view bytes);

// What a song file made from a decoded text holds: `original` itself when it
// is Windows-1251 already, else the text in Windows-1251 with "?" for every
// character the code page cannot hold.
std::string SongFileBytes(std::string_view original, const DecodedText& decoded);
// Those characters, each once, in order (CharactersOutsideCp1251); none for
// a text that is Windows-1251 already.
std::vector<std::string> CharactersLost(const DecodedText& decoded);

// The title of an imported file: its name without the folder; when the name
// holds a ".", everything from its last "." on is removed ("song.crd" -> "song",
// "a.b.txt" -> "a.b", "noext" -> "noext"). Works on the UTF-8 file name.
std::string ImportTitle(std::string_view fileName);

// What an export writes, chosen by the name the user gave, in lower case
// (ASCII lower-casing is enough): the song file when it contains ".txt"
// anywhere, the rendered page when it contains ".html" anywhere (both when it
// holds both; neither when it holds neither).
struct ExportKinds {
  bool songText = false;
  bool page = false;
};
ExportKinds ExportKindsFor(std::string_view fileName);

}  // namespace varelkon

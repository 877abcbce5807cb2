// Windows-1251 <-> UTF-8. Song files, config.ini, accords.txt and out.html stay
// Windows-1251 bytes inside the program; these conversions are used only at the
// edges: widget texts, file names on disk, and songs that come in UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varelkon {

// Every byte converts; 0x98 (unassigned in the code page) maps to U+0098 so
// that any byte string survives the round trip.
std::string Cp1251ToUtf8(std::string_view cp1251);
std::u16string Cp1251ToUtf16(std::string_view cp1251);

// Strict: nothing when the text holds a character that Windows-1251 cannot
// hold or is not valid UTF-8.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);
// The same into `out` (replacing what it held), so that a buffer can be used
// again: false, and `out` unspecified, when the text does not convert.
bool Utf8ToCp1251(std::string_view utf8, std::string& out);

// Lenient: characters that cannot be held become '?'. Returns how many did
// not convert through `lost` when it is given.
std::string Utf8ToCp1251Lossy(std::string_view utf8, int* lost = nullptr);

char32_t Cp1251ByteToCodePoint(unsigned char byte);

// Songs copied in from Linux are often UTF-8. When a song file's bytes are
// valid UTF-8 and hold a byte above 0x7F, gives their Windows-1251 text (a
// leading byte-order mark dropped, what the code page cannot hold as '?');
// otherwise nothing, as the bytes are Windows-1251 (or ASCII) already.
std::optional<std::string> Utf8SongToCp1251(std::string_view bytes);

}  // namespace varelkon

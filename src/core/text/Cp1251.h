// Windows-1251 <-> UTF-8. Song files, config.ini, accords.txt and out.html stay
// Windows-1251 bytes inside the program; these conversions are used only at the
// edges: widget texts and file names on disk.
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

// Lenient: characters that cannot be held become '?'. Returns how many did
// not convert through `lost` when it is given.
std::string Utf8ToCp1251Lossy(std::string_view utf8, int* lost = nullptr);

char32_t Cp1251ByteToCodePoint(unsigned char byte);

}  // namespace varelkon

// Windows-1251 and UTF-8. The input is read both ways: as Windows-1251 bytes
// (every byte string must survive the way to UTF-8 and back) and as a UTF-8
// text (strict, lenient and song conversions must agree with each other and
// with the list of characters the code page cannot hold).
#include <algorithm>

#include "FuzzCheck.h"
#include "editor/EditorText.h"
#include "text/Cp1251.h"

namespace varelkon::fuzz {
namespace {

void CheckAsCp1251(std::string_view bytes) {
  const std::string utf8 = Cp1251ToUtf8(bytes);
  CHECK(IsValidUtf8(utf8));
  const std::vector<char32_t> points = CodePoints(utf8);
  CHECK(points.size() == bytes.size());
  const std::u16string utf16 = Cp1251ToUtf16(bytes);
  CHECK(utf16.size() == bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char32_t point = Cp1251ByteToCodePoint(static_cast<unsigned char>(bytes[i]));
    CHECK(points[i] == point);
    CHECK(utf16[i] == point);
    CHECK(point < 0xD800 || point > 0xDFFF);
  }

  // And back, byte for byte, by every way there is.
  const auto back = Utf8ToCp1251(utf8);
  CHECK(back && *back == bytes);
  std::string buffer = "left over from before";
  CHECK(Utf8ToCp1251(utf8, buffer) && buffer == bytes);
  int lost = -1;
  CHECK(Utf8ToCp1251Lossy(utf8, &lost) == bytes && lost == 0);
  CHECK(CharactersOutsideCp1251(utf8).empty());
}

void CheckAsUtf8(std::string_view text) {
  const bool valid = IsValidUtf8(text);
  const auto strict = Utf8ToCp1251(text);
  std::string buffer = "left over from before";
  const bool converted = Utf8ToCp1251(text, buffer);
  CHECK(converted == strict.has_value());
  if (strict) {
    CHECK(buffer == *strict);
    CHECK(valid);
    CHECK(Cp1251ToUtf8(*strict) == text);
  }

  int lost = -1;
  const std::string lenient = Utf8ToCp1251Lossy(text, &lost);
  CHECK(lost >= 0 && (lost == 0) == strict.has_value());
  if (strict) CHECK(lenient == *strict);
  CHECK(lenient.size() <= text.size());
  if (valid) CHECK(lenient.size() == CodePoints(text).size());
  CHECK(Utf8ToCp1251Lossy(text) == lenient);

  // The characters that cannot be saved: each once, each a character (or
  // the one stand-in for broken bytes), none that converts; none exactly
  // when the strict conversion works.
  const std::vector<std::string> outside = CharactersOutsideCp1251(text);
  CHECK(outside.empty() == strict.has_value());
  for (size_t i = 0; i < outside.size(); ++i) {
    CHECK(IsValidUtf8(outside[i]) && CodePoints(outside[i]).size() == 1);
    CHECK(!Utf8ToCp1251(outside[i]));
    for (size_t j = 0; j < i; ++j) CHECK(outside[j] != outside[i]);
    if (outside[i] != "\xEF\xBF\xBD") CHECK(text.find(outside[i]) != std::string_view::npos);
  }
  if (!valid)
    CHECK(std::find(outside.begin(), outside.end(), "\xEF\xBF\xBD") != outside.end());

  // A song file: read as UTF-8 when it is UTF-8 and not plain ASCII, its
  // byte-order mark dropped and what the code page lacks as "?".
  const auto song = Utf8SongToCp1251(text);
  if (IsAscii(text) || !valid) {
    CHECK(!song);
  } else {
    CHECK(song);
    const std::string_view withoutMark =
        text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
    CHECK(*song == Utf8ToCp1251Lossy(withoutMark));
  }
}

}  // namespace
}  // namespace varelkon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  varelkon::fuzz::CheckAsCp1251(bytes);
  varelkon::fuzz::CheckAsUtf8(bytes);
  return 0;
}

// An imported text file: its code page found, the text decoded, and the song
// file made of it; and the title an import gets. The input is the file; as a
// file name it is read too.
#include <set>

#include "FuzzCheck.h"
#include "output/ImportText.h"
#include "text/Cp1251.h"

namespace varelkon::fuzz {
namespace {

void CheckDecoded(std::string_view bytes) {
  const DecodedText decoded = DecodeImportedText(bytes);
  static const std::set<std::string> kEncodings = {
      "UTF-8", "UTF-16LE", "UTF-16BE", "windows-1251", "KOI8-R", "IBM866", "ISO-8859-5"};
  CHECK(kEncodings.contains(decoded.encoding));
  CHECK(IsValidUtf8(decoded.utf8));
  CHECK(decoded.cp1251 == (decoded.encoding == "windows-1251"));

  const std::string song = SongFileBytes(bytes, decoded);
  const std::vector<std::string> lost = CharactersLost(decoded);
  if (decoded.cp1251) {
    // Copied byte for byte, and the text shown is what those bytes say.
    CHECK(song == bytes);
    CHECK(decoded.utf8 == Cp1251ToUtf8(bytes));
    CHECK(lost.empty());
  } else {
    // The song file says the text, but for the characters reported lost.
    CHECK(song == Utf8ToCp1251Lossy(decoded.utf8));
    CHECK(lost.empty() == (Cp1251ToUtf8(song) == decoded.utf8));
  }

  if (decoded.encoding == "KOI8-R" || decoded.encoding == "IBM866" ||
      decoded.encoding == "ISO-8859-5" || decoded.cp1251) {
    // One character per byte, nothing dropped, ASCII as it is.
    const std::vector<char32_t> points = CodePoints(decoded.utf8);
    CHECK(points.size() == bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b < 0x80) CHECK(points[i] == b);
      if (b >= 0x80) CHECK(points[i] >= 0x80);
    }
  }
  if (decoded.encoding == "UTF-8") {
    const std::string_view text = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
    if (IsValidUtf8(text)) CHECK(decoded.utf8 == text);
    if (!bytes.starts_with("\xEF\xBB\xBF")) CHECK(!IsAscii(bytes) && IsValidUtf8(bytes));
  }
  if (IsAscii(bytes) && !bytes.empty() && bytes.find('\0') == std::string_view::npos)
    CHECK(decoded.cp1251);
  if (bytes.empty()) CHECK(decoded.cp1251 && decoded.utf8.empty());
}

void CheckTitle(std::string_view name) {
  const std::string title = ImportTitle(name);
  const std::string_view file = name.substr(name.rfind('/') + 1);  // npos + 1 is 0
  CHECK(title.find('/') == std::string::npos);
  CHECK(file.starts_with(title));
  if (file.find('.') != std::string_view::npos) {
    CHECK(file[title.size()] == '.' && file.find('.', title.size() + 1) == std::string_view::npos);
  } else {
    CHECK(title == file);
  }
}

}  // namespace
}  // namespace varelkon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  varelkon::fuzz::CheckDecoded(bytes);
  varelkon::fuzz::CheckTitle(bytes.substr(0, 256));
  return 0;
}

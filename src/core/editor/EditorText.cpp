/*
 * Normalises line breaks to CR LF for the editor. It also lists the characters that a Windows-1251
 * save cannot hold, walking the UTF-8 with ICU's U8_NEXT and testing each non-ASCII sequence with
 * Utf8ToCp1251.
 */
#include "editor/EditorText.h"

#include <unicode/utf8.h>

#include <unordered_set>

#include "text/Cp1251.h"

namespace varelkon {

std::string LoadEditorText(std::string_view fileText) {
  std::string out;
  out.reserve(fileText.size() + fileText.size() / 16);
  for (size_t i = 0; i < fileText.size(); ++i) {
    const char c = fileText[i];
    if (c == '\r') {
      out += "\r\n";
      // CR LF is a single break: skipping its LF keeps "\r\n" from becoming two line ends.
      if (i + 1 < fileText.size() && fileText[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::vector<std::string> CharactersOutsideCp1251(std::string_view utf8) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::vector<std::string> found;
  std::unordered_set<UChar32> seen;
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int64_t>(utf8.size());
  int64_t i = 0;
  while (i < length) {
    if (bytes[i] < 0x80) {  // ASCII is all in the code page
      ++i;
      continue;
    }
    const int64_t start = i;
    UChar32 c;
    // U8_NEXT moves `i` past the sequence, or past the ill-formed bytes, and then sets `c`
    // negative.
    U8_NEXT(bytes, i, length, c);
    const std::string_view sequence = utf8.substr(start, i - start);
    if (c >= 0 && Utf8ToCp1251(sequence)) continue;
    // Broken bytes are listed as U+FFFD, so they are the same entry as a real one.
    if (!seen.insert(c < 0 ? 0xFFFD : c).second) continue;
    // A valid character is stored as its own UTF-8 bytes, taken from the input.
    found.emplace_back(c < 0 ? kReplacement : sequence);
  }
  return found;
}

}  // namespace varelkon

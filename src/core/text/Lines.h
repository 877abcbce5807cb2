// Line-by-line reading of a settings or data file, and its lines' fields.
#pragma once

#include <string_view>
#include <vector>

namespace varelkon {

// Calls `visit` with every line of the text, without its line end: LF or
// CR LF end a line, and a last line without a line end still counts.
template <typename F>
void ForEachLine(std::string_view text, F&& visit) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t lf = text.find('\n', pos);
    if (lf == std::string_view::npos) lf = text.size();
    std::string_view line = text.substr(pos, lf - pos);
    pos = lf + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    visit(line);
  }
}

// The parts of the text between separators, empty ones included: "a,,b"
// gives "a", "", "b", and an empty text one empty part.
inline std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace varelkon

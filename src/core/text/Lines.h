// Line-by-line reading of a settings or data file.
#pragma once

#include <string_view>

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

}  // namespace varelkon

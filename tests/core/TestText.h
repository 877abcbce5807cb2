// Test helpers: literals are written in UTF-8 and compared as the
// Windows-1251 bytes the program works with.
#pragma once

#include <string>
#include <string_view>

#include "text/Cp1251.h"

namespace varelkon::test {

inline std::string W(std::string_view utf8) {
  auto converted = Utf8ToCp1251(utf8);
  if (!converted) throw std::invalid_argument("not Windows-1251: " + std::string(utf8));
  return *converted;
}

inline std::string F(std::string_view color) {
  return "<font color=\"" + std::string(color) + "\">";
}

inline std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

}  // namespace varelkon::test

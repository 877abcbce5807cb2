// Test helpers: literals are written in UTF-8 and compared as the
// Windows-1251 bytes the program works with.
#pragma once

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <stdexcept>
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

// A text in another encoding, made with ICU; a character the target cannot
// hold is an error in the test, not a substitute byte.
inline std::string Encode(std::string_view utf8, const char* to) {
  UErrorCode status = U_ZERO_ERROR;
  std::u16string units(utf8.size(), u'\0');
  int32_t length = 0;
  u_strFromUTF8(units.data(), static_cast<int32_t>(units.size()), &length, utf8.data(),
                static_cast<int32_t>(utf8.size()), &status);
  UConverter* converter = ucnv_open(to, &status);
  ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  std::string out(units.size() * 4 + 4, '\0');
  const int32_t n = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                                    units.data(), length, &status);
  ucnv_close(converter);
  if (U_FAILURE(status)) throw std::invalid_argument(std::string("cannot encode in ") + to);
  out.resize(static_cast<size_t>(n));
  return out;
}

inline std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

}  // namespace varelkon::test

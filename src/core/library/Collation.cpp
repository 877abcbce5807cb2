/*
 * Wraps one ICU collator for "ru" at tertiary strength. SortKey and Compare both turn the
 * Windows-1251 bytes into UTF-16 with Cp1251ToUtf16 before asking ICU. Instance gives one object
 * shared by the process and built on first use. The constructor throws when ICU cannot open the
 * collator, and the destructor closes it.
 */
#include "library/Collation.h"

#include <unicode/ucol.h>

#include <stdexcept>

#include "text/Cp1251.h"

namespace varelkon {

RussianCollation::RussianCollation() {
  UErrorCode status = U_ZERO_ERROR;
  collator_ = ucol_open("ru", &status);
  if (U_FAILURE(status) || collator_ == nullptr)
    throw std::runtime_error(std::string("ICU collator for ru: ") + u_errorName(status));
  // At tertiary strength, letter case counts only between texts that are otherwise equal.
  ucol_setStrength(collator_, UCOL_TERTIARY);
}

RussianCollation::~RussianCollation() { ucol_close(collator_); }

std::string RussianCollation::SortKey(std::string_view cp1251) const {
  const std::u16string text = Cp1251ToUtf16(cp1251);
  const auto* chars = reinterpret_cast<const UChar*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  // The first guess is 4 bytes per UTF-16 unit plus 16. ucol_getSortKey returns the length it
  // needs, including a final zero, so a short guess is resized and filled again.
  std::string key(text.size() * 4 + 16, '\0');
  int32_t needed = ucol_getSortKey(collator_, chars, length, reinterpret_cast<uint8_t*>(key.data()),
                                   static_cast<int32_t>(key.size()));
  if (needed > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<size_t>(needed));
    needed = ucol_getSortKey(collator_, chars, length, reinterpret_cast<uint8_t*>(key.data()),
                             static_cast<int32_t>(key.size()));
  }
  // A result of zero yields an empty key; otherwise the key keeps needed − 1 bytes.
  key.resize(needed > 0 ? static_cast<size_t>(needed - 1) : 0);  // drop the terminating 0
  return key;
}

int RussianCollation::Compare(std::string_view a, std::string_view b) const {
  const std::u16string ua = Cp1251ToUtf16(a);
  const std::u16string ub = Cp1251ToUtf16(b);
  return ucol_strcoll(collator_, reinterpret_cast<const UChar*>(ua.data()),
                      static_cast<int32_t>(ua.size()), reinterpret_cast<const UChar*>(ub.data()),
                      static_cast<int32_t>(ub.size()));
}

const RussianCollation& RussianCollation::Instance() {
  // A function-local static is built once, and the language makes its first initialisation
  // thread-safe.
  static const RussianCollation instance;
  return instance;
}

}  // namespace varelkon

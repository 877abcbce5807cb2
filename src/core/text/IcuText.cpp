/*
 * Converts text in an encoding ICU knows to UTF-8, with each converter owned by a smart pointer
 * that closes it. The conversion streams through fixed pivot and output buffers and repeats until
 * ICU no longer asks for more room.
 */
#include "text/IcuText.h"

#include <array>
#include <stdexcept>

namespace varelkon {

IcuConverter OpenIcuConverter(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  // An empty name gives a null converter without calling ICU, and a failed open is reset to null
  // too, so callers must test the result.
  IcuConverter converter(name.empty() ? nullptr : ucnv_open(name.c_str(), &status), ucnv_close);
  if (U_FAILURE(status)) converter.reset();
  return converter;
}

std::string IcuToUtf8(UConverter* source, std::string_view bytes) {
  const IcuConverter target = OpenIcuConverter("UTF-8");
  if (!target) throw std::runtime_error("ICU has no UTF-8 converter");
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  std::array<UChar, 4096> pivot;
  UChar* pivotSource = pivot.data();
  UChar* pivotTarget = pivot.data();
  std::array<char, 16384> buffer;
  const char* in = bytes.data();
  const char* const inEnd = in + bytes.size();
  for (bool reset = true;; reset = false) {
    char* written = buffer.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_convertEx(target.get(), source, &written, buffer.data() + buffer.size(), &in, inEnd,
                   pivot.data(), &pivotSource, &pivotTarget, pivot.data() + pivot.size(), reset,
                   /*flush=*/true, &status);
    out.append(buffer.data(), static_cast<size_t>(written - buffer.data()));
    // Overflow means the 16 KB buffer filled up: its bytes are already kept, and the next call
    // resumes where `in` and the pivot pointers stopped, now with reset false.
    if (status == U_BUFFER_OVERFLOW_ERROR) continue;
    if (U_FAILURE(status))
      throw std::runtime_error(std::string("cannot convert from ") + ucnv_getName(source, &status));
    return out;
  }
}

}  // namespace varelkon

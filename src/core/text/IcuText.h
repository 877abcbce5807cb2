// ICU's converters for texts that come from outside in other encodings.
#pragma once

#include <unicode/ucnv.h>

#include <memory>
#include <string>
#include <string_view>

namespace varelkon {

using IcuConverter = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

// The converter of an encoding name ICU knows ("KOI8-R", "utf-8"); none for
// an unknown or empty name (an empty one would be ICU's default converter,
// which nobody asked for).
IcuConverter OpenIcuConverter(const std::string& name);

// The whole text as UTF-8, through a few kilobytes of buffers whatever its
// size. ICU's default callback turns a malformed or cut-short sequence into
// U+FFFD. Throws std::runtime_error only when ICU itself fails.
std::string IcuToUtf8(UConverter* source, std::string_view bytes);

}  // namespace varelkon

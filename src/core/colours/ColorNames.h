// The 15 colour names the colour dialog offers, with their grid positions and
// values, and the conversions between them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varelkon {

// A colour value as 0xRRGGBB.
using Rgb = std::uint32_t;

inline constexpr int kColorGridCells = 16;  // 4 x 4; the last cell, white, cannot be chosen
inline constexpr int kColorWhiteCell = 15;
inline constexpr Rgb kWhite = 0xFFFFFF;

// Grid index of the name; a name outside the table gives 0.
int ColorNameToIndex(std::string_view name);
// Value of the name; a name outside the table gives black.
Rgb ColorNameToValue(std::string_view name);
// Value of grid index 0..15 (15 is white).
Rgb IndexToColorValue(int index);
// The name with this value; a value outside the table gives an empty name.
std::string ColorValueToName(Rgb value);

}  // namespace varelkon

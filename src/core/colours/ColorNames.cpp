/*
 * Converts between the colour dialog's 15 names, their grid cells and their values using one
 * constant table that is searched from the front. The table's order is the grid order, so an
 * entry's position is its cell index.
 */
#include "colours/ColorNames.h"

#include <array>

namespace varelkon {
namespace {

struct NamedColor {
  std::string_view name;
  Rgb value;
};

// Reordering entries changes which cell ColorNameToIndex and IndexToColorValue give for each
// colour.
constexpr std::array<NamedColor, 15> kColorNameTable = {{
    {"black", 0x000000},
    {"maroon", 0x800000},
    {"green", 0x008000},
    {"olive", 0x808000},
    {"navy", 0x000080},
    {"purple", 0x800080},
    {"teal", 0x008080},
    {"silver", 0xC0C0C0},
    {"gray", 0x808080},
    {"red", 0xFF0000},
    {"lime", 0x00FF00},
    {"yellow", 0xFFFF00},
    {"blue", 0x0000FF},
    {"fuchsia", 0xFF00FF},
    {"aqua", 0x00FFFF},
}};

}  // namespace

int ColorNameToIndex(std::string_view name) {
  for (size_t i = 0; i < kColorNameTable.size(); ++i)
    if (kColorNameTable[i].name == name) return static_cast<int>(i);
  return 0;
}

Rgb ColorNameToValue(std::string_view name) {
  for (const auto& color : kColorNameTable)
    if (color.name == name) return color.value;
  return 0x000000;
}

// Cell 15 lies past the table's 15 entries, so it falls through to white, as do negative and
// larger indices.
Rgb IndexToColorValue(int index) {
  if (index >= 0 && index < static_cast<int>(kColorNameTable.size()))
    return kColorNameTable[static_cast<size_t>(index)].value;
  return kWhite;
}

std::string ColorValueToName(Rgb value) {
  // The table's values are all distinct, so the first match is the only one.
  for (const auto& color : kColorNameTable)
    if (color.value == value) return std::string(color.name);
  return {};
}

}  // namespace varelkon

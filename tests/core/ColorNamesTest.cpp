/*
 * Checks conversions between fifteen colour names, their indexes and 0xRRGGBB values, and what an
 * unknown name or value gives: index 0, value 0 or an empty name.
 */
#include <gtest/gtest.h>

#include "colours/ColorNames.h"

namespace varelkon {
namespace {

TEST(ColorNames, Conversions) {
  EXPECT_EQ(ColorNameToIndex("aqua"), 14);
  EXPECT_EQ(ColorNameToIndex("white"), 0);
  // Names are matched case by case, so "Blue" is unknown and gets index 0, the same index as
  // "black", and value 0x000000.
  EXPECT_EQ(ColorNameToIndex("Blue"), 0);
  EXPECT_EQ(ColorNameToIndex(""), 0);
  EXPECT_EQ(ColorNameToValue("Blue"), 0x000000u);
  EXPECT_EQ(ColorNameToValue("#ff0000"), 0x000000u);
  EXPECT_EQ(ColorNameToValue("teal"), 0x008080u);
  EXPECT_EQ(ColorValueToName(0xC0C0C0), "silver");
  EXPECT_EQ(ColorValueToName(0x808080), "gray");
  EXPECT_EQ(IndexToColorValue(7), 0xC0C0C0u);
  EXPECT_EQ(IndexToColorValue(8), 0x808080u);
  // White is no name in the table, so its value has no name.
  EXPECT_EQ(ColorValueToName(0xFFFFFF), "");
  EXPECT_EQ(ColorValueToName(0x123456), "");
}

TEST(ColorNames, EveryNameSurvivesTheRoundTrip) {
  const char* names[] = {"black", "maroon", "green", "olive",  "navy", "purple",  "teal", "silver",
                         "gray",  "red",    "lime",  "yellow", "blue", "fuchsia", "aqua"};
  // The array is in index order, so names[i] must map to index i and come back unchanged through
  // its value.
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(ColorNameToIndex(names[i]), i);
    EXPECT_EQ(ColorValueToName(IndexToColorValue(ColorNameToIndex(names[i]))), names[i]);
  }
}

}  // namespace
}  // namespace varelkon

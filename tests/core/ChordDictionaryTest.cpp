/*
 * Checks how dictionary text becomes name and fingering entries, how the variants of one chord
 * name are counted and found by number, how a fingering string becomes six frets, and how loading
 * reports a missing file through a FileResult.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "chords/ChordDictionary.h"

namespace varelkon {
namespace {

TEST(ChordDictionary, VariantsAreCountedAcrossOtherChords) {
  // The seven lines give six entries: the empty line between two CR LF pairs makes no entry, so
  // "no tab here" lands at index 4 and B at index 5.
  const ChordDictionary d = ParseChordDictionary(
      "Am\t0 1 2 2 0 x\r\nC\t0 1 0 2 3 x\r\n\r\nAm\t5 5 5 7 7 5\r\nAm \t1 1 1 1 1 1\r\n"
      "no tab here\nB\tx x 3\t3 1 x\n");
  ASSERT_EQ(d.size(), 6u);
  EXPECT_EQ(CountChordVariants(d, "Am"), 2);
  // Variant numbers start at 1 and count only entries whose name matches exactly, so number 0
  // finds nothing and number 3 runs past the two Am lines.
  EXPECT_EQ(FindChordVariant(d, "Am", 1), "0 1 2 2 0 x");
  EXPECT_EQ(FindChordVariant(d, "Am", 2), "5 5 5 7 7 5");  // the blank line shifts nothing
  EXPECT_EQ(FindChordVariant(d, "Am", 3), std::nullopt);
  EXPECT_EQ(FindChordVariant(d, "Am", 0), std::nullopt);
  EXPECT_EQ(CountChordVariants(d, "am"), 0);   // case counts
  EXPECT_EQ(CountChordVariants(d, "Am "), 1);  // so do blanks
  EXPECT_EQ(d[4].name, "");                    // a line without TAB
  EXPECT_EQ(d[4].fingering, "no tab here");
  EXPECT_EQ(CountChordVariants(d, "no tab here"), 0);
  // The name ends at the first TAB, so every later TAB stays inside the fingering.
  EXPECT_EQ(FindChordVariant(d, "B", 1), "x x 3\t3 1 x");  // further TABs belong to it
  EXPECT_EQ(FindChordVariant(ChordDictionary{}, "Am", 1), std::nullopt);
}

TEST(ChordDictionary, ParseFingering) {
  struct Case {
    const char* fingering;
    std::optional<Frets> frets;
  };
  const Case cases[] = {
      {"0 1 0 2 3 x", Frets{0, 1, 0, 2, 3, -1}},
      {"8 8 9 10 10 8", Frets{8, 8, 9, 10, 10, 8}},
      {"x x x x x x", Frets{-1, -1, -1, -1, -1, -1}},
      {"12 12 12 12 12 12", Frets{12, 12, 12, 12, 12, 12}},
      {"0 1 0 2 3 -1", Frets{0, 1, 0, 2, 3, -1}},
      {"0 1 0 2 3 X", std::nullopt},
      {"0  1 0 2 3 x", std::nullopt},
      {"0 1 0 2 3", std::nullopt},
      {"0 1 0 2 3 x ", std::nullopt},
      {"0 1 0 2 3  5", std::nullopt},
      {"", std::nullopt},
      {"a b c d e f", std::nullopt},
  };
  // A fingering is accepted only as exactly six fields separated by single blanks, each a fret
  // number, "x" or "-1" for a muted string; "X", a double blank, a trailing blank or five fields
  // are refused.
  for (const auto& c : cases) EXPECT_EQ(ParseFingering(c.fingering), c.frets) << c.fingering;
}

TEST(ChordDictionary, LoadingReportsAMissingFile) {
  test::TempDir dir;
  FileResult result;
  // A missing file gives an empty dictionary and the system's error text in result.
  EXPECT_TRUE(LoadChordDictionary(dir.path() / "accords.txt", result).empty());
  EXPECT_EQ(result.error, "No such file or directory");
  // The same result object is reused, so ok must be set again by the successful load.
  dir.Write("accords.txt", "C\t0 1 0 2 3 x\r\n");
  EXPECT_EQ(LoadChordDictionary(dir.path() / "accords.txt", result).size(), 1u);
  EXPECT_TRUE(result.ok);
}

}  // namespace
}  // namespace varelkon

/*
 * Checks that TransposeStore survives a round trip through Text and Parse, keeps only songs with a
 * nonzero shift or capo, clamps values, skips damaged lines, moves values with a song and forgets
 * the songs below a deleted folder. It also checks the sign formatting of ShiftText. As the
 * expected strings show, each line is shift TAB capo TAB title CRLF, sorted by title.
 */
#include <gtest/gtest.h>

#include "TestText.h"
#include "song/TransposeStore.h"

namespace varelkon {
namespace {

using test::W;

TEST(TransposeStore, ReadsWhatItWritesForAnyTitle) {
  TransposeStore store;
  // Titles with the characters a line format could trip on.
  const std::string titles[] = {W("Барды\\Чёрный ворон"), W("a=b [c]; #d"), W("  пробелы  "),
                                W("Папка\\Под\\Песня, \"кавычки\"")};
  int n = 0;
  for (const auto& title : titles) {
    // The titles get 0→{-2,1}, 1→{-1,4}, 2→{0,7} and 3→{1,10}; none is {0,0}, so all four are
    // kept.
    store.Set(title, {n - 2, n * 3 + 1});
    ++n;
  }
  const TransposeStore read = TransposeStore::Parse(store.Text());
  EXPECT_EQ(read.Text(), store.Text());
  n = 0;
  for (const auto& title : titles) {
    EXPECT_EQ(read.Get(title), (SongTransposition{n - 2, n * 3 + 1})) << title;
    ++n;
  }
  EXPECT_EQ(read.Size(), 4u);
}

TEST(TransposeStore, KeepsOnlySongsWithAShiftOrCapoWithinRange) {
  TransposeStore store;
  store.Set("a", {2, 0});
  store.Set("b", {0, 3});
  store.Set("c", {0, 0});
  store.Set("d", {40, -5});
  // c with {0,0} is dropped, and d's {40,-5} is stored clamped as shift 11 and capo 0.
  EXPECT_EQ(store.Text(), "2\t0\ta\r\n0\t3\tb\r\n11\t0\td\r\n");
  store.Set("a", {0, 0});  // back to the song as written
  EXPECT_EQ(store.Get("a"), SongTransposition{});
  EXPECT_EQ(store.Size(), 2u);
  EXPECT_EQ(store.Get("d").Semitones(), 11);
  // Semitones here comes out as shift minus capo: 11−0=11, −3−2=−5.
  EXPECT_EQ((SongTransposition{-3, 2}).Semitones(), -5);
}

TEST(TransposeStore, DamagedLinesAreLeftOut) {
  const TransposeStore store = TransposeStore::Parse(
      "2\t1\tgood\r\n"
      "x\t1\tbad number\r\n"
      "2\t\tno capo\r\n"
      "3\t0\t\r\n"
      "only text\r\n"
      "\r\n"
      "-99\t99\tclamped\n"
      "1\t0\tlast without line end");
  // Of the bad lines only the −99/99 one survives, clamped to −11 and 11; a bare LF and a missing
  // final line end both still read.
  EXPECT_EQ(store.Text(), "-11\t11\tclamped\r\n2\t1\tgood\r\n1\t0\tlast without line end\r\n");
}

TEST(TransposeStore, AMovedSongTakesItsValuesAlong) {
  TransposeStore store;
  store.Set("A\\song", {2, 1});
  store.Set("B\\song", {-1, 0});
  store.Move("A\\song", "B\\song");  // over a song whose values give way
  EXPECT_EQ(store.Get("A\\song"), SongTransposition{});
  EXPECT_EQ(store.Get("B\\song"), (SongTransposition{2, 1}));
  store.Move("C\\none", "B\\song");  // a song without values clears the place
  EXPECT_EQ(store.Size(), 0u);
}

TEST(TransposeStore, ADeletedFolderForgetsOnlyTheSongsBelowIt) {
  TransposeStore store;
  for (const char* path : {"A", "A\\one", "A\\two", "A\\sub\\three", "AB\\four", "Ab\\five"})
    store.Set(path, {1, 0});
  // "A" itself, "AB" and "Ab" are not below A\, so they stay.
  EXPECT_TRUE(store.EraseFolder("A"));
  // Paths on either side of the folder's in the file's order stay.
  EXPECT_EQ(store.Text(), "1\t0\tA\r\n1\t0\tAB\\four\r\n1\t0\tAb\\five\r\n");
  EXPECT_FALSE(store.EraseFolder("A"));  // nothing left below it
}

TEST(TransposeStore, ShiftText) {
  EXPECT_EQ(ShiftText(0), "0");
  EXPECT_EQ(ShiftText(2), "+2");
  EXPECT_EQ(ShiftText(-3), "\u22123");
  EXPECT_EQ(ShiftText(-11), "\u221211");
}

}  // namespace
}  // namespace varelkon

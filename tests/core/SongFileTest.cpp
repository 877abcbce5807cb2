#include <gtest/gtest.h>

#include "TempDir.h"
#include "TestText.h"
#include "song/SongFile.h"

namespace varelkon {
namespace {

using test::TempDir;
using test::W;

// Windows-1251 bytes 0x20..0xFF but CR and LF: Cyrillic and signs that are
// never valid UTF-8 in this order.
std::string AllCp1251Text() {
  std::string text;
  for (int b = 0x20; b < 0x100; ++b) text.push_back(static_cast<char>(b));
  return text;
}

struct EncodingCase {
  const char* name;
  std::string bytes, header, body;  // header and body as Windows-1251
};

std::vector<EncodingCase> EncodingCases() {
  const std::string long_ascii(70000, 'a');  // past the block a header is read in
  return {
      {"UTF-8 Cyrillic", "Песня#!song a.mid\r\nAm  C\nЯ иду, ёж\n", W("Песня#!song a.mid"),
       W("Am  C\r\nЯ иду, ёж\r\n")},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFПесня\nтекст", W("Песня"), W("текст\r\n")},
      {"ASCII with a byte-order mark", "\xEF\xBB\xBFTitle\nx", "Title", "x\r\n"},
      {"UTF-8 the code page cannot hold", "Über 5€\n日本 — ё\n", "?ber 5" + W("€"),
       "?? " + W("— ё") + "\r\n"},
      {"Windows-1251", W("Песня\r\nАккорды Am\r\n"), W("Песня"), W("Аккорды Am\r\n")},
      {"every Windows-1251 byte", AllCp1251Text() + "\n" + AllCp1251Text(), AllCp1251Text(),
       AllCp1251Text() + "\r\n"},
      // Looks like a byte-order mark in Windows-1251 ("п»ї"); the rest is not UTF-8.
      {"Windows-1251 opening п»ї", W("п»їПесня\nx"), W("п»їПесня"), "x\r\n"},
      // Only the whole file tells: a UTF-8 header over a Windows-1251 body.
      {"UTF-8 header, Windows-1251 body", "Песня\n" + W("текст"), "Песня", W("текст") + "\r\n"},
      {"UTF-8 cut short", "Песня\n\xD0", "Песня", "\xD0\r\n"},
      {"ASCII", "Title#!x\r\nAm\r\n", "Title#!x", "Am\r\n"},
      {"long UTF-8", "Песня\n" + long_ascii + "ё", W("Песня"), long_ascii + W("ё") + "\r\n"},
      {"long, not UTF-8 at the end", "Песня\n" + long_ascii + W("ё"), "Песня",
       long_ascii + W("ё") + "\r\n"},
  };
}

TEST(SongFile, ReadingForTheViewerSplitsHeaderAndBody) {
  struct Case {
    std::string bytes, header, body;
  };
  const Case cases[] = {
      {"", "", ""},
      {"T", "T", ""},
      {"T\r\n", "T", ""},
      {"T\n", "T", ""},
      {"\n", "", ""},
      {"\na", "", "a\r\n"},
      {"T\na\r\nb", "T", "a\r\nb\r\n"},  // last line without a line end
      {"T\n\n", "T", "\r\n"},            // one empty body line
      {"T\r\n\r\n\r\nx\r\n", "T", "\r\n\r\nx\r\n"},
      {"T\na\rb\n", "T", "ab\r\n"},  // a lone CR is dropped
      {"T\r\r\na\r", "T", "a\r\n"},
      {std::string("T\0\n\0x", 5), std::string("T\0", 2), std::string("\0x\r\n", 4)},
  };
  for (const auto& c : cases) {
    const SongText song = ReadSongForView(c.bytes);
    EXPECT_EQ(song.header, c.header) << testing::PrintToString(c.bytes);
    EXPECT_EQ(song.body, c.body) << testing::PrintToString(c.bytes);
  }
}

TEST(SongFile, UTF8SongsAreReadAsWindows1251) {
  for (const auto& c : EncodingCases()) {
    const SongText song = ReadSongForView(c.bytes);
    EXPECT_EQ(song.header, c.header) << c.name;
    EXPECT_EQ(song.body, c.body) << c.name;
  }
}

TEST(SongFile, HeaderIsReadAsTheViewerReadsIt) {
  TempDir dir;
  for (const auto& c : EncodingCases()) {
    const auto file = dir.Write("song.txt", c.bytes);
    std::string header = "stale";
    ASSERT_TRUE(ReadSongHeader(file, header)) << c.name;
    EXPECT_EQ(header, c.header) << c.name;
  }
  const std::string longHeader = "Песня " + std::string(70000, 'x');  // no line end in the block
  const auto file = dir.Write("song.txt", longHeader + "\nтекст");
  std::string header;
  ASSERT_TRUE(ReadSongHeader(file, header));
  EXPECT_EQ(header, W(longHeader));
  EXPECT_FALSE(ReadSongHeader(dir.path() / "none.txt", header));
}

TEST(SongFile, TitlePartEndsAtTheFirstDirective) {
  struct Case {
    const char* header;
    const char* title;
  };
  const Case cases[] = {
      {"Song#!song a.mid#!metronome 120#!x", "Song"},
      {"#!song a.mid", ""},
      {"  plain title  ", "  plain title  "},
      {"a # ! b#!", "a # ! b"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TitlePart(c.header), c.title) << c.header;
}

}  // namespace
}  // namespace varelkon

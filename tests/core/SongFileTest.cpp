#include <gtest/gtest.h>

#include "song/SongFile.h"

namespace varelkon {
namespace {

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

#include <gtest/gtest.h>

#include "app/MainWindowTexts.h"
#include "text/Cp1251.h"

namespace varelkon {
namespace {

std::string W(const char* utf8) { return *Utf8ToCp1251(utf8); }

TEST(MainWindowTexts, SongNameComesFromTheFourthLineOfThePage) {
  struct Case {
    const char* head;  // UTF-8, stored as Windows-1251
    const char* name;
  };
  const Case cases[] = {
      {"<html>\r\n<head>\r\n<meta>\r\n<title>Барды - Осень</title>\r\n<body>", "Барды - Осень"},
      {"a\nb\nc\n<title>abc\n", "abc"},    // fewer than 8 left: nothing cut at the end
      {"a\nb\nc\n<title>abcdefgh\n", ""},  // exactly 8 left: all of them cut
      {"a\nb\nc\n123456789012345\n", ""},  // 15 characters give nothing
      {"a\nb\nc\n<titl", ""},              // fewer than 7 characters
      {"a\nb\nc", ""},                     // fewer than four lines
      {"", ""},
      {"a\r\nb\r\nc\r\n<title>x</title>", "x"},  // the last line without its end
      {"a\nb\nc\n<title>&lt;b&gt; &amp; c</title>\n", "<b> & c"},
      {"a\n\n\n<title>four</title>\nfive", "four"},
  };
  for (const auto& c : cases) EXPECT_EQ(SongNameFromPage(W(c.head)), W(c.name)) << c.head;
}

TEST(MainWindowTexts, CaptionAndStatusPanels) {
  EXPECT_EQ(ProgramCaption(), W("Варелкон"));
  EXPECT_EQ(SongCaption(W("Барды - Осень")), W("Варелкон: Барды - Осень"));
  EXPECT_EQ(SongCaption(""), W("Варелкон: "));
  EXPECT_EQ(SongCountStatusBeforeScan(), W(" Песен:"));
  EXPECT_EQ(SongCountStatus(0), W(" Песен: 0"));
  EXPECT_EQ(SongCountStatus(100000), W(" Песен: 100000"));
  // The title part ends at the first "#!"; blanks are kept.
  EXPECT_EQ(SongTitleStatus(W("Осенний вальс #!metronome 90")), W(" Осенний вальс "));
  EXPECT_EQ(SongTitleStatus(W("#!song a.mid")), " ");
  EXPECT_EQ(SongTitleStatus(W("Просто песня")), W(" Просто песня"));
  EXPECT_EQ(StartStatus().front(), ' ');
}

}  // namespace
}  // namespace varelkon

/*
 * Checks how a song file becomes text for printing: the header line never prints, each body line's
 * label column is padded to sixteen places, marks are taken out and lines starting with a dash
 * print as empty lines. PrintOptions can keep a single page, counted between dash lines, and can
 * leave chords out. PrintLines then splits the printed text into lines.
 */
#include <gtest/gtest.h>

#include "TestText.h"
#include "output/PrintText.h"

namespace varelkon {
namespace {

using test::Blanks;
using test::W;

// The header carries directives; whatever it holds, it never appears in the output.
const std::string kHeader = W("Звезда #!song звезда.mid #!metronome 120\r\n");

TEST(PrintText, LinesAsPrinted) {
  struct Case {
    const char* body;     // after the header; every line followed by CR LF
    std::string printed;  // the same
  };
  // "Припев:" has 7 characters, so 9 blanks pad it to 16. A label of 16 or more characters gets no
  // blank, and its TABs vanish. "!" and ">" lines print their content after 16 blanks. In "<-->"
  // the marks go first, which leaves a dash line, so it prints empty. "!!x" loses only the first
  // "!".
  const Case cases[] = {
      {"Припев:\t\tТекст, текст...\r\n", W("Припев:") + Blanks(9) + W("Текст, текст...\r\n")},
      {"!\t\tмедленно\r\n", Blanks(16) + W("медленно\r\n")},
      {">\t\t<Am>     Dm\r\n", Blanks(16) + "Am     Dm\r\n"},
      {"(1)\tТекст\r\n", "(1)" + Blanks(13) + W("Текст\r\n")},
      {"\t\t\tТекст\r\n", Blanks(16) + W("\tТекст\r\n")},  // one TAB is kept
      {"Очень длинная метка:\tТекст\r\n", W("Очень длинная метка:Текст\r\n")},
      {"Ровно16символов:\t\tx\r\n", W("Ровно16символов:x\r\n")},
      {"\t\tслова } 2 раза\r\n", Blanks(16) + W("слова } 2 раза\r\n")},
      {"\t\ta\tb\r\n", Blanks(16) + "a\tb\r\n"},  // TABs further on stay
      {"\t\t[x02210] <Am>текст\r\n", Blanks(16) + W("x02210 Amтекст\r\n")},
      {"-\r\n", "\r\n"},
      {"--- конец ---\r\n", "\r\n"},
      {"<-->\r\n", "\r\n"},  // the marks go first, then the dash counts
      {"!\r\n", "\r\n"},
      {"!!x\r\n", "!x\r\n"},
      {"\r\n", "\r\n"},
      {"без табуляции\r\n", W("без табуляции\r\n")},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PreparePrintText(kHeader + W(c.body), {}), c.printed)
        << testing::PrintToString(W(c.body));
}

TEST(PrintText, HeaderIsNeverPrinted) {
  EXPECT_EQ(PreparePrintText(kHeader, {}), "");
  EXPECT_EQ(PreparePrintText(W("Только заголовок #!song a.mid"), {}), "");
  // Empty input prints nothing, whatever the options ask for.
  EXPECT_EQ(PreparePrintText("", {.pageMode = true, .page = 3, .hideChords = true}), "");
}

TEST(PrintText, PagesAndHiddenChords) {
  const std::string song = kHeader + W(
                                         "\t\tпервая\r\n"
                                         "-\r\n"
                                         "\t\tвторая\r\n"
                                         "-\r\n"
                                         ">\t\tAm   Dm\r\n"
                                         "\t\t<E>третья\r\n");
  struct Case {
    PrintOptions options;
    std::string printed;
  };
  const std::string b = Blanks(16);
  // Page 3 is the text after the second "-"; page mode prints it without any dash line. hideChords
  // drops the ">" line and the bracketed "<E>", with or without page mode.
  const Case cases[] = {
      {{}, b + W("первая\r\n\r\n") + b + W("вторая\r\n\r\n") + b + "Am   Dm\r\n" + b +
               W("Eтретья\r\n")},
      {{.pageMode = true, .page = 3}, b + "Am   Dm\r\n" + b + W("Eтретья\r\n")},
      {{.pageMode = true, .page = 2}, b + W("вторая\r\n")},
      {{.pageMode = false, .page = 3, .hideChords = true},
       b + W("первая\r\n\r\n") + b + W("вторая\r\n\r\n") + b + W("третья\r\n")},
      {{.pageMode = true, .page = 3, .hideChords = true}, b + W("третья\r\n")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PreparePrintText(song, c.options), c.printed)
        << "page mode " << c.options.pageMode << " page " << c.options.page << " hide "
        << c.options.hideChords;
}

TEST(PrintText, PrintLinesSplitsWithoutATrailingEmptyLine) {
  // Lines are split at CR LF; a final CR LF opens no further line, and empty text gives no lines.
  EXPECT_EQ(PrintLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(PrintLines(""), std::vector<std::string>{});
  EXPECT_EQ(PrintLines("a\r\nb"), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace varelkon

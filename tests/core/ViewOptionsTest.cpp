#include <gtest/gtest.h>

#include <limits>

#include "TestText.h"
#include "song/ViewOptions.h"

namespace varelkon {
namespace {

using test::W;

const std::string kThreePages = W("\t\tа\r\n-\r\n\t\tб\r\n--\r\n\t\tв\r\n");

TEST(ViewOptions, CountPages) {
  struct Case {
    std::string body;
    int pages;
  };
  const Case cases[] = {
      {kThreePages, 3}, {W("-\r\n\t\tа\r\n"), 1},  // a rule at the very start divides nothing
      {"", 1},          {"a\r\nb\r\n", 1},        {"a\r\n-\r\n-\r\n", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(CountPages(c.body), c.pages) << c.body;
}

TEST(ViewOptions, SelectPage) {
  struct Case {
    std::string body;
    int page;
    std::string result;
  };
  const Case cases[] = {
      {kThreePages, 1, W("\t\tа\r\n")},
      {kThreePages, 2, W("\t\tб\r\n")},
      {kThreePages, 3, W("\t\tв\r\n")},
      {kThreePages, 7, W("\t\tв\r\n")},  // beyond the last page
      {W("\r\n\t\tа\r\n\r\n\r\n-\r\n\t\tб\r\n"), 1, W("\t\tа\r\n")},
      {"a\r\n\r\n-x\r\n\r\n\r\nb\r\n\r\n\r\n", 2, "b\r\n"},
      {"a\r\n-", 2, ""},  // a last break without a line end
      {"", 1, ""},
      {"a\r\n", 0, "a\r\n"},
      // Page breaks with nothing but empty lines between them: that page is
      // empty, and the next page's text is on the next page only.
      {"a\r\n-\r\n-\r\nb\r\n", 2, ""},
      {"a\r\n-\r\n-\r\nb\r\n", 3, "b\r\n"},
      {"a\r\n-\r\n\r\n\r\n-\r\nb\r\n", 2, ""},
      {"\r\n-\r\nb\r\n", 1, ""},
      // Page numbers far out of range: the first page or the last, never an
      // overflow.
      {kThreePages, std::numeric_limits<int>::min(), W("\t\tа\r\n")},
      {kThreePages, std::numeric_limits<int>::max(), W("\t\tв\r\n")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SelectPage(c.body, c.page), c.result)
        << testing::PrintToString(c.body) << " page " << c.page;
}

TEST(ViewOptions, StripLine) {
  struct Case {
    const char* line;
    const char* result;
  };
  const Case cases[] = {
      {"Соло:\t\t1) -8-7-5-", "Соло:\t\t"},
      {"\t\tE|---3---|", "\t\t"},
      {"(1)\t\tслова", "(1)\t\tслова"},
      {"\t\tслова > ещё <Am>", "\t\tслова > ещё "},
      {"\t\t<Am>слова <E>дальше", "\t\tслова дальше"},
      {"\t\t<Am слова", "\t\t"},  // an unclosed chord to the end of the line
      {"a [x02210] b [c", "a  b "},
      {"\t\t|", "\t\t"},  // a "|" goes, even as the last character
      {"\t\t|-", "\t\t"},
      {"\t\t7", "\t\t7"},
      {"\t\t7)", "\t\t"},
      {"1) -3-", "1) -3-"},  // no TAB: no tablature removed
      {"x\t\t", "x\t\t"},
      {"\t<Am>1) -3-", "\t"},  // chords go first, then the tablature test
  };
  for (const auto& c : cases) EXPECT_EQ(StripLine(W(c.line)), W(c.result)) << c.line;
}

TEST(ViewOptions, RemoveAccords) {
  EXPECT_EQ(RemoveAccords(W(">\t\tAm  Dm\r\n\t\t<Am>слова <E>дальше\r\n\t\t<Am> <Dm>\r\n\r\n")),
            W("\t\tслова дальше\r\n\r\n"));
  EXPECT_EQ(
      RemoveAccords(
          W("Соло:\t\t1) -8-7-5-\r\n\t\t2) -------8-6-5-----\r\n!\t\tмедленно } 2 раза\r\n-\r\n")),
      W("Соло:\t\t\r\n!\t\tмедленно } 2 раза\r\n-\r\n"));
  EXPECT_EQ(RemoveAccords(""), "");
}

}  // namespace
}  // namespace varelkon

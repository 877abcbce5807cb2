/*
 * Checks the HTML page built for viewing a song. RenderLine turns one body line into font spans,
 * with the label column padded to sixteen places; BuildSongPage wraps the rendered lines in a head
 * and a tail, and chord names inside chord-coloured spans become anchors. The first test compares
 * a whole page with a stored file; the rest cover each kind of line, the scheme's colours, chord
 * links, scroll speed, title escaping and junk input. The helpers below build a page or pull out
 * its body, so that cases compare only what they are about.
 */
#include <gtest/gtest.h>

#include <limits>

#include <fstream>
#include <sstream>

#include "TestText.h"
#include "song/SongFile.h"
#include "song/SongPage.h"

namespace varelkon {
namespace {

using test::Blanks;
using test::F;
using test::W;

std::string ReadData(const std::string& name) {
  // The file is read in binary mode, so its CR LF line ends reach the comparison unchanged.
  std::ifstream in(std::string(VARELKON_TEST_DATA) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Render(std::string_view line, const ColorScheme& colors = {}) {
  // RenderLine appends to the page it is given; starting from an empty one leaves only this line's
  // HTML.
  std::string page;
  RenderLine(line, page, colors);
  return page;
}

// The lines of the page between the opening of the preformatted block and
// the tail, after the chords were linked.
std::string Body(const std::string& page) {
  const std::string open = "<font color=\"black\">";
  // The body starts after the first opening tag of the text colour. rfind takes the last tail, so
  // the same text inside a body line cannot end the body early.
  const size_t start = page.find(open) + open.size();
  const size_t end = page.rfind("</font></pre></p>");
  return page.substr(start, end - start);
}

std::string PageOf(std::string_view body, const ColorScheme& colors = {}) {
  // Font size 13 and speed 3 match the stored page used by the first test.
  return BuildSongPage("x", body, colors, 13, 3);
}

TEST(SongPage, WholePageIsExactlyTheFile) {
  const SongText song = ReadSongForView(ReadData("song_default.txt"));
  const std::string page = BuildSongPage(W("Барды - Осень"), song.body, ColorScheme{}, 13, 3);
  // The built page ends with "</html>", and the stored file adds one line end after it.
  EXPECT_EQ(page + "\r\n", ReadData("page_default.html"));
}

TEST(SongPage, RenderLineByKindOfLine) {
  struct Case {
    const char* line;  // UTF-8, as the song holds it in Windows-1251
    std::string html;  // UTF-8 too
  };
  const std::string M = F("maroon"), B = F("blue"), N = F("navy"), G = F("green");
  const std::string E = "</font>", L = "\r\n";
  // "Припев:" has 7 characters, so 9 blanks pad it inside the maroon span, while a label of 16 or
  // more characters gets none. Label text is escaped, as "<b>:" shows. Any line starting with "-"
  // becomes "<hr>". After a blank, "/", "\" or "}" opens a green span that runs to the end of the
  // line, so two "}" nest two spans, both closed at the end. An unclosed "<" leaves its blue span
  // open for the lines after it.
  const Case cases[] = {
      {"", L},
      {"-", "<hr>" + L},
      {"-3-5-", "<hr>" + L},  // a page break, whatever follows
      {"!", Blanks(16) + M + E + L},
      {"!\t\tмедленно", Blanks(16) + M + "медленно" + E + L},
      {">\t\tAm C7", Blanks(16) + B + "Am C7" + E + L},
      {"\t\tслово", Blanks(16) + "слово" + L},
      {"\tа\tб", Blanks(16) + "а\tб" + L},  // inner TABs stay
      // labels
      {"Вступление:\t<Am>", M + "Вступление:" + Blanks(5) + E + B + "Am" + E + L},
      {"Припев:\t\tслова } 2 раза",
       M + "Припев:" + Blanks(9) + E + "слова " + G + "} 2 раза" + E + L},
      {"Припев", M + "Припев" + Blanks(10) + E + L},
      {"(1)", M + "(1)" + Blanks(13) + E + L},
      {"  Текст", M + "  Текст" + Blanks(9) + E + L},
      {"Очень длинная метка:\ta", M + "Очень длинная метка:" + E + "a" + L},
      {"Ровно шестнадцать:x", M + "Ровно шестнадцать:" + E + "x" + L},
      {"<b>:", M + "&lt;b&gt;:" + Blanks(12) + E + L},
      {"a&b)\t<c", M + "a&amp;b)" + Blanks(12) + E + B + "c" + L},
      {"1) -3-", M + "1)" + Blanks(14) + E + " -3-" + L},
      // tablature
      {"\t1) -3-", Blanks(16) + N + "1) -3-" + E + L},
      {"\tE|--0--", Blanks(16) + N + "E|--0--" + E + L},
      {"\tH|--1--", Blanks(16) + N + "H|--1--" + E + L},
      {"\tB|--1--", Blanks(16) + "B|--1--" + L},
      {"\t8) x", Blanks(16) + "8) x" + L},
      {"\t\t|", Blanks(16) + "|" + L},
      {"\t\t|-", Blanks(16) + N + "|-" + E + L},
      {"\t\t||", Blanks(16) + N + "||" + E + L},
      {"\t\t7", Blanks(16) + "7" + L},
      {"Соло:\t\t1) -8-7-", M + "Соло:" + Blanks(11) + E + N + "1) -8-7-" + E + L},
      {"!\t1) -0-", Blanks(16) + M + N + "1) -0-" + E + E + L},
      // marks within content
      {"\t<Am>", Blanks(16) + B + "Am" + E + L},
      {"\t<Am слово", Blanks(16) + B + "Am слово" + L},  // stays open into the next lines
      {"\tслово>", Blanks(16) + "слово" + E + L},        // closes what an earlier line opened
      {"\t[x02210] a", Blanks(16) + N + "x02210" + E + " a" + L},
      {"\ta & \"q\"", Blanks(16) + "a & \"q\"" + L},
      // repeat marks
      {"\ta/b", Blanks(16) + "a/b" + L},
      {"\ta /b", Blanks(16) + "a " + G + "/b" + E + L},
      {"\ta \\b", Blanks(16) + "a " + G + "\\b" + E + L},
      {"\t}", Blanks(16) + "}" + L},  // after a TAB, not a blank
      {"\t }", Blanks(16) + " " + G + "}" + E + L},
      {"\ta } b } c", Blanks(16) + "a " + G + "} b " + G + "} c" + E + E + L},
  };
  // Cases are written in UTF-8; W turns both sides into the Windows-1251 bytes the renderer works
  // on.
  for (const auto& c : cases) EXPECT_EQ(Render(W(c.line)), W(c.html)) << c.line;
}

TEST(SongPage, RenderLineUsesTheSchemesColours) {
  // The line uses the second to fifth colours, in order, for the comment, the chord, the tablature
  // and the repeat mark; "t" goes unused here.
  ColorScheme colors{"t", "c", "a", "tb", "l"};
  EXPECT_EQ(Render(W("!\t<x> [y] /z"), colors), Blanks(16) + F("c") + F("a") + "x</font> " +
                                                    F("tb") + "y</font> " + F("l") +
                                                    "/z</font></font>\r\n");
}

TEST(SongPage, EveryByteOfContentPassesUnchanged) {
  std::string line = "\t";
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    // Line ends and the four bracket marks are left out, so every other byte, "&" and quotes among
    // them, must come through content unescaped.
    if (c == '\r' || c == '\n' || c == '<' || c == '>' || c == '[' || c == ']') continue;
    line += c;
  }
  // The marks that are left ("/", "\", "}") follow no blank here.
  EXPECT_EQ(Render(line), Blanks(16) + line.substr(1) + "\r\n");
}

TEST(SongPage, ChordLinks) {
  struct Case {
    const char* body;
    std::string html;
  };
  const std::string B = F("blue"), N = F("navy"), E = "</font>";
  // A linked chord's anchor points to "#" followed by its own name.
  auto link = [](const std::string& name) { return "<a href=\"#" + name + "\">" + name + "</a>"; };
  // "am" is not linked, and in "CMaj7" only "C" is; parentheses stay outside the link. "Аккорды:"
  // is 8 characters, so 8 blanks pad it.
  const Case cases[] = {
      {"\t<Am>\r\n", Blanks(16) + B + link("Am") + E + "\r\n"},
      {">\tAm C7 F#m\r\n",
       Blanks(16) + B + link("Am") + " " + link("C7") + " " + link("F#m") + E + "\r\n"},
      {">\tam\r\n", Blanks(16) + B + "am" + E + "\r\n"},
      {"\t<Cmaj7> <CMaj7>\r\n",
       Blanks(16) + B + link("Cmaj7") + E + " " + B + link("C") + "Maj7" + E + "\r\n"},
      {"\t<C/G Dsus4 Gm6-5 H7+>\r\n", Blanks(16) + B + link("C/G") + " " + link("Dsus4") + " " +
                                          link("Gm6-5") + " " + link("H7+") + E + "\r\n"},
      {"\t<(Am)>\r\n", Blanks(16) + B + "(" + link("Am") + ")" + E + "\r\n"},
      // only the text up to the next closing tag of any kind is linked
      {">\tAm [x] Dm\r\n", Blanks(16) + B + link("Am") + " " + N + "x" + E + " Dm" + E + "\r\n"},
      // an unclosed chord takes the text colour's closing tag as its own
      {"\t<Am\r\n", Blanks(16) + B + link("Am") + "\r\n"},
      {"Аккорды:\t<Am>\r\n",
       F("maroon") + "Аккорды:" + Blanks(8) + E + B + link("Am") + E + "\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Body(PageOf(W(c.body))), W(c.html)) << c.body;
  }
}

TEST(SongPage, LinkChordsLeavesPagesWithoutAPreformattedBlockAlone) {
  const std::string page = "<html>" + F("blue") + "Am</font></html>";
  // Without a preformatted block, LinkChords returns the page unchanged even though blue spans are
  // present.
  EXPECT_EQ(LinkChords(page, "blue"), page);
}

TEST(SongPage, ChordsInOtherRolesAreLinkedWhenTheyShareTheAccordsColour) {
  ColorScheme colors;
  colors.comments = "blue";
  // Linking follows the colour, so a comment drawn in blue gets its chords linked too.
  const std::string page = PageOf("!\tAm\r\n", colors);
  EXPECT_NE(page.find("<a href=\"#Am\">Am</a>"), std::string::npos);
}

TEST(SongPage, HeadCarriesNameFontSizeAndScrollInterval) {
  struct Case {
    int speed, interval;
  };
  // Each speed step takes 50 ms off a 300 ms base: speed 1 gives 250 and speed 5 gives 50.
  for (const Case c : {Case{1, 250}, Case{2, 200}, Case{3, 150}, Case{4, 100}, Case{5, 50}}) {
    const std::string page = BuildSongPage("n", "", ColorScheme{}, 16, c.speed);
    EXPECT_NE(page.find("timerScroll=setInterval(\"movePage()\"," + std::to_string(c.interval) +
                        ");\r\n"),
              std::string::npos)
        << c.speed;
  }
  // Speeds outside 1 to 5 count as the nearest of them, without overflow.
  for (const Case c : {Case{0, 250}, Case{6, 50}, Case{std::numeric_limits<int>::min(), 250},
                       Case{std::numeric_limits<int>::max(), 50}})
    EXPECT_EQ(ScrollInterval(c.speed), c.interval) << c.speed;
  // With an empty body, the line holding the font size runs straight into the tail.
  const std::string page = BuildSongPage("n", "", ColorScheme{}, 16, 3);
  // An empty body: the last head line runs straight into the tail.
  EXPECT_NE(page.find("font-size:16\"><font color=\"black\"></font></pre></p>\r\n"),
            std::string::npos);
  EXPECT_TRUE(page.ends_with("</html>"));
}

TEST(SongPage, TitleIsEscapedAndReadsBack) {
  // EscapeTitle turns "<", ">" and "&" into entities and leaves quotes, so an "&amp;" already in
  // the name becomes "&amp;amp;". UnescapeTitle undoes only complete entities: "&lt" without its
  // ";" and "&x" stay as they are.
  const std::string name = "a<b>&c &amp; \"d\"";
  const std::string page = BuildSongPage(name, "", ColorScheme{}, 13, 3);
  EXPECT_NE(page.find("\r\n<title>a&lt;b&gt;&amp;c &amp;amp; \"d\"</title>\r\n"),
            std::string::npos);
  EXPECT_EQ(UnescapeTitle(EscapeTitle(name)), name);
  EXPECT_EQ(UnescapeTitle("&lt&gt;&x"), "&lt>&x");
}

TEST(SongPage, SplitFirstLine) {
  struct Case {
    const char *text, *line, *rest;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", "a", "b\r\n"},
      {"a", "a", ""},
      {"\r\n", "", ""},
      {"a\nb\r\n", "a\nb", ""},
  };
  for (const auto& c : cases) {
    const FirstLine split = SplitFirstLine(c.text);
    EXPECT_EQ(split.line, c.line);
    EXPECT_EQ(split.rest, c.rest);
  }
}

TEST(SongPage, JunkAndHugeLinesStillFollowTheRules) {
  // Every byte in every position of the label column and the content.
  std::string body;
  // Each byte stands before and after a run of every mark, and a final line of 1 MiB follows. Only
  // the page's head, its tail, and the long line reaching the tail unchanged are checked.
  for (int b = 0; b < 256; ++b) {
    if (b == '\r' || b == '\n') continue;
    body += static_cast<char>(b);
    body += "<[a /b \\c}]>";
    body += static_cast<char>(b);
    body += "\r\n";
  }
  body += "\t" + std::string(1 << 20, 'x') + "\r\n";
  const std::string page = BuildSongPage("junk", body, ColorScheme{}, 13, 3);
  EXPECT_TRUE(page.starts_with("<html>\r\n<head>\r\n"));
  EXPECT_TRUE(page.ends_with("</font></pre></p>\r\n</td></tr>\r\n</table>\r\n</body>\r\n</html>"));
  EXPECT_NE(page.find(std::string(1 << 20, 'x') + "\r\n</font></pre>"), std::string::npos);
}

}  // namespace
}  // namespace varelkon

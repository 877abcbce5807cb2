/*
 * Checks the basket's text helpers through their public calls: which part of a dropped text is
 * taken as a link, the queue that keeps links joined by "|", the song title read from a downloaded
 * body's first line, default and free song names, the proxy port parser, and how a downloaded
 * body's bytes are decoded. Tests share no state; each builds its own table and names a failing
 * row by its label or input. Song texts given to W come out as the Windows-1251 bytes the helpers
 * expect.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "TestText.h"
#include "basket/BasketText.h"

namespace varelkon {
namespace {

using namespace std::string_view_literals;
using test::Encode;
using test::W;

TEST(BasketFolder, IsTheWindows1251NodeText) {
  EXPECT_EQ(BasketFolderName(), W("С сервера песен"));
}

TEST(BasketDrop, OnlyTextHoldingALinkIsTakenAndNulBytesEndIt) {
  struct Case {
    const char* label;
    std::string_view dropped;
    std::optional<std::string> link;
  };
  const Case cases[] = {
      {"a link", "http://songs.example/a.txt", "http://songs.example/a.txt"},
      {"a secure link", "https://songs.example/a.txt", "https://songs.example/a.txt"},
      {"a leading NUL goes", "\0http://x/a"sv, "http://x/a"},
      {"NULs and slack after the text go", "http://x/a\0\0\x01garbage http://y"sv, "http://x/a"},
      {"a second leading NUL ends the text at once", "\0\0http://x/a"sv, std::nullopt},
      {"a NUL-only drop", "\0"sv, std::nullopt},
      {"an empty drop", "", std::nullopt},
      {"another scheme", "ftp://x", std::nullopt},
      {"upper case is no link", "HTTP://X", std::nullopt},
      {"words before the link stay, untrimmed", " see http://x/a ", " see http://x/a "},
      {"the link after a NUL is lost", "text\0http://x/a"sv, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DroppedLinkText(c.dropped), c.link) << c.label;
}

TEST(BasketQueue, GivesTheLinksBackInDropOrder) {
  UrlQueue queue;
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.TakeFirst(), std::nullopt);

  queue.Append("http://a");
  EXPECT_EQ(queue.Text(), "http://a");
  queue.Append("http://b");
  EXPECT_EQ(queue.Text(), "http://a|http://b");
  EXPECT_FALSE(queue.Empty());

  EXPECT_EQ(queue.TakeFirst(), "http://a");
  EXPECT_EQ(queue.Text(), "http://b");
  EXPECT_EQ(queue.TakeFirst(), "http://b");
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.TakeFirst(), std::nullopt);
}

TEST(BasketQueue, ABarInsideADropSplitsItAndClearEmptiesTheQueue) {
  UrlQueue queue;
  queue.Append("http://a|http://b");
  queue.Append("http://c");
  EXPECT_EQ(queue.TakeFirst(), "http://a");
  EXPECT_EQ(queue.TakeFirst(), "http://b");
  EXPECT_EQ(queue.Text(), "http://c");

  queue.Clear();
  EXPECT_TRUE(queue.Empty());
  queue.Append("http://d");
  EXPECT_EQ(queue.Text(), "http://d");  // no "|" left over from before
}

// The title is the text after "#!title " on the first line, up to the next "#!" directive or the
// line end, with its blanks kept. A CR at the line end closes it, but a CR followed by more text
// counts as a control byte and refuses the title.
TEST(BasketTitle, ComesFromTheTitleDirectiveOfTheFirstLine) {
  struct Case {
    const char* label;
    std::string body;
    std::optional<std::string> title;
  };
  const Case cases[] = {
      {"CR LF, cut at the next directive", W("#!title Звезда#!song C:\\a.mid\r\nAm\r\n"),
       W("Звезда")},
      {"LF only", W("#!title Звезда\nAm\n"), W("Звезда")},
      {"a single line with CR", W("#!title Звезда\r"), W("Звезда")},
      {"text before the directive goes, spaces stay", W("x #!title  Звезда \r\n"), W(" Звезда ")},
      {"the first directive counts", W("#!title Звезда#!title Луна"), W("Звезда")},
      {"a dot inside the name", W("#!title Звезда.txt"), W("Звезда.txt")},
      {"an empty body", "", std::nullopt},
      {"no title directive", W("#!song a.mid\r\n#!title Звезда\r\n"), std::nullopt},
      {"the directive wants its space", W("#!titleЗвезда\r\n"), std::nullopt},
      {"only the first line counts", W("Звезда\r\n#!title Луна\r\n"), std::nullopt},
      {"a CR inside the line is a control byte", W("#!title Звезда\rЛуна\n"), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DownloadedSongTitle(c.body), c.title) << c.label;
}

// Each name is tried twice, once ended by CR LF and once by a following directive, so both ways of
// ending a title meet the same refusal. The list covers path separators, dot names, control bytes,
// DEL and the characters ? : | " *.
TEST(BasketTitle, RefusesNamesThatAreUnsafeAsFileNames) {
  const std::string unsafe[] = {"../../x", "a/b",    "a\\b",  "",    ".",   "..",     ".hidden",
                                W("Что?"), "a\x01b", "a\x7F", "a:b", "a|b", "a\"b\"", "*"};
  for (const std::string& name : unsafe) {
    EXPECT_EQ(DownloadedSongTitle("#!title " + name + "\r\nAm\r\n"), std::nullopt) << name;
    EXPECT_EQ(DownloadedSongTitle("#!title " + name + "#!song a.mid\n"), std::nullopt) << name;
  }
}

TEST(BasketNames, DefaultNameIsNonameAndANumber) {
  EXPECT_EQ(DefaultSongName(2056), "Noname2056");
  EXPECT_EQ(DefaultSongName(0), "Noname0");
}

// The callback records every name asked, and the last one asked must be the result, so the search
// stops at the first free name. With the bare name, "(2)" and "(4)" taken, it asks the bare name,
// "(2)" and "(3)" and returns "(3)"; a taken "(2)" alone is never reached because the bare name is
// free.
TEST(BasketNames, FreeNameCountsUpFromTwo) {
  struct Case {
    const char* label;
    std::set<std::string> taken;
    std::string name;
  };
  const std::string star = W("Звезда");
  const Case cases[] = {
      {"free", {}, star},
      {"only a numbered one taken", {star + " (2)"}, star},
      {"taken", {star}, star + " (2)"},
      {"(2) taken too", {star, star + " (2)"}, star + " (3)"},
      {"a gap is filled", {star, star + " (2)", star + " (4)"}, star + " (3)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> asked;
    const auto taken = [&](std::string_view name) {
      asked.emplace_back(name);
      return c.taken.contains(std::string(name));
    };
    EXPECT_EQ(FreeSongName(star, taken), c.name) << c.label;
    EXPECT_EQ(asked.back(), c.name) << c.label << ": stops at the first free name";
  }
}

// Only plain decimal digits within 0..65535 give a port; a sign, blank, letter or overflow gives
// 0, the same as "0" itself. Leading zeros may run to any length, so "0000000000080" is 80, while
// twenty nines, too big even for 64 bits, still give 0.
TEST(BasketProxy, PortIsDigitsThatFitSixteenBits) {
  const std::pair<std::string_view, int> cases[] = {
      {"3128", 3128},
      {"0080", 80},
      {"65535", 65535},
      {"0", 0},
      {"80a", 0},
      {"", 0},
      {"99999", 0},
      {"65536", 0},
      {"-1", 0},
      {" 80", 0},
      {"80 ", 0},
      {"+80", 0},
      {"99999999999999999999", 0},
      {"0000000000080", 80},
  };
  for (const auto& [text, port] : cases) EXPECT_EQ(ProxyPort(text), port) << text;
}


// Cyrillic lyrics around a chord line, with CR LF endings; the table below uses it as written in
// UTF-8, in KOI8-R and in Windows-1251.
constexpr std::string_view kSong =
    "Белый снег, серый лёд\r\n"
    "Am               C\r\n"
    "На растрескавшейся земле.\r\n";

// A charset parameter in the Content-Type chooses the decoder even when the bytes suggest another;
// it is matched in any case, quoted or not, after any other parameters. An unknown or empty
// charset, none at all, or "charset=" standing in the media type falls back to guessing. A byte
// order mark beats the header.
TEST(BasketDecode, TheHeaderCharsetDecidesUnlessAMarkSaysOtherwise) {
  struct Case {
    const char* label;
    std::string bytes;
    std::string_view contentType;
    const char* encoding;
    bool cp1251;
    std::string utf8;
  };
  const std::string song(kSong);
  const std::string koi8 = Encode(song, "KOI8-R"), cp1251 = W(song);
  const Case cases[] = {
      {"UTF-8 named", song, "text/plain; charset=utf-8", "UTF-8", false, song},
      {"KOI8-R named", koi8, "text/plain; charset=koi8-r", "KOI8-R", false, song},
      // The rows below name a charset that the guess would not choose: the
      // Windows-1251 bytes of "Звезда" read as KOI8-R, and the reverse.
      {"the header beats the guess", W("Звезда"), "text/html; CHARSET=koi8-r", "KOI8-R", false,
       "гБЕГДЮ"},
      {"quoted, after other parameters", W("Звезда"), "text/html; format=flowed;Charset=\"KOI8-R\"",
       "KOI8-R", false, "гБЕГДЮ"},
      {"after a parameter without a value", W("Звезда"), "text/html; flowed; charset=koi8-r",
       "KOI8-R", false, "гБЕГДЮ"},
      {"windows-1251 named over KOI8-R bytes", Encode("Звезда", "KOI8-R"),
       "text/html; charset=\"windows-1251\"", "windows-1251", true, "ъЧЕЪДБ"},
      {"windows-1251 named, 0x98 kept", cp1251 + "\x98", "text/plain; charset=windows-1251",
       "windows-1251", true, song + "\u0098"},
      {"the cp1251 alias", cp1251, "text/plain; charset=cp1251", "windows-1251", true, song},
      {"an unknown charset is guessed", koi8, "text/plain; charset=no-such-charset", "KOI8-R",
       false, song},
      {"an empty charset is guessed", cp1251, "text/plain; charset=", "windows-1251", true, song},
      {"no header, UTF-8 found", song, "", "UTF-8", false, song},
      {"no charset, Windows-1251 guessed", cp1251, "text/plain", "windows-1251", true, song},
      {"a charset in the media type is no parameter", koi8, "charset=utf-8", "KOI8-R", false, song},
      {"a mark beats a wrong header", "\xEF\xBB\xBF" + song, "text/plain; charset=windows-1251",
       "UTF-8", false, song},
      {"a UTF-16 mark beats a wrong header", "\xFF\xFE" + Encode(song, "UTF-16LE"),
       "text/plain; charset=koi8-r", "UTF-16LE", false, song},
  };
  // Each row checks three results together: the encoding name reported, whether the Windows-1251
  // decoder was used, and the UTF-8 text, in which Windows-1251 byte 0x98 comes out as U+0098.
  for (const Case& c : cases) {
    const DecodedText decoded = DecodeDownloadedText(c.bytes, c.contentType);
    EXPECT_EQ(decoded.encoding, c.encoding) << c.label;
    EXPECT_EQ(decoded.cp1251, c.cp1251) << c.label;
    EXPECT_EQ(decoded.utf8, c.utf8) << c.label;
  }
}

}  // namespace
}  // namespace varelkon

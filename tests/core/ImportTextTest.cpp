/*
 * Tests DecodeImportedText, which takes a file's raw bytes, picks an encoding and returns the text
 * as UTF-8 with the encoding's name and a flag set when the bytes are Windows-1251. It also tests
 * the file-name helpers ImportTitle and ExportKindsFor. Each decoding case builds bytes from a
 * known UTF-8 text with Encode, checks the name and text that come back, and where all letters
 * fit, converts the text with Utf8ToCp1251Lossy. The tables cover byte-order marks, files without
 * them, short and single-word texts, damaged input and a ten-megabyte file.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "TestText.h"
#include "editor/EditorText.h"
#include "output/ImportText.h"
#include "text/Cp1251.h"

namespace varelkon {
namespace {

using namespace std::string_view_literals;
using test::Encode;
using test::W;


// A song as people type it: CR LF, chord lines, ё and Ё, quotes and a dash.
constexpr std::string_view kSong =
    "ЁЛОЧКА\r\n"
    "C              G7\r\n"
    "В лесу родилась ёлочка,\r\n"
    "                 C\r\n"
    "В лесу она росла.\r\n"
    "«Зимой и летом стройная,\r\n"
    "Зелёная была» — поём.\r\n";

// KOI8-R, IBM866 and ISO-8859-5 have no «» and no dash: files in them use
// plain quotes and a hyphen.
std::string Plain(std::string_view utf8) {
  // Each pass searches from the start again; no replacement contains the text it replaces, so the
  // inner loop ends.
  std::string s(utf8);
  for (const auto& [from, to] : {std::pair{"«"sv, "\""sv}, {"»"sv, "\""sv}, {"—"sv, "-"sv}})
    for (size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, from.size(), to);
  return s;
}

// One saved file: its bytes, the text expected back, the encoding name expected and whether the
// Windows-1251 flag should be set.
struct SavedSong {
  const char* label;
  std::string bytes;
  std::string text;  // UTF-8, what the file holds
  const char* encoding;
  bool cp1251;
};

TEST(ImportTextDecode, TheSameSongInEveryEncodingGivesTheSameWindows1251Text) {
  const std::string song(kSong), plain = Plain(kSong);
  // UTF-16 without a mark is still recognised, and the ASCII row, with no letters to tell code
  // pages apart, comes back as windows-1251 with the flag set.
  const SavedSong saved[] = {
      {"UTF-8", song, song, "UTF-8", false},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + song, song, "UTF-8", false},
      {"UTF-16LE with a mark", "\xFF\xFE" + Encode(song, "UTF-16LE"), song, "UTF-16LE", false},
      {"UTF-16BE with a mark", "\xFE\xFF" + Encode(song, "UTF-16BE"), song, "UTF-16BE", false},
      {"UTF-16LE without a mark", Encode(song, "UTF-16LE"), song, "UTF-16LE", false},
      {"UTF-16BE without a mark", Encode(song, "UTF-16BE"), song, "UTF-16BE", false},
      {"windows-1251", Encode(song, "windows-1251"), song, "windows-1251", true},
      {"KOI8-R", Encode(plain, "KOI8-R"), plain, "KOI8-R", false},
      {"IBM866", Encode(plain, "IBM866"), plain, "IBM866", false},
      {"ISO-8859-5", Encode(plain, "ISO-8859-5"), plain, "ISO-8859-5", false},
      {"ASCII", "Am  Dm\r\nLa-la-la\r\n", "Am  Dm\r\nLa-la-la\r\n", "windows-1251", true},
  };
  for (const auto& s : saved) {
    SCOPED_TRACE(s.label);
    const DecodedText decoded = DecodeImportedText(s.bytes);
    EXPECT_EQ(decoded.encoding, s.encoding);
    EXPECT_EQ(decoded.cp1251, s.cp1251);
    EXPECT_EQ(decoded.utf8, s.text);
    // Starting at -1 catches a call that leaves the count unset; 0 means every character had a
    // Windows-1251 form.
    int lost = -1;
    EXPECT_EQ(Utf8ToCp1251Lossy(decoded.utf8, &lost), W(s.text));
    EXPECT_EQ(lost, 0);
    if (decoded.cp1251) {
      // When the file was Windows-1251 already, converting the decoded text back must give the
      // file's exact bytes.
      EXPECT_EQ(Utf8ToCp1251Lossy(decoded.utf8), s.bytes);
    }
  }
}

// Short texts are where detectors fail: a chord line carries no letters, and
// a Windows-1251 title in capitals reads like small KOI8-R letters.
TEST(ImportTextDecode, ShortSongsInEachRussianCodePageAreRecognised) {
  // Each song is encoded in each of four code pages below; some lines are chords only, and some
  // songs end lines with LF alone.
  const std::string_view songs[] = {
      "ВО САДУ ЛИ, В ОГОРОДЕ\r\nAm       E\r\n",
      "ВО САДУ ЛИ, В ОГОРОДЕ\r\nAm       E\r\nВо саду ли, в огороде\r\nДевица гуляла.\r\n",
      "Am        Dm      Am\r\nОй, мороз, мороз, не морозь меня,\r\nНе морозь меня, моего "
      "коня.\r\n",
      "Степь да степь кругом\r\nDm              A7\r\nСтепь да степь кругом, путь далёк лежит\r\n",
      "Em           Am\r\nИз-за острова на стрежень,\r\nD              G\r\nНа простор речной "
      "волны\r\n",
      "Калинка\nAm         E\nКалинка, калинка, калинка моя!\n",
      "Чёрный ворон\nAm                 Dm\nЧёрный ворон, что ты вьёшься\n",
      "Шумел камыш, деревья гнулись,\nА ночка тёмная была.\n",
      "Окрасился месяц багрянцем\r\nAm                  E\r\n",
  };
  for (const auto song : songs) {
    for (const char* encoding : {"windows-1251", "KOI8-R", "IBM866", "ISO-8859-5"}) {
      SCOPED_TRACE(std::string(encoding) + ": " + std::string(song));
      const DecodedText decoded = DecodeImportedText(Encode(song, encoding));
      EXPECT_EQ(decoded.encoding, encoding);
      EXPECT_EQ(decoded.utf8, song);
      // Of the four code pages, only windows-1251 sets the flag.
      EXPECT_EQ(decoded.cp1251, std::string_view(encoding) == "windows-1251");
    }
  }
}

// A word or two gives the letter counts too little to go on: there the case
// of the letters and the detector settle it.
TEST(ImportTextDecode, SingleWordsAreRecognised) {
  // Each word is encoded in the code page it names, and only the detected name is checked.
  const struct {
    std::string_view word;
    const char* encoding;
  } cases[] = {
      {"что", "windows-1251"},
      {"поле", "windows-1251"},
      {"меня", "KOI8-R"},
      {"гремел", "KOI8-R"},
      {"буря", "ISO-8859-5"},
      // A capital read in the wrong code page turns into a small letter
      // followed by capitals.
      {"Шумел", "KOI8-R"},
      {"Ямщик", "KOI8-R"},
      {"Чёрный", "ISO-8859-5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeImportedText(Encode(c.word, c.encoding)).encoding, c.encoding) << c.word;
}

TEST(ImportTextDecode, DamagedAndOddFilesKeepWhatTheyHold) {
  // NUL bytes inside the text neither stop decoding nor change the choice of encoding, and they
  // stay in the output.
  const std::string nulInText = W("Привет,") + '\0' + W("мир") + '\0';
  // The file is still taken as windows-1251, and the extra byte becomes U+0098, not the
  // replacement character.
  const std::string withByte98 = Encode(kSong, "windows-1251") + "\x98";  // unassigned there
  // The final byte is kept as U+001A, not taken as the end of the file.
  const std::string dosFile = Encode(Plain(kSong), "IBM866") + "\x1A";    // Ctrl-Z at the end
  const struct {
    const char* label;
    std::string bytes;
    const char* encoding;
    // Empty input falls back to windows-1251; a mark alone gives UTF-8 with no text; each bad or
    // cut-off UTF-8 sequence becomes U+FFFD; a stray last byte of UTF-16 and an unpaired surrogate
    // each become U+FFFD while the rest decodes.
    std::string utf8;
  } cases[] = {
      {"empty", "", "windows-1251", ""},
      {"only a UTF-8 mark", "\xEF\xBB\xBF", "UTF-8", ""},
      {"bad bytes after a UTF-8 mark",
       "\xEF\xBB\xBF"
       "a\xFF"
       "b\xD0",
       "UTF-8", "a\uFFFDb\uFFFD"},
      {"odd length of UTF-16LE", "\xFF\xFE\x3F\x04\x40", "UTF-16LE", "п\uFFFD"},
      {"odd length of UTF-16BE", std::string("\xFE\xFF\x04\x3F\x00"sv), "UTF-16BE", "п\uFFFD"},
      {"unpaired surrogate", std::string("\xFF\xFE\x00\xD8\x41\x00"sv), "UTF-16LE", "\uFFFDA"},
      {"NULs in a Windows-1251 text", nulInText, "windows-1251", std::string("Привет,\0мир\0"sv)},
      {"NUL in ASCII", std::string("a\0b"sv), "windows-1251", std::string("a\0b"sv)},
      {"windows-1251 with its one unassigned byte", withByte98, "windows-1251",
       std::string(kSong) + "\u0098"},
      {"IBM866 ending in Ctrl-Z", dosFile, "IBM866", Plain(kSong) + "\x1A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const DecodedText decoded = DecodeImportedText(c.bytes);
    EXPECT_EQ(decoded.encoding, c.encoding);
    EXPECT_EQ(decoded.utf8, c.utf8);
  }
  // What could not be decoded is there to be reported before saving.
  const auto lost = CharactersOutsideCp1251(DecodeImportedText("\xFF\xFE\x3F\x04\x40").utf8);
  // U+FFFD has no Windows-1251 form, so it is listed as a character the save would lose.
  EXPECT_EQ(lost, std::vector<std::string>{"\uFFFD"});
}

TEST(ImportTextDecode, ATenMegabyteFileDecodesWhole) {
  const std::string plain = Plain(kSong);
  std::string text;
  while (text.size() < 10'000'000) text += plain;
  const std::string expected = W(text);
  for (const char* encoding : {"windows-1251", "KOI8-R", "UTF-16BE"}) {
    SCOPED_TRACE(encoding);
    std::string bytes = Encode(text, encoding);
    // Only the UTF-16BE copy gets a byte-order mark.
    if (std::string_view(encoding) == "UTF-16BE") bytes.insert(0, "\xFE\xFF");
    const DecodedText decoded = DecodeImportedText(bytes);
    EXPECT_EQ(decoded.encoding, encoding);
    EXPECT_TRUE(Utf8ToCp1251Lossy(decoded.utf8) == expected);  // no 10 MB diff on failure
  }
}

TEST(ImportTextNames, TitleIsTheNameWithoutFolderAndLastExtension) {
  const struct {
    std::string_view fileName, title;
  } cases[] = {
      {"song.crd", "song"},
      {"a.b.txt", "a.b"},
      {"noext", "noext"},
      {"/home/user/Песни/Кино.txt", "Кино"},
      {"/home/user/old.songs/noext", "noext"},
      {"trailing.", "trailing"},
      {".hidden", ""},
  };
  // The folder part goes, even when its name holds a dot, and only the last extension is stripped:
  // a trailing dot leaves the rest, and a name starting with a dot leaves an empty title.
  for (const auto& c : cases) EXPECT_EQ(ImportTitle(c.fileName), c.title) << c.fileName;
}

TEST(ImportTextNames, ExportKindsFollowTheNameInAnyCase) {
  const struct {
    std::string_view fileName;
    bool songText, page;
  } cases[] = {
      {"song.txt", true, false},
      {"song.HTML", false, true},
      {"a.txt.html", true, true},
      {"x", false, false},
      {"archive.TXT.bak", true, false},
      {"page.htm", false, false},
      {"/home/user/Песня.Html", false, true},
  };
  for (const auto& c : cases) {
    // In these rows, songText holds when .txt is among the name's extensions, even before another
    // one, and page only for .html, not .htm; case does not matter.
    const ExportKinds kinds = ExportKindsFor(c.fileName);
    EXPECT_EQ(kinds.songText, c.songText) << c.fileName;
    EXPECT_EQ(kinds.page, c.page) << c.fileName;
  }
}

}  // namespace
}  // namespace varelkon

// Transposition of chord names, of song texts and of the page that shows
// them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestText.h"
#include "chords/ChordDictionary.h"
#include "chords/Transpose.h"
#include "output/PrintText.h"
#include "song/SongFile.h"
#include "song/SongPage.h"
#include "song/ViewOptions.h"

namespace varelkon {
namespace {

using test::Blanks;
using test::W;

constexpr Spelling kSharps = Spelling::kSharps;
constexpr Spelling kFlats = Spelling::kFlats;

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Song {
  std::string file;
  std::string body;
};

// The starter songs the program ships.
std::vector<Song> StarterSongs() {
  std::vector<Song> songs;
  const std::filesystem::path root = std::filesystem::path(VARELKON_ASSETS) / "songs";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.path().extension() == ".txt")
      songs.push_back({entry.path().string(), ReadSongForView(ReadBytes(entry.path())).body});
  return songs;
}

std::string Shift(std::string_view utf8Body, int semitones) {
  return TransposeText(W(utf8Body), semitones);
}

// The names of the chord links of a page, in order.
std::vector<std::string> LinkNames(const std::string& page) {
  std::vector<std::string> names;
  const std::string open = "<a href=\"#";
  for (size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
    const size_t start = at + open.size();
    names.push_back(page.substr(start, page.find('"', start) - start));
  }
  return names;
}

TEST(TransposeChordName, RootAndBassMoveTheSuffixStays) {
  struct Case {
    const char* name;
    int semitones;
    Spelling spelling;
    const char* moved;
  };
  const Case cases[] = {
      {"C", 1, kSharps, "C#"},
      {"C", 1, kFlats, "Db"},
      {"H", 1, kSharps, "C"},
      {"B", 1, kFlats, "H"},  // B is B-flat
      {"A", 1, kFlats, "B"},
      {"A", 1, kSharps, "A#"},
      {"Hm7b5", 1, kSharps, "Cm7b5"},
      {"D/F#", 2, kSharps, "E/G#"},
      {"B/D#", 1, kSharps, "H/E"},
      {"Cmaj7/H", 1, kFlats, "Dbmaj7/C"},
      {"Gm6-5", -2, kFlats, "Fm6-5"},
      {"E7/9", 3, kSharps, "G7/9"},
      {"C", -1, kSharps, "H"},
      {"Am", -14, kSharps, "Gm"},
      {"Db", 13, kSharps, "D"},
      {"Am-Dm-E7", 2, kSharps, "Hm-Em-F#7"},
      {"Am--Dm", 1, kFlats, "Bm--Ebm"},
      // A multiple of 12 changes nothing, not even the spelling.
      {"F#m", 0, kFlats, "F#m"},
      {"F#m", 12, kFlats, "F#m"},
      {"A#", -24, kFlats, "A#"},
      // What does not read stays as written.
      {"Bridge", 3, kSharps, "Bridge"},
      // So does a name that would read as another chord once moved: C with a
      // flat fifth written "Cb5" would become "Db5", D-flat's power chord.
      {"Cb5", 2, kSharps, "Cb5"},
      {"Cb5", 1, kSharps, "C#b5"},
      {"D##5", 2, kSharps, "D##5"},
      {"Bb", 1, kSharps, "Bb"},
      {"Am-moll", 1, kSharps, "Am-moll"},
      {"Am-Dx", 1, kSharps, "Am-Dx"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TransposeChordName(c.name, c.semitones, c.spelling), c.moved)
        << c.name << " " << c.semitones;
}

// Flats in F, B, Eb, Ab, Db, Gb major and D, G, C, F, B, Eb minor.
TEST(SongKey, FlatKeys) {
  const std::set<std::string> flatKeys = {"F",  "B",  "Eb", "Ab", "Db", "Gb",
                                          "Dm", "Gm", "Cm", "Fm", "Bm", "Ebm"};
  for (int pitch = 0; pitch < 12; ++pitch) {
    for (const char* quality : {"", "m"}) {
      for (Spelling name : {kSharps, kFlats}) {
        const std::string chord = std::string(NoteName(pitch, name)) + quality;
        const auto key = FindSongKey(">\t\t" + chord + "\r\n");
        ASSERT_TRUE(key) << chord;
        EXPECT_EQ(key->tonic, pitch);
        EXPECT_EQ(key->minor, *quality == 'm');
        const std::string flatName = std::string(NoteName(pitch, kFlats)) + quality;
        EXPECT_EQ(KeySpelling(*key), flatKeys.contains(flatName) ? kFlats : kSharps) << chord;
      }
    }
  }
}

TEST(SongKey, TheFirstChordThatMovesAndItsThird) {
  struct Case {
    const char* body;
    std::optional<SongKey> key;
  };
  const Case cases[] = {
      {">\t\tAm  Dm\r\n>\t\tC\r\n", SongKey{9, true}},
      {"Вступление:\t<Hm7> <E>\r\n>\t\tC\r\n", SongKey{11, true}},
      {"Am:\t\tслова\r\n!\t\tF с баррэ\r\n\t\t<D7>\r\n", SongKey{2, false}},  // label, comment
      {">\t\tN.C.  Bridge  Cdim  F\r\n", SongKey{0, true}},
      {">\t\tAm-Dm\r\n", SongKey{9, true}},
      {">\t\tDsus4  D\r\n", SongKey{2, false}},
      {"\t\tслова без аккордов\r\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto key = FindSongKey(W(c.body));
    ASSERT_EQ(key.has_value(), c.key.has_value()) << c.body;
    if (!key) continue;
    EXPECT_EQ(key->tonic, c.key->tonic) << c.body;
    EXPECT_EQ(key->minor, c.key->minor) << c.body;
  }
}

TEST(TransposeText, SpelledByTheKeyTheSongLandsIn) {
  struct Case {
    const char* body;
    int semitones;
    const char* shifted;
  };
  const Case cases[] = {
      {">\t\tC\r\n", 1, ">\t\tDb\r\n"},                // D-flat major
      {">\t\tH    C\r\n", 1, ">\t\tC    C#\r\n"},      // C major
      {">\t\tGm   C\r\n", 1, ">\t\tG#m  C#\r\n"},      // G-sharp minor
      {">\t\tAm   C\r\n", 1, ">\t\tBm   Db\r\n"},      // B-flat minor
      {">\t\tEm   H7\r\n", 1, ">\t\tFm   C7\r\n"},     // F minor
      {">\t\tE    H7\r\n", 6, ">\t\tB    F7\r\n"},     // B-flat major
      {">\t\tE    H7\r\n", 2, ">\t\tGb   Db7\r\n"},    // G-flat major
      {">\t\tD    A7\r\n", 2, ">\t\tE    H7\r\n"},     // E major
      {">\t\tD    A7\r\n", 1, ">\t\tEb   B7\r\n"},     // E-flat major
      {">\t\tD    A7\r\n", -1, ">\t\tDb   Ab7\r\n"},   // D-flat major
      {">\t\tD    A7\r\n", -3, ">\t\tH    F#7\r\n"},   // H major
      {"Вступление:\t<Dm> <Am>\r\n>\t\tF   C\r\n", 1,  // E-flat minor
       "Вступление:\t<Ebm> <Bm>\r\n>\t\tGb  Db\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shift(c.body, c.semitones), W(c.shifted)) << c.body << " " << c.semitones;
}

TEST(TransposeText, OnlyChordStretchesMove) {
  struct Case {
    const char* body;  // shifted by +2; every key here lands in sharps
    const char* shifted;
  };
  const Case cases[] = {
      {"\t\tслова <Am>дальше\r\n", "\t\tслова <Hm>дальше\r\n"},
      {"Припев:\t<Am> <Dm> <E7>\r\n", "Припев:\t<Hm> <Em> <F#7>\r\n"},
      {"Am:\t<C>\r\n", "Am:\t<D>\r\n"},  // a label is never a chord
      {"!\t\tF с баррэ [133211] <F>\r\n", "!\t\tF с баррэ [133211] <G>\r\n"},
      {"\t\t[Am] <Am>\r\n", "\t\t[Am] <Hm>\r\n"},  // a fingering in square brackets
      {"\t\tAm I blue? <Am>\r\n", "\t\tAm I blue? <Hm>\r\n"},
      // A "<" without its ">" goes on into the next lines.
      {"\t\t<Am слово\r\n\t\tDm текст>\r\n\t\tC\r\n",
       "\t\t<Hm слово\r\n\t\tEm текст>\r\n\t\tC\r\n"},
      {">\t\tAm [x02210]  Dm\r\n", ">\t\tHm [x02210]  Em\r\n"},
      {">\t\t<Am>  Dm\r\n", ">\t\t<Hm>  Em\r\n"},
      {">\t\tAm / Dm / E7\r\n", ">\t\tHm / Em / F#7\r\n"},  // repeat marks between chords
      {"\t\t<Am /G>\r\n", "\t\t<Hm /A>\r\n"},
      {">\t\tE|--0--|\r\n>\t\tAm\r\n", ">\t\tE|--0--|\r\n>\t\tHm\r\n"},  // tablature
      {"- Am\r\n>\t\tAm\r\n", "- Am\r\n>\t\tHm\r\n"},                    // a page break
      {"\t\tслова } 2 раза\r\n", "\t\tслова } 2 раза\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shift(c.body, 2), W(c.shifted)) << c.body;
}

TEST(TransposeText, WordsOnAChordLineStay) {
  EXPECT_EQ(Shift(">\t\tAm  N.C.  D.C.  CODA  Bridge  Fine  x2  (2 раза)  E7\r\n", 2),
            W(">\t\tHm  N.C.  D.C.  CODA  Bridge  Fine  x2  (2 раза)  F#7\r\n"));
  EXPECT_EQ(Shift(">\t\tAm7(x2)  xAm  2Am  Amдальше  |Dm|\r\n", 2),
            W(">\t\tHm7(x2)  xAm  2Am  Amдальше  |Em|\r\n"));
}

TEST(TransposeText, ChordLinesKeepTheirColumns) {
  struct Case {
    const char* body;
    int semitones;
    const char* shifted;
  };
  const Case cases[] = {
      // Ebm takes a blank from the run after it; F7 stays over column 16.
      {">\t\tAm      Dm      E7\r\n", 1, ">\t\tBm      Ebm     F7\r\n"},
      // Growing names eat blanks; where none is left, one stays and the
      // next chord moves right.
      {">\t\tEm  Am  H7 C\r\n", 2, ">\t\tF#m Hm  C#7 D\r\n"},
      // Shrinking names pad; the chord pushed right stays there.
      {">\t\tF#m Hm  C#7 D\r\n", -2, ">\t\tEm  Am  H7  C\r\n"},
      {">\t\tC D\r\n", 1, ">\t\tDb Eb\r\n"},
      // Marks take no room on the page, a TAB reaches the next stop.
      {">\t\t<C>   <F>\r\n", 1, ">\t\t<Db>  <Gb>\r\n"},
      {">\t\tAm\tE7   Am\r\n", 1, ">\t\tBm\tF7   Bm\r\n"},
      {">\t\tC/G     C\r\n", 1, ">\t\tDb/Ab   Db\r\n"},
      {">\t\tAm    \r\n", 2, ">\t\tHm    \r\n"},
      {">\t\tC#m    \r\n", 1, ">\t\tDm     \r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shift(c.body, c.semitones), W(c.shifted)) << c.body << " " << c.semitones;
}

// The columns of the words of a chord line's content as the page shows them.
std::vector<std::pair<size_t, std::string>> Words(std::string_view line) {
  std::vector<std::pair<size_t, std::string>> words;
  size_t i = 1;
  while (i < line.size() && line[i] == '\t') ++i;
  size_t column = 0;
  bool inWord = false;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '<' || c == '>' || c == '[' || c == ']') continue;
    if (c == ' ' || c == '\t') {
      inWord = false;
      column = c == '\t' ? (column / 8 + 1) * 8 : column + 1;
      continue;
    }
    if (!inWord) words.push_back({column, ""});
    inWord = true;
    words.back().second += c;
    ++column;
  }
  return words;
}

// Whatever the shift, each chord of a chord line stands over its column or
// one blank after what precedes it, and never left of where it stood.
TEST(TransposeText, EveryChordOverItsColumnOrOneBlankAfterThePrevious) {
  std::vector<std::string> lines = {
      ">\t\tC D E F G A H",
      ">\t\tAm  Dm  E7  Am  C/G  D/F#  Gm6-5",
      ">\t\tF#m7 Hm7b5 E7 Am  <Dm>  [x02210] Am",
      ">\t\tCmaj7\tDm7   G7\tC",
  };
  for (const Song& song : StarterSongs()) {
    std::string_view rest = song.body;
    while (!rest.empty()) {
      const FirstLine split = SplitFirstLine(rest);
      if (split.line.starts_with('>')) lines.emplace_back(split.line);
      rest = split.rest;
    }
  }
  ASSERT_GT(lines.size(), 50u);
  for (const std::string& line : lines) {
    for (int n = -11; n <= 11; ++n) {
      const std::string body = line + "\r\n";
      const std::string shifted = TransposeText(body, n);
      const Spelling spelling = SpellingAfterShift(body, n);
      const auto before = Words(line);
      const auto after = Words(std::string_view(shifted).substr(0, shifted.size() - 2));
      ASSERT_EQ(before.size(), after.size()) << line << " " << n;
      for (size_t k = 0; k < before.size(); ++k) {
        const std::string where = line + " by " + std::to_string(n) + ": " + after[k].second;
        EXPECT_EQ(after[k].second, TransposeChordName(before[k].second, n, spelling)) << where;
        if (after[k].first == before[k].first) continue;
        EXPECT_GT(after[k].first, before[k].first) << where;
        ASSERT_GT(k, 0u) << where;
        EXPECT_EQ(after[k].first, after[k - 1].first + after[k - 1].second.size() + 1) << where;
      }
    }
  }
}

TEST(TransposeText, ThereAndBackRestoresEveryStarterSong) {
  const std::vector<Song> songs = StarterSongs();
  ASSERT_GE(songs.size(), 10u);
  for (const Song& song : songs) {
    for (int n = -11; n <= 11; ++n) {
      if (n == 0) continue;
      const std::string there = TransposeText(song.body, n);
      EXPECT_NE(there, song.body) << song.file << " " << n;
      const std::string back = TransposeText(there, -n);
      if (back == song.body) continue;
      // The first line that differs.
      std::string_view a = song.body, b = back;
      while (!a.empty() && SplitFirstLine(a).line == SplitFirstLine(b).line) {
        a = SplitFirstLine(a).rest;
        b = SplitFirstLine(b).rest;
      }
      ADD_FAILURE() << song.file << " by " << n << ": " << SplitFirstLine(a).line
                    << " came back as " << SplitFirstLine(b).line;
    }
  }
}

// Every chord of accords.txt moved and moved back: spelled as it was written
// when the way back uses that spelling; as its own key spells it when the way
// back is left to the key (then C# major comes back as Db, A#m as Bm).
TEST(TransposeText, ThereAndBackRestoresEveryDictionaryChord) {
  FileResult result;
  const ChordDictionary dictionary = LoadChordDictionary(
      std::filesystem::path(VARELKON_ASSETS) / "program" / "accords.txt", result);
  ASSERT_TRUE(result.ok) << result.error;
  std::set<std::string> names;
  for (const ChordEntry& entry : dictionary) names.insert(entry.name);
  ASSERT_EQ(names.size(), 340u);

  // Roots written otherwise than their key spells them: the minor qualities
  // (a minor third, no major third) and the major ones apart.
  const std::map<std::string, std::string> respelledMajor = {
      {"C#", "Db"}, {"D#", "Eb"}, {"F#", "Gb"}, {"G#", "Ab"}, {"A#", "B"}};
  const std::map<std::string, std::string> respelledMinor = {
      {"D#", "Eb"}, {"A#", "B"}, {"Db", "C#"}, {"Gb", "F#"}, {"Ab", "G#"}};
  const std::set<std::string> minorQualities = {"m", "m7", "m6", "m9", "dim", "dim7", "m7b5"};

  for (const std::string& name : names) {
    const auto chord = ParseChordName(name);
    ASSERT_TRUE(chord) << name;
    const std::string root(chord->rootText);
    const std::string suffix(chord->suffix);
    const Spelling written = (root.size() == 2 && root[1] == 'b') || root == "B" ? kFlats : kSharps;
    const auto& respelled = minorQualities.contains(suffix) ? respelledMinor : respelledMajor;
    const auto it = respelled.find(root);
    const std::string byKey = (it == respelled.end() ? root : it->second) + suffix;
    for (int n = 1; n < 12; ++n) {
      for (Spelling there : {kSharps, kFlats}) {
        const std::string moved = TransposeChordName(name, n, there);
        EXPECT_NE(moved, name);
        EXPECT_EQ(TransposeChordName(moved, -n, written), name) << name << " by " << n;
      }
      const std::string line = ">\t\t" + name + "\r\n";
      EXPECT_EQ(TransposeText(TransposeText(line, n), -n), ">\t\t" + byKey + "\r\n")
          << name << " by " << n;
    }
  }
}

TEST(TransposeText, LineEndsStay) {
  EXPECT_EQ(TransposeText(">\t\tAm\n\t\t<E7>\r\n\r\n\t\t<Am>", 2),
            ">\t\tHm\n\t\t<F#7>\r\n\r\n\t\t<Hm>");
  EXPECT_EQ(TransposeText("", 2), "");
}

TEST(TransposeSongText, TheHeaderStays) {
  EXPECT_EQ(
      TransposeSongText(W("Am — песня #!metronome 75\r\n>\t\tAm  Dm\r\n\t\t<E7>слова\r\n"), 2),
      W("Am — песня #!metronome 75\r\n>\t\tHm  Em\r\n\t\t<F#7>слова\r\n"));
  // As the editor holds it: LF, no line end after the last line.
  EXPECT_EQ(TransposeSongText("C\n>\t\tC  G\n\t\t<C>", 1), "C\n>\t\tDb Ab\n\t\t<Db>");
  EXPECT_EQ(TransposeSongText("Am only a header", 2), "Am only a header");
  // UTF-8 as well: only ASCII bytes change.
  EXPECT_EQ(TransposeSongText("Песня\n>\t\tAm  (2 раза)  E7   Am\n\t\t<Dm>слова", 1),
            "Песня\n>\t\tBm  (2 раза)  F7   Bm\n\t\t<Ebm>слова");
}

TEST(SongPageShift, NoShiftIsTodaysPage) {
  const ColorScheme colors;
  for (const Song& song : StarterSongs()) {
    const std::string page = BuildSongPage("x", song.body, colors, 13, 3);
    for (int n : {0, 12, -12, 24})
      EXPECT_EQ(BuildSongPage("x", song.body, colors, 13, 3, n), page) << song.file << " " << n;
    EXPECT_EQ(BuildSongPage("x", song.body, colors, 13, 3, SongChordShift(song.body, 0)), page);
  }
}

// Every link of a shifted page is the shifted name of the link the page has
// without a shift, in the same place: the text and the links move together.
TEST(SongPageShift, LinksAreTheShiftedNames) {
  std::vector<Song> songs = StarterSongs();
  songs.push_back({"marks", W("\t\t<Am слово\r\n\t\tDm текст>\r\n>\t\tAm [x02210] Dm\r\n"
                              ">\t\tAm / Dm / E7\r\n\t\t<Am /G>\r\nСоло:\t<H7> <Em>\r\n")});
  const ColorScheme colors;
  for (const Song& song : songs) {
    const std::vector<std::string> links = LinkNames(BuildSongPage("x", song.body, colors, 13, 3));
    ASSERT_FALSE(links.empty()) << song.file;
    for (int n = 1; n < 12; ++n) {
      const ChordShift shift = SongChordShift(song.body, n);
      std::vector<std::string> expected;
      for (const std::string& name : links)
        expected.push_back(TransposeChordName(name, n, *shift.spelling));
      EXPECT_EQ(LinkNames(BuildSongPage("x", song.body, colors, 13, 3, shift)), expected)
          << song.file << " " << n;
    }
  }
}

// A song shown or printed page by page spells as the whole song does: its
// key is C, so +1 gives flats even on a page that begins with H7.
const char* const kTwoPages = ">\t\tC    G7\r\n\t\tслова\r\n-\r\n>\t\tH7   C\r\n\t\tещё\r\n";

TEST(SongPageShift, APageSpellsAsTheWholeSong) {
  const std::string body = W(kTwoPages);
  const std::string page2 = SelectPage(body, 2);
  const ColorScheme colors;
  const std::string page = BuildSongPage("x", page2, colors, 13, 3, SongChordShift(body, 1));
  EXPECT_NE(page.find("<a href=\"#C7\">C7</a>   <a href=\"#Db\">Db</a>"), std::string::npos);
  // The page alone would be in H major and land in C major, with sharps.
  EXPECT_NE(BuildSongPage("x", page2, colors, 13, 3, 1).find("<a href=\"#C#\">"),
            std::string::npos);
}

TEST(PrintTextShift, PrintsWhatThePageShows) {
  const std::string song = W("Песня\r\n") + W(kTwoPages);
  EXPECT_EQ(PreparePrintText(song, {.pageMode = true, .page = 2, .semitones = 1}),
            Blanks(16) + "C7   Db\r\n" + Blanks(16) + W("ещё\r\n"));
  EXPECT_EQ(PreparePrintText(song, {.semitones = -1}),
            Blanks(16) + "H    F#7\r\n" + Blanks(16) + W("слова\r\n") + "\r\n" + Blanks(16) +
                "A#7  H\r\n" + Blanks(16) + W("ещё\r\n"));
  EXPECT_EQ(PreparePrintText(song, {.semitones = 12}), PreparePrintText(song, {}));
}

}  // namespace
}  // namespace varelkon

// The chord name parser's notes, the fingering rules, the generator behind
// accords.txt and the variants of chords the dictionary does not list.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "chords/ChordDictionary.h"
#include "chords/ChordName.h"
#include "chords/Fingering.h"

namespace varelkon {
namespace {

// Strings 1 to 6 in MIDI numbers, standard tuning.
constexpr std::array<int, 6> kOpen = {64, 59, 55, 50, 45, 40};

Frets F(std::string_view text) { return *ParseFingering(text); }

std::set<int> TonesOf(ToneSet set) {
  std::set<int> tones;
  for (int t = 0; t < 12; ++t)
    if (set & Tone(t)) tones.insert(t);
  return tones;
}

// A quality with its notes written out by hand, counted from the root: all
// that may sound and those that must.
struct QualityCase {
  const char* suffix;
  std::set<int> tones;
  std::set<int> essential;
};

// The twenty qualities of accords.txt first, with the notes the dictionary
// has always had, then others that songs write.
const std::vector<QualityCase>& Qualities() {
  static const std::vector<QualityCase> cases = {
      {"", {0, 4, 7}, {0, 4, 7}},
      {"m", {0, 3, 7}, {0, 3, 7}},
      {"7", {0, 4, 7, 10}, {0, 4, 10}},
      {"m7", {0, 3, 7, 10}, {0, 3, 10}},
      {"maj7", {0, 4, 7, 11}, {0, 4, 11}},
      {"6", {0, 4, 7, 9}, {0, 4, 9}},
      {"m6", {0, 3, 7, 9}, {0, 3, 9}},
      {"9", {0, 2, 4, 7, 10}, {0, 2, 4, 10}},
      {"m9", {0, 2, 3, 7, 10}, {0, 2, 3, 10}},
      {"add9", {0, 2, 4, 7}, {0, 2, 4}},
      {"sus2", {0, 2, 7}, {0, 2, 7}},
      {"sus4", {0, 5, 7}, {0, 5, 7}},
      {"7sus4", {0, 5, 7, 10}, {0, 5, 10}},
      {"dim", {0, 3, 6}, {0, 3, 6}},
      {"dim7", {0, 3, 6, 9}, {0, 3, 6, 9}},
      {"aug", {0, 4, 8}, {0, 4, 8}},
      {"+", {0, 4, 8}, {0, 4, 8}},
      {"5", {0, 7}, {0, 7}},
      {"m7b5", {0, 3, 6, 10}, {0, 3, 6, 10}},
      {"7b9", {0, 1, 4, 7, 10}, {0, 1, 4, 10}},
      // Beyond the dictionary.
      {"min", {0, 3, 7}, {0, 3, 7}},
      {"maj", {0, 4, 7}, {0, 4, 7}},
      {"min7", {0, 3, 7, 10}, {0, 3, 10}},
      {"mmaj7", {0, 3, 7, 11}, {0, 3, 11}},
      {"maj9", {0, 2, 4, 7, 11}, {0, 2, 4, 11}},
      {"madd9", {0, 2, 3, 7}, {0, 2, 3}},
      {"m7-5", {0, 3, 6, 10}, {0, 3, 6, 10}},
      {"m6-5", {0, 3, 6, 9}, {0, 3, 6, 9}},
      {"7b5", {0, 4, 6, 10}, {0, 4, 6, 10}},
      {"7#5", {0, 4, 8, 10}, {0, 4, 8, 10}},
      {"7+", {0, 4, 8, 10}, {0, 4, 8, 10}},
      {"aug7", {0, 4, 8, 10}, {0, 4, 8, 10}},
      {"7#9", {0, 3, 4, 7, 10}, {0, 3, 4, 10}},
      {"7-9", {0, 1, 4, 7, 10}, {0, 1, 4, 10}},
      {"7/9", {0, 2, 4, 7, 10}, {0, 2, 4, 10}},
      {"6/9", {0, 2, 4, 7, 9}, {0, 2, 4, 9}},
      {"69", {0, 2, 4, 7, 9}, {0, 2, 4, 9}},
      {"11", {0, 2, 5, 7, 10}, {0, 2, 5, 10}},
      {"m11", {0, 2, 3, 5, 7, 10}, {0, 2, 3, 5, 10}},
      {"13", {0, 2, 4, 7, 9, 10}, {0, 4, 9, 10}},
      {"sus", {0, 5, 7}, {0, 5, 7}},
      {"7sus2", {0, 2, 7, 10}, {0, 2, 10}},
      {"2", {0, 2, 7}, {0, 2, 7}},
      {"4", {0, 5, 7}, {0, 5, 7}},
      {"add4", {0, 4, 5, 7}, {0, 4, 5}},
      {"maj7#11", {0, 4, 6, 7, 11}, {0, 4, 6, 11}},
  };
  return cases;
}

constexpr std::string_view kRoots[] = {"C",  "C#", "Db", "D",  "D#", "Eb", "E", "F", "F#",
                                       "Gb", "G",  "G#", "Ab", "A",  "A#", "B", "H"};
constexpr int kRootPitch[] = {0, 1, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 8, 9, 10, 10, 11};

TEST(ChordName, QualitiesGiveTheirNotes) {
  for (const QualityCase& q : Qualities()) {
    const std::string name = std::string("E") + q.suffix;  // the parse points into it
    const auto chord = ParseChordName(name);
    ASSERT_TRUE(chord) << q.suffix;
    EXPECT_EQ(chord->suffix, q.suffix);
    EXPECT_EQ(TonesOf(chord->tones), q.tones) << q.suffix;
    EXPECT_EQ(TonesOf(chord->essential), q.essential) << q.suffix;
    EXPECT_EQ(chord->power, std::string_view(q.suffix) == "5") << q.suffix;
  }
}

TEST(ChordName, RootsAndBassNotes) {
  struct Case {
    const char* name;
    int root;
    const char* suffix;
    int bass;
  };
  const Case cases[] = {
      {"C", 0, "", -1},       {"C#m", 1, "m", -1},        {"Dbm", 1, "m", -1},
      {"Ab7", 8, "7", -1},    {"A", 9, "", -1},           {"B", 10, "", -1},
      {"Bm", 10, "m", -1},    {"H7", 11, "7", -1},        {"Hm7b5", 11, "m7b5", -1},
      {"D/F#", 2, "", 6},     {"Am/G", 9, "m", 7},        {"B/D#", 10, "", 3},
      {"C6/9", 0, "6/9", -1}, {"Cmaj7/H", 0, "maj7", 11}, {"Gm6-5", 7, "m6-5", -1},
  };
  for (const Case& c : cases) {
    const auto chord = ParseChordName(c.name);
    ASSERT_TRUE(chord) << c.name;
    EXPECT_EQ(chord->root, c.root) << c.name;
    EXPECT_EQ(chord->suffix, c.suffix) << c.name;
    EXPECT_EQ(chord->bass, c.bass) << c.name;
  }
}

TEST(ChordName, WhatIsNoChordName) {
  for (const char* name : {"",      "c",      "am",     "X",   "N",    "Bb",  "Hb",    "E#",
                           "Cb",    "Fb",     "Bridge", "Hmm", "Add",  "Dim", "Bad",   "Ebb",
                           "Amoll", "A-moll", "C-",     "Cmm", "Am7b", "C#/", "Am/X",  "Csus3",
                           "Cadd3", "Cdim9",  "Cmaj6",  "C8",  "C7++", "Am_", "Cmmaj", "Gb/Bb"})
    EXPECT_FALSE(ParseChordName(name)) << name;
}

TEST(ChordName, NoteNamesBySpelling) {
  std::string sharps, flats;
  for (int p = 0; p < 12; ++p) {
    sharps += std::string(NoteName(p, Spelling::kSharps)) + " ";
    flats += std::string(NoteName(p + 12, Spelling::kFlats)) + " ";
    EXPECT_EQ(NotePitch(NoteName(p, Spelling::kSharps)), p);
    EXPECT_EQ(NotePitch(NoteName(p, Spelling::kFlats)), p);
  }
  EXPECT_EQ(sharps, "C C# D D# E F F# G G# A A# H ");
  EXPECT_EQ(flats, "C Db D Eb E F Gb G Ab A B H ");
  EXPECT_EQ(NoteName(-1, Spelling::kSharps), "H");
}

// --- the rules ---------------------------------------------------------------------

TEST(FingeringRules, FingersNeeded) {
  struct Case {
    const char* frets;  // strings 6 to 1, as chord books write them
    int fingers;
  };
  const Case cases[] = {
      {"1 3 3 2 1 1", 3},                      // F barre
      {"x 1 3 3 3 1", 2},                      // B barre with one finger on fret 3
      {"x 0 2 2 2 0", 1},                      // A with one finger across
      {"x 3 2 0 1 0", 3},                      // open C
      {"0 0 0 0 0 0", 0}, {"3 2 0 0 0 3", 3},  // G: no barre over open strings
  };
  for (const Case& c : cases) {
    std::string text = c.frets;
    std::reverse(text.begin(), text.end());
    EXPECT_EQ(FingersNeeded(F(text)), c.fingers) << c.frets;
  }
}

TEST(FingeringRules, SlashChordsWantTheirBassLowest) {
  const ChordNotes dOverFSharp = *ChordNotesOf("D/F#");
  EXPECT_EQ(CheckFingering(dOverFSharp, F("2 3 2 0 0 2")), std::nullopt);  // F# on string 6
  const auto d = CheckFingering(dOverFSharp, F("2 3 2 0 x x"));
  ASSERT_TRUE(d);
  EXPECT_NE(d->find("instead of the bass note F#"), std::string::npos) << *d;
  // Am/G: G is no note of Am, yet it may sound, in the bass.
  const ChordNotes amOverG = *ChordNotesOf("Am/G");
  EXPECT_TRUE(SoundsChord(amOverG, F("0 1 2 2 0 3")));
  EXPECT_FALSE(SoundsChord(amOverG, F("0 1 2 2 0 x")));  // the bass note is missing
  EXPECT_FALSE(SoundsChord(*ChordNotesOf("Am"), F("0 1 2 2 0 3")));
}

// --- the dictionary ----------------------------------------------------------------

TEST(ChordDictionaryGenerator, FirstVariantsAreTheUsualOnes) {
  const ChordDictionary generated = ParseChordDictionary(GenerateChordDictionaryText());
  const std::pair<const char*, const char*> firsts[] = {
      {"C", "0 1 0 2 3 x"},     {"Am", "0 1 2 2 0 x"},  {"E", "0 0 1 2 2 0"},
      {"G", "3 0 0 0 2 3"},     {"D", "2 3 2 0 x x"},   {"Dm", "1 3 2 0 x x"},
      {"F", "1 1 2 3 3 1"},     {"H7", "2 0 2 1 2 x"},  {"Hm", "2 3 4 4 2 x"},
      {"B", "1 3 3 3 1 x"},     {"F#m", "2 2 2 4 4 2"}, {"Cmaj7", "0 0 0 2 3 x"},
      {"Dsus4", "3 3 2 0 x x"}, {"E7", "0 0 1 0 2 0"},  {"A7", "0 2 0 2 0 x"},
      {"Gm", "3 3 3 5 5 3"},    {"C#m", "4 5 6 6 4 x"}, {"Bm", "1 2 3 3 1 x"},
      {"Em", "0 0 0 2 2 0"},    {"A", "0 2 2 2 0 x"},   {"C7", "0 1 3 2 3 x"},
      {"G7", "1 0 0 0 2 3"},    {"Dm7", "1 1 2 0 x x"}, {"Am7", "0 1 0 2 0 x"},
  };
  for (const auto& [name, frets] : firsts)
    EXPECT_EQ(FindChordVariant(generated, name, 1).value_or("(none)"), frets) << name;

  const std::vector<std::string> names = DictionaryChordNames();
  EXPECT_EQ(names.size(), 17u * 20u);
  for (const std::string& name : names) {
    const int variants = CountChordVariants(generated, name);
    EXPECT_TRUE(variants >= 2 && variants <= 6) << name << ": " << variants;
  }
  std::string report;
  EXPECT_TRUE(CheckChordDictionaryText(GenerateChordDictionaryText(), report)) << report;
}

// The "line N: ..." reports of the check; the table is of course incomplete
// in such a snippet, so the rest of the report is left out.
std::string LineReports(std::string_view text, bool* passed = nullptr) {
  std::string report;
  const bool ok = CheckChordDictionaryText(text, report);
  if (passed != nullptr) *passed = ok;
  std::string lines;
  for (size_t at = 0; at < report.size();) {
    const size_t end = report.find('\n', at);
    const std::string line = report.substr(at, end - at);
    if (line.rfind("line ", 0) == 0) lines += line + '\n';
    at = end == std::string::npos ? report.size() : end + 1;
  }
  return lines;
}

TEST(ChordDictionaryCheck, TurnsDownWrongLinesWithTheirReason) {
  const std::pair<std::string_view, std::string_view> wrong[] = {
      {"Am\t0 1 3 2 0 x\r\n", "not in Am"},  // A# on string 3
      {"Am\t0 1 2 7 0 x\r\n", "stretch"},    // fret 1 to fret 7
      {"Am\t0 1 2 2 0 X\r\n", "lower-case x"},
      {"Am\t0 1 2  2 0 x\r\n", "two blanks"},
      {"Am\t0 1 2 2 0 x \r\n", "trailing blank"},
      {"Am\t0 1 2 2 0\r\n", "5 fields"},
      {"Am\t0 1 2 2 0 x 0\r\n", "7 fields"},
      {"Am 0 1 2 2 0 x\r\n", "no TAB"},
      {"Am\t0 1 2 2 0 x\n", "LF alone"},
      {"Am\t0 1 2 2 0 x", "does not end with CR LF"},
      {"\r\n", "empty line"},
      {"Am\t0 1 2 2 0 25\r\n", "above fret 24"},
      {"Am\t0 1 2 02 0 x\r\n", "neither x nor"},
      {"Amoll\t0 1 2 2 0 x\r\n", "unknown chord name"},
      {"Am7b9\t0 1 2 2 0 x\r\n", "unknown chord name"},  // reads, but is no quality of the file
      {"Am/G\t0 1 2 2 0 3\r\n", "unknown chord name"},
      {"am\t0 1 2 2 0 x\r\n", "not allowed"},
      {"A(m)\t0 1 2 2 0 x\r\n", "not allowed"},
      {"C\t3 1 0 5 3 x\r\n", "E of C does not sound"},
      {"Am\t0 1 2 2 x x\r\n", "in the bass instead of the root"},
      {"C\tx 1 0 2 3 x\r\n", "string 1 is muted"},
      {"G\t3 x x 0 2 3\r\n", "2 muted strings between"},
      {"C7\t3 1 3 2 3 x\r\n", "5 fingers"},
      {"C\t0 1 x x x x\r\n", "2 sounding strings"},
      {"Am\t0 1 2 2 0 x\r\nAm\t0 1 2 2 0 x\r\n", "repeats variant 1"},
      {"E5\tx x 4 x 2 0\r\n", "power chord with a muted string between"},
  };
  for (const auto& [text, reason] : wrong) {
    bool passed = true;
    const std::string lines = LineReports(text, &passed);
    EXPECT_FALSE(passed) << text;
    EXPECT_NE(lines.find(reason), std::string::npos) << text << " gives: " << lines;
  }
}

TEST(ChordDictionaryCheck, LetsRightLinesThrough) {
  const std::string_view right[] = {
      "Am\t0 1 2 2 0 x\r\n", "F\t1 1 2 3 3 1\r\n",  "H7\t2 0 2 1 2 x\r\n",
      "C9\t3 3 3 2 3 x\r\n", "E5\tx x x 2 2 0\r\n", "Am\t0 1 2 2 0 x\r\nAm\t0 1 2 2 x x\r\n",
      "D\t2 3 2 0 x x\r\n",  "B\t1 3 3 3 1 x\r\n",  "Dm\t13 15 14 12 x x\r\n",
  };
  for (std::string_view text : right) EXPECT_EQ(LineReports(text), "") << text;
}

// --- any chord name --------------------------------------------------------------------

// Every variant generated for every root with every quality, plain and over
// a bass note: within the window's eight, no two alike, each playable by the
// rules, and sounding, counted from the frets, exactly the notes written out
// above with the bass note lowest.
TEST(FingeringGenerator, EveryVariantSoundsExactlyTheChord) {
  const std::pair<const char*, int> basses[] = {{"", -1}, {"/E", 4}, {"/G", 7}, {"/F#", 6}};
  std::vector<std::string> without;
  size_t variantsSeen = 0;
  for (size_t r = 0; r < std::size(kRoots); ++r) {
    for (const QualityCase& q : Qualities()) {
      for (const auto& [slash, bass] : basses) {
        if (std::string_view(q.suffix) == "5" && bass >= 0) continue;  // a power chord stays bare
        const std::string name = std::string(kRoots[r]) + q.suffix + slash;
        const int root = kRootPitch[r];
        const std::vector<Frets> variants = GenerateFingerings(name);
        if (GenerateFingeringVariants(name, 8, 8).empty()) {
          without.push_back(name);
          // The chord over its own root instead.
          if (bass >= 0) {
            EXPECT_EQ(variants, GenerateFingerings(std::string(kRoots[r]) + q.suffix)) << name;
          }
          continue;
        }
        EXPECT_LE(variants.size(), 8u) << name;
        variantsSeen += variants.size();
        const ChordNotes notes = *ChordNotesOf(name);
        for (size_t v = 0; v < variants.size(); ++v) {
          const Frets& f = variants[v];
          const std::string where =
              name + " variant " + std::to_string(v + 1) + " " + FingeringText(f);
          EXPECT_EQ(std::count(variants.begin(), variants.end(), f), 1) << where;
          EXPECT_EQ(CheckFingering(notes, f), std::nullopt) << where;
          EXPECT_TRUE(SoundsChord(notes, f)) << where;

          std::set<int> heard;
          int lowest = 1000;
          for (int s = 0; s < 6; ++s) {
            if (f[s] < 0) continue;
            heard.insert((kOpen[s] + f[s] - root + 120) % 12);
            lowest = std::min(lowest, kOpen[s] + f[s]);
          }
          std::set<int> allowed = q.tones, needed = q.essential;
          if (bass >= 0) {
            allowed.insert((bass - root + 12) % 12);
            needed.insert((bass - root + 12) % 12);
          }
          for (int tone : heard) EXPECT_TRUE(allowed.contains(tone)) << where << ": " << tone;
          for (int tone : needed) EXPECT_TRUE(heard.contains(tone)) << where << ": " << tone;
          EXPECT_EQ(lowest % 12, bass >= 0 ? bass : root) << where;
        }
      }
    }
  }
  // Every plain chord has variants; of the slash chords, only a rare one of
  // the widest (six notes over a foreign bass) finds none with its bass
  // lowest. Most chords fill the window's eight.
  for (const std::string& name : without)
    EXPECT_NE(name.find('/'), std::string::npos) << name << " has no fingering";
  const size_t chords = std::size(kRoots) * (Qualities().size() * std::size(basses) - 3);
  EXPECT_LE(without.size() * 100, chords) << without.size() << " of " << chords;
  EXPECT_GE(variantsSeen, chords * 5) << variantsSeen << " for " << chords;
}

TEST(FingeringGenerator, TakesAsManyVariantsAsAskedAndNothingForNoChord) {
  for (const char* name : {"C#m7b5", "Gbmaj7", "B/D#", "Am", "E7#9"}) {
    const auto eight = GenerateFingerings(name);
    EXPECT_GE(eight.size(), 4u) << name;
    const auto two = GenerateFingerings(name, 2);
    ASSERT_EQ(two.size(), 2u) << name;
    EXPECT_EQ(two[0], eight[0]) << name;  // variant 1 does not depend on how many
  }
  EXPECT_EQ(GenerateFingerings("Bridge"), std::vector<Frets>{});
  EXPECT_EQ(GenerateFingerings("Am", 0), std::vector<Frets>{});
}

TEST(FingeringGenerator, SlashChordsOverOpenStrings) {
  // The common fingerings: D/F# with the thumb's F#, Am/G with G on string 6.
  const auto dOverFSharp = GenerateFingerings("D/F#");
  EXPECT_NE(std::find(dOverFSharp.begin(), dOverFSharp.end(), F("2 3 2 0 0 2")), dOverFSharp.end());
  const auto gOverH = GenerateFingerings("G/H");
  ASSERT_FALSE(gOverH.empty());
  EXPECT_EQ(gOverH[0], F("3 0 0 0 2 x"));
}

}  // namespace
}  // namespace varelkon

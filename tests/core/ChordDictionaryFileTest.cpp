// The chord dictionary the program ships, assets/program/accords.txt, read
// by the core's own reader: every entry must be usable by the chord window,
// and every chord name must become one whole link on a song page.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestText.h"
#include "chords/ChordDictionary.h"
#include "song/SongPage.h"

namespace varelkon {
namespace {

const std::filesystem::path kDictionary =
    std::filesystem::path(VARELKON_ASSETS) / "program" / "accords.txt";

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

ChordDictionary LoadShipped() {
  FileResult result;
  ChordDictionary dictionary = LoadChordDictionary(kDictionary, result);
  EXPECT_TRUE(result.ok) << kDictionary << ": " << result.error;
  return dictionary;
}

// The names in the order of their first entry.
std::vector<std::string> DistinctNames(const ChordDictionary& dictionary) {
  std::vector<std::string> names;
  for (const auto& entry : dictionary)
    if (std::find(names.begin(), names.end(), entry.name) == names.end())
      names.push_back(entry.name);
  return names;
}

TEST(ShippedChordDictionary, EveryLineIsANamedEntryWithAValidFingering) {
  const ChordDictionary dictionary = LoadShipped();
  // One entry per line of the file: the reader drops and merges nothing.
  const std::string bytes = ReadBytes(kDictionary);
  size_t lines = 0;
  for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
    ++lines;
  ASSERT_GT(lines, 0u);
  EXPECT_EQ(dictionary.size(), lines);

  std::vector<std::string> bad;  // "line N: name<TAB>fingering"
  for (size_t i = 0; i < dictionary.size(); ++i) {
    const ChordEntry& entry = dictionary[i];
    const auto frets = ParseFingering(entry.fingering);
    bool good = !entry.name.empty() && frets.has_value();
    if (frets)
      for (int fret : *frets) good = good && fret >= -1 && fret <= 24;
    if (!good)
      bad.push_back("line " + std::to_string(i + 1) + ": " + entry.name + "\t" + entry.fingering);
  }
  EXPECT_EQ(bad, std::vector<std::string>{});
}

TEST(ShippedChordDictionary, EveryChordNameIsLinkedWhole) {
  const std::vector<std::string> names = DistinctNames(LoadShipped());
  ASSERT_FALSE(names.empty());
  const ColorScheme colors;
  const std::string open = test::F(colors.accords), close = "</font>";
  std::vector<std::string> unlinked;  // "NAME in <chord line | brackets>"
  for (const std::string& name : names) {
    if (name.empty()) continue;  // reported by the test above
    const std::string link = "<a href=\"#" + name + "\">" + name + "</a>";
    const std::string onChordLine = BuildSongPage("x", ">\t\t" + name + "\r\n", colors, 13, 3);
    if (onChordLine.find(open + link + close + "\r\n") == std::string::npos)
      unlinked.push_back(name + " on a chord line");
    const std::string inBrackets =
        BuildSongPage("x", test::W("Припев:\t<") + name + ">\r\n", colors, 13, 3);
    if (inBrackets.find(open + link + close + "\r\n") == std::string::npos)
      unlinked.push_back(name + " in brackets");
  }
  EXPECT_EQ(unlinked, std::vector<std::string>{});
}

}  // namespace
}  // namespace varelkon

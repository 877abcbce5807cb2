/*
 * Reads accords.txt into entries of name and fingering, and answers lookups by exact name in file
 * order. ParseFingering turns a fingering text into fret numbers for the six strings.
 */
#include "chords/ChordDictionary.h"

#include "settings/KLViniFile.h"
#include "text/Lines.h"

namespace varelkon {

ChordDictionary ParseChordDictionary(std::string_view text) {
  ChordDictionary dictionary;
  // Empty lines are skipped. Only the first TAB splits a line, so any later TABs stay in the
  // fingering.
  ForEachLine(text, [&dictionary](std::string_view line) {
    if (line.empty()) return;
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
      dictionary.push_back({std::string(), std::string(line)});
    else
      dictionary.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
  });
  return dictionary;
}

ChordDictionary LoadChordDictionary(const std::filesystem::path& path, FileResult& result) {
  std::string text;
  result = ReadFileBytes(path, text);
  if (!result) return {};
  return ParseChordDictionary(text);
}

int CountChordVariants(const ChordDictionary& dictionary, std::string_view name) {
  int count = 0;
  for (const auto& entry : dictionary) count += entry.name == name ? 1 : 0;
  return count;
}

std::optional<std::string> FindChordVariant(const ChordDictionary& dictionary,
                                            std::string_view name, int n) {
  if (n < 1) return std::nullopt;
  int count = 0;
  // The count only advances on matching names, so n counts entries with this exact name; n = 2
  // returns the second such entry.
  for (const auto& entry : dictionary)
    if (entry.name == name && ++count == n) return entry.fingering;
  return std::nullopt;
}

std::optional<Frets> ParseFingering(std::string_view fingering) {
  Frets frets{};
  std::string_view rest = fingering;
  for (size_t i = 0; i < frets.size(); ++i) {
    std::string_view field;
    // The first five fields each end at a blank, and the sixth takes everything that remains. When
    // a blank is missing, the field is left empty and the fingering fails to parse.
    if (i + 1 < frets.size()) {
      const size_t blank = rest.find(' ');
      if (blank == std::string_view::npos) {
        field = {};
      } else {
        field = rest.substr(0, blank);
        rest.remove_prefix(blank + 1);
      }
    } else {
      field = rest;
    }
    if (field == "x") {
      frets[i] = -1;
      continue;
    }
    // A decimal integer, with no blanks around it.
    if (field.empty() || field.front() == ' ') return std::nullopt;
    int32_t value;
    if (!ParseInteger(field, value)) return std::nullopt;
    frets[i] = value;
  }
  return frets;
}

}  // namespace varelkon

// The chord dictionary accords.txt: chord names with their fingerings, the
// variants of a chord in file order.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/FileIO.h"

namespace varelkon {

struct ChordEntry {
  std::string name;       // before the first TAB
  std::string fingering;  // after it, unparsed
};

using ChordDictionary = std::vector<ChordEntry>;

// Every non-empty line is an entry; a line without TAB has an empty name.
ChordDictionary ParseChordDictionary(std::string_view text);
// Reads the file; on failure `result` holds the system's text and the
// dictionary is empty.
ChordDictionary LoadChordDictionary(const std::filesystem::path& path, FileResult& result);

int CountChordVariants(const ChordDictionary& dictionary, std::string_view name);
// The fingering of the n-th entry (from 1) with exactly this name.
std::optional<std::string> FindChordVariant(const ChordDictionary& dictionary,
                                            std::string_view name, int n);

// Fret values of strings 1 to 6 (string 1 is the thinnest): -1 muted, 0 open,
// above 0 the fret pressed. Nothing when the fingering is malformed.
using Frets = std::array<int, 6>;
std::optional<Frets> ParseFingering(std::string_view fingering);

}  // namespace varelkon

// The chord dictionary accords.txt and its fingerings: every line becomes an
// entry, the variants of a chord are found in file order, and a fingering is
// read exactly when it is six fields of "x" or a decimal integer between
// single blanks. The input is the file.
#include <charconv>
#include <set>

#include "FuzzCheck.h"
#include "chords/ChordDictionary.h"

namespace varelkon::fuzz {
namespace {

// The fingering rule, read anew.
std::optional<Frets> PlainFingering(std::string_view text) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t blank = text.find(' ', start);
    fields.push_back(text.substr(start, blank - start));
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  if (fields.size() != 6) return std::nullopt;
  Frets frets{};
  for (size_t i = 0; i < 6; ++i) {
    std::string_view field = fields[i];
    if (field == "x") {
      frets[i] = -1;
      continue;
    }
    bool negative = false;
    if (field.starts_with('+') || field.starts_with('-')) {
      negative = field.front() == '-';
      field.remove_prefix(1);
    }
    if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    int64_t value = 0;
    if (std::from_chars(field.data(), field.data() + field.size(), value).ec != std::errc())
      return std::nullopt;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    frets[i] = static_cast<int>(value);
  }
  return frets;
}

}  // namespace
}  // namespace varelkon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varelkon;
  using namespace varelkon::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const ChordDictionary dictionary = ParseChordDictionary(text);
  std::vector<std::string_view> lines;
  for (const std::string_view line : FileLines(text))
    if (!line.empty()) lines.push_back(line);
  CHECK(dictionary.size() == lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const ChordEntry& entry = dictionary[i];
    CHECK(entry.name.find('\t') == std::string::npos);
    if (lines[i].find('\t') == std::string_view::npos)
      CHECK(entry.name.empty() && entry.fingering == lines[i]);
    else
      CHECK(entry.name + "\t" + entry.fingering == lines[i]);
  }

  // Every name's variants, in file order; the names of the first entries
  // suffice to keep a run short.
  std::set<std::string> names;
  for (size_t i = 0; i < dictionary.size() && names.size() < 16; ++i)
    names.insert(dictionary[i].name);
  names.insert("Am");
  for (const std::string& name : names) {
    std::vector<const std::string*> variants;
    for (const ChordEntry& entry : dictionary)
      if (entry.name == name) variants.push_back(&entry.fingering);
    CHECK(CountChordVariants(dictionary, name) == static_cast<int>(variants.size()));
    CHECK(!FindChordVariant(dictionary, name, 0));
    CHECK(!FindChordVariant(dictionary, name, -1));
    for (size_t n = 0; n < variants.size() && n < 8; ++n) {
      const auto found = FindChordVariant(dictionary, name, static_cast<int>(n + 1));
      CHECK(found && *found == *variants[n]);
    }
    CHECK(!FindChordVariant(dictionary, name, static_cast<int>(variants.size() + 1)));
  }

  for (size_t i = 0; i < dictionary.size() && i < 64; ++i)
    CHECK(ParseFingering(dictionary[i].fingering) == PlainFingering(dictionary[i].fingering));
  CHECK(ParseFingering(text) == PlainFingering(text));
  return 0;
}

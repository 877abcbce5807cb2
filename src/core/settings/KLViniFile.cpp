/*
 * Keeps an INI file in memory as a vector of sections, each holding a vector of entries, with hash
 * indexes from section name and key to their positions, so lookups are fast while saving keeps the
 * order in which names were first met. CreateFromFile reads the bytes and hands them to LoadText,
 * which adds or overwrites entries through FindOrAddSection and FindOrAddKey. The Read calls go
 * through Value, which creates a missing entry holding kNull and then stores the default into it,
 * so every key asked for appears in SaveText. Stored positions stay valid because the shown code
 * only ever appends.
 */
#include "settings/KLViniFile.h"

#include <limits>

#include "text/Lines.h"

namespace varelkon {

std::unique_ptr<TKLViniFile> TKLViniFile::CreateFromFile(const std::filesystem::path& fileName,
                                                         FileResult& result) {
  auto ini = std::make_unique<TKLViniFile>(fileName);
  result = {};
  std::error_code ec;
  // A missing file, or one whose existence cannot be checked, gives an empty store with the
  // cleared result.
  if (!std::filesystem::exists(fileName, ec)) return ini;
  std::string text;
  result = ReadFileBytes(fileName, text);
  if (result) ini->LoadText(text);
  return ini;
}

void TKLViniFile::LoadText(std::string_view text) {
  // The section of a header is looked up once, at its first key, not at
  // every key line: a damaged file with a huge section name and many keys
  // is read in time linear in its size.
  std::string_view section;  // a view into `text`
  int32_t current = -1;
  ForEachLine(text, [&](std::string_view line) {
    if (line.empty()) return;
    // A header needs at least one character between the brackets, so "[]" is neither a header nor
    // a key line and is skipped; a later header with a name already seen reopens that section and
    // merges its keys.
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      current = -1;
      return;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return;
    if (section.empty()) section = kUnknownSection;
    if (current < 0) current = FindOrAddSection(section);
    // A repeated key keeps its first position and takes the last value read; the key is not
    // trimmed, so "a =1" and "a=1" are different keys.
    const int32_t key = FindOrAddKey(line.substr(0, eq), current);
    sections_[static_cast<size_t>(current)].entries[static_cast<size_t>(key)].value.assign(
        line.substr(eq + 1));
  });
}

int32_t TKLViniFile::FindOrAddSection(std::string_view section) {
  const std::string name(section);
  if (auto it = sectionIndex_.find(name); it != sectionIndex_.end()) return it->second;
  const auto position = static_cast<int32_t>(sections_.size());
  sections_.push_back(IniSection{name, {}, {}});
  sectionIndex_.emplace(name, position);
  return position;
}

int32_t TKLViniFile::FindOrAddKey(std::string_view key, int32_t section) {
  IniSection& s = sections_[static_cast<size_t>(section)];
  const std::string name(key);
  if (auto it = s.index.find(name); it != s.index.end()) return it->second;
  const auto position = static_cast<int32_t>(s.entries.size());
  s.entries.push_back(IniEntry{name, std::string(kNull)});
  s.index.emplace(name, position);
  return position;
}

std::string& TKLViniFile::Value(std::string_view section, std::string_view key) {
  const int32_t s = FindOrAddSection(section);
  const int32_t k = FindOrAddKey(key, s);
  return sections_[static_cast<size_t>(s)].entries[static_cast<size_t>(k)].value;
}

std::string TKLViniFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view def) {
  std::string& value = Value(section, key);
  // The default is stored, so the key is saved with it even if it is never written.
  if (value == kNull) value = def;
  return value;
}

int32_t TKLViniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) {
  std::string& value = Value(section, key);
  if (value == kNull) value = std::to_string(def);
  int32_t result;
  if (ParseInteger(value, result)) return result;
  // A value that does not parse, such as "12abc" with def 5, is replaced by "5" in the store as
  // well as returned.
  value = std::to_string(def);
  return def;
}

void TKLViniFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  Value(section, key) = value;
}

void TKLViniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

std::string TKLViniFile::SaveText() const {
  std::string text;
  for (size_t i = 0; i < sections_.size(); ++i) {
    // Sections are separated by one blank line, and every line ends in CR LF.
    if (i > 0) text += "\r\n";
    text += "[" + sections_[i].name + "]\r\n";
    for (const auto& entry : sections_[i].entries) text += entry.key + "=" + entry.value + "\r\n";
  }
  return text;
}

FileResult TKLViniFile::Save() const { return WriteFileReplacing(fileName_, SaveText(), true); }

bool ParseInteger(std::string_view text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Only spaces are skipped, so a leading tab fails; an empty text, only spaces or a lone sign
  // read as no number.
  if (i == text.size()) return false;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    // Checking after each digit keeps magnitude far below the int64 limit; one past the int32
    // maximum is allowed so that "-2147483648" reads, while "+2147483648" is refused just below.
    if (magnitude > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(signedValue);
  return true;
}

}  // namespace varelkon

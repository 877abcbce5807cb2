// The program's own store for INI settings files: sections and entries in the
// order they were first met, every key that was asked for saved with its value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/FileIO.h"

namespace varelkon {

struct IniEntry {
  std::string key;
  std::string value;
};

struct IniSection {
  std::string name;
  std::vector<IniEntry> entries;
  std::unordered_map<std::string, int32_t> index;  // key -> position in entries
};

class TKLViniFile {
 public:
  // The value of an entry that exists but has no value yet.
  static constexpr std::string_view kNull = "__NULL__";
  // The section of key lines that come before the first header.
  static constexpr std::string_view kUnknownSection = "Unknown";

  explicit TKLViniFile(std::filesystem::path fileName) : fileName_(std::move(fileName)) {}

  // A store for the file, loaded when the file exists. When it exists but
  // cannot be read, `result` holds the system's text and the store is empty.
  static std::unique_ptr<TKLViniFile> CreateFromFile(const std::filesystem::path& fileName,
                                                     FileResult& result);

  // Adds the sections and keys of an INI text, as loading the file does.
  void LoadText(std::string_view text);

  int32_t FindOrAddSection(std::string_view section);
  int32_t FindOrAddKey(std::string_view key, int32_t section);

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def);
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def);
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);

  // The whole file as the save writes it.
  std::string SaveText() const;
  // Writes the file whole: a new file beside the old one is renamed over it,
  // so a failed save leaves the old file as it was. The store stays usable
  // after a failure, so the save can be tried again.
  FileResult Save() const;

  const std::filesystem::path& FileName() const { return fileName_; }
  const std::vector<IniSection>& Sections() const { return sections_; }

 private:
  std::string& Value(std::string_view section, std::string_view key);

  std::filesystem::path fileName_;
  std::vector<IniSection> sections_;
  std::unordered_map<std::string, int32_t> sectionIndex_;
};

// The integer rule of the store: optional leading blanks, an optional sign,
// decimal digits, nothing after them, within the 32-bit signed range.
bool ParseInteger(std::string_view text, int32_t& value);

}  // namespace varelkon

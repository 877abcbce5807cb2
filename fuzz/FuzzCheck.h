// What the fuzz targets share: a check that stops the run at the first broken
// promise, and plain readings of text that the checks compare against. These
// readings are written here anew, so that a check never trusts the code it
// checks.
#pragma once

#include <unicode/utf8.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A broken promise: the condition goes to stderr and the run stops, so that
// libFuzzer keeps the input as a crash.
#define CHECK(condition)                                                           \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: CHECK failed: %s\n", __FILE__, __LINE__, #condition); \
      __builtin_trap();                                                            \
    }                                                                              \
  } while (0)

namespace varelkon::fuzz {

// Valid UTF-8 by ICU's reading: no overlong form, no surrogate, nothing above
// U+10FFFF, nothing cut short.
inline bool IsValidUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int64_t>(text.size());
  for (int64_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

// The code points of valid UTF-8.
inline std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> points;
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int64_t>(text.size());
  for (int64_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    points.push_back(static_cast<char32_t>(c));
  }
  return points;
}

inline bool IsAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Occurrences of `part` that do not overlap, counted from the left.
inline size_t Count(std::string_view text, std::string_view part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size()))
    ++n;
  return n;
}

// The text without any of the characters in `drop`.
inline std::string Without(std::string_view text, std::string_view drop) {
  std::string out;
  for (const char c : text)
    if (drop.find(c) == std::string_view::npos) out.push_back(c);
  return out;
}

// The characters above the blank (the ones that formatting never touches).
inline std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (static_cast<unsigned char>(c) > 32) out.push_back(c);
  return out;
}

// Whether `part` can be had from `whole` by deleting characters.
inline bool IsSubsequence(std::string_view part, std::string_view whole) {
  size_t i = 0;
  for (const char c : whole)
    if (i < part.size() && part[i] == c) ++i;
  return i == part.size();
}

// The pieces between "\r\n": "a\r\nb" and "a\r\nb\r\n" are both the lines
// "a" and "b"; the empty text has none.
inline std::vector<std::string_view> CrLfLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find("\r\n");
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
  }
  return lines;
}

// Lines ended by LF or CR LF, a last line without its end included: the
// reading of config.ini and accords.txt.
inline std::vector<std::string_view> FileLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t lf = text.find('\n', pos);
    if (lf == std::string_view::npos) lf = text.size();
    std::string_view line = text.substr(pos, lf - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = lf + 1;
  }
  return lines;
}

// Every CR is followed by LF and every LF follows a CR.
inline bool OnlyCrLfLineEnds(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

// A folder of this process for the targets that work on files; it goes
// when the process ends normally. tmpfs when there is one: the file
// operations flush to the disk.
inline const std::filesystem::path& ScratchFolder() {
  static const struct Folder {
    std::filesystem::path path;
    Folder() {
      std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
      std::string pattern = base + "/varelkon-fuzz-XXXXXX";
      CHECK(mkdtemp(pattern.data()) != nullptr);
      path = pattern;
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } folder;
  return folder.path;
}

}  // namespace varelkon::fuzz

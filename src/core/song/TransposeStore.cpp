/*
 * Keeps each song's shift and capo in a map ordered by library path, read from and written to the
 * tab-separated text of transpose.txt. Parse feeds every readable line through Set, the only place
 * that adds entries, which clamps the values and drops a song whose shift and capo are both zero,
 * so the map never holds such a song or a value out of range. The transparent comparator lets
 * lookups take a string_view without building a string.
 */
#include "song/TransposeStore.h"

#include <algorithm>
#include <charconv>

namespace varelkon {
namespace {

// The whole text must be a number: std::from_chars refuses a leading "+" or blank, so "+3" or " 3"
// makes the line skipped.
bool ReadInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

SongTransposition Clamped(SongTransposition value) {
  return {std::clamp(value.shift, -kMaxShift, kMaxShift), std::clamp(value.capo, 0, kMaxCapo)};
}

}  // namespace

TransposeStore TransposeStore::Parse(std::string_view text) {
  TransposeStore store;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Splits on LF and drops one CR before it, so both CR LF and LF files read.
    if (line.ends_with('\r')) line.remove_suffix(1);
    const size_t tab1 = line.find('\t');
    const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    // Fewer than two tabs, or nothing after the second, skips the line; everything after the
    // second tab, further tabs included, is the path.
    if (tab2 == std::string_view::npos || tab2 + 1 == line.size()) continue;
    SongTransposition value;
    if (!ReadInt(line.substr(0, tab1), value.shift) ||
        !ReadInt(line.substr(tab1 + 1, tab2 - tab1 - 1), value.capo))
      continue;
    // Set clamps, so a shift of 20 is stored as 11, and a later line for the same path replaces an
    // earlier one.
    store.Set(line.substr(tab2 + 1), value);
  }
  return store;
}

std::string TransposeStore::Text() const {
  std::string text;
  for (const auto& [path, value] : entries_)
    text += std::to_string(value.shift) + "\t" + std::to_string(value.capo) + "\t" + path + "\r\n";
  return text;
}

SongTransposition TransposeStore::Get(std::string_view libraryPath) const {
  const auto found = entries_.find(libraryPath);
  return found == entries_.end() ? SongTransposition{} : found->second;
}

void TransposeStore::Set(std::string_view libraryPath, SongTransposition value) {
  value = Clamped(value);
  if (value == SongTransposition{}) {
    Erase(libraryPath);
    return;
  }
  const auto found = entries_.find(libraryPath);
  if (found != entries_.end())
    found->second = value;
  else
    entries_.emplace(std::string(libraryPath), value);
}

void TransposeStore::Move(std::string_view from, std::string_view to) {
  if (from == to) return;
  // A missing source reads as 0 and 0, so moving it erases whatever was stored at the destination.
  const SongTransposition value = Get(from);
  Erase(from);
  Erase(to);
  Set(to, value);
}

void TransposeStore::Erase(std::string_view libraryPath) {
  const auto found = entries_.find(libraryPath);
  if (found != entries_.end()) entries_.erase(found);
}

bool TransposeStore::EraseFolder(std::string_view folderPath) {
  // The trailing backslash keeps a sibling such as "Rockabilly\x" from matching the folder "Rock",
  // and a key equal to the folder itself is kept.
  const std::string prefix = std::string(folderPath) + "\\";
  // The paths below the folder stand together in the map's order.
  const auto first = entries_.lower_bound(prefix);
  auto last = first;
  while (last != entries_.end() && last->first.starts_with(prefix)) ++last;
  if (first == last) return false;
  entries_.erase(first, last);
  return true;
}

std::string ShiftText(int shift) {
  if (shift == 0) return "0";
  // The magnitude is printed without its sign so a negative shift takes U+2212 rather than an
  // ASCII hyphen: -3 gives "−3".
  return (shift > 0 ? "+" : "\u2212") + std::to_string(shift > 0 ? shift : -shift);
}

}  // namespace varelkon

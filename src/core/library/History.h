// The "&История" list: the library paths of the 16 songs shown last, newest
// first. Pure data; the UI loads the slots from config.ini, rebuilds the menu
// from MenuCaptions() after every change and saves the slots at close.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace varelkon {

class LibraryNode;
class LibraryTree;

class HistoryList {
 public:
  static constexpr int kSlots = 16;

  // Slots are numbered 1 to 16; an empty text is an empty slot.
  const std::string& Slot(int n) const { return slots_[Index(n)]; }
  // Sets one slot as loaded from config.ini. No compaction: the caller runs
  // Compact() once all slots are in, so gaps in the file are closed then.
  void SetSlot(int n, std::string path) { slots_[Index(n)] = std::move(path); }
  const std::array<std::string, kSlots>& Slots() const { return slots_; }
  int FilledCount() const;

  // The update done each time a song is shown. Returns false when `path`
  // already stands in slot 1: then nothing changes, not even the compaction,
  // so duplicates loaded from config.ini stay until that song is shown.
  bool RecordShownSong(const std::string& path);

  // Moves the filled slots up over the empty ones, keeping their order.
  void Compact();

  // Empties slot `n` (its song no longer exists) and compacts.
  void RemoveEntry(int n);

  // Captions of the 16 menu entries: the slot's path with every "\" turned
  // into " - "; an empty caption means the entry is hidden.
  std::array<std::string, kSlots> MenuCaptions() const;

 private:
  static size_t Index(int n) { return static_cast<size_t>(n - 1); }
  std::array<std::string, kSlots> slots_;
};

// The menu caption of one history path ("Рок\Кино" reads "Рок - Кино").
std::string HistoryCaption(std::string_view path);

// Choosing menu entry `n`: the first node in tree order whose library path is
// the slot's (folders count too). When there is none, the entry is dead: it
// is removed from the list and nullptr comes back, so the UI shows "Такая
// песня уже не существует!" and rebuilds the menu.
LibraryNode* ResolveHistoryEntry(HistoryList& history, const LibraryTree& tree, int n);

}  // namespace varelkon

/*
 * Keeps the 16 history paths in a fixed array, newest in slot 1. Compact packs the filled slots to
 * the front in order and runs after each removal. RecordShownSong moves a path to the front,
 * RemoveEntry drops a slot, and ResolveHistoryEntry looks a slot up in the library tree and drops
 * it when no node matches.
 */
#include "library/History.h"

#include <algorithm>

#include "library/LibraryTree.h"

namespace varelkon {

int HistoryList::FilledCount() const {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const std::string& s) { return !s.empty(); }));
}

bool HistoryList::RecordShownSong(const std::string& path) {
  if (slots_[0] == path) return false;
  // The older copies go before the others move down: a song shown again
  // pushes nobody out of a full list, and a path stands in one slot only.
  for (std::string& slot : slots_)
    if (slot == path) slot.clear();
  Compact();
  // Every slot moves down one and slot 16's path falls off. For example, showing B in [A,B,C]
  // gives [A,_,C], then [A,C], then [B,A,C].
  std::move_backward(slots_.begin(), slots_.end() - 1, slots_.end());
  slots_[0] = path;
  return true;
}

void HistoryList::Compact() {
  // stable_partition keeps the filled paths in their order at the front.
  auto end = std::stable_partition(slots_.begin(), slots_.end(),
                                   [](const std::string& s) { return !s.empty(); });
  // The tail's strings may be moved-from, so clearing them is what makes those slots empty.
  for (auto it = end; it != slots_.end(); ++it) it->clear();
}

void HistoryList::RemoveEntry(int n) {
  slots_[Index(n)].clear();
  Compact();
}

std::array<std::string, HistoryList::kSlots> HistoryList::MenuCaptions() const {
  std::array<std::string, kSlots> captions;
  for (size_t i = 0; i < slots_.size(); ++i) captions[i] = HistoryCaption(slots_[i]);
  return captions;
}

std::string HistoryCaption(std::string_view path) {
  std::string caption;
  caption.reserve(path.size());
  for (char c : path) {
    if (c == '\\') {
      caption += " - ";
    } else {
      caption += c;
    }
  }
  return caption;
}

LibraryNode* ResolveHistoryEntry(HistoryList& history, const LibraryTree& tree, int n) {
  const std::string& path = history.Slot(n);
  if (path.empty()) return nullptr;
  LibraryNode* node = FindNodeByLibraryPath(tree, path);
  // RemoveEntry compacts, so the slots after `n` move up one and the menu numbering changes.
  if (!node) history.RemoveEntry(n);
  return node;
}

}  // namespace varelkon

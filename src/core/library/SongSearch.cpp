/*
 * Finds the next node whose text holds a search string, walking the tree in tree order from the
 * node of the last hit, one hit per call. Without match case, the needle is folded once per call,
 * and each node text is folded byte by byte while it is compared, through a 256-entry upper-case
 * table. NodeRemoving has to run while the removed nodes are still in the tree, because it steps
 * back through them.
 */
#include "library/SongSearch.h"

#include <array>

#include "library/LibraryTree.h"
#include "library/TreeNavigation.h"

namespace varelkon {

namespace {

// The upper case of every Windows-1251 byte, as the search folds it.
constexpr std::array<unsigned char, 256> kUpper = [] {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) {
    unsigned char u = static_cast<unsigned char>(b);
    // Bytes 224..255 fold by the same offset of 32 as ASCII letters: 97 becomes 65, and 224
    // becomes 192.
    if ((b >= 'a' && b <= 'z') || b >= 224) {
      u = static_cast<unsigned char>(b - 32);
    } else if (b == 184) {  // ё
      u = 168;
    } else if (b == 191) {  // ї
      u = 175;
    } else if (b == 186) {  // є
      u = 170;
    }
    table[static_cast<size_t>(b)] = u;
  }
  return table;
}();

unsigned char Upper(char c) { return kUpper[static_cast<unsigned char>(c)]; }

// Whether `text` holds `upperNeedle` (already folded), folding `text` as it
// is read: no copy of any name is made.
bool ContainsFolded(std::string_view text, std::string_view upperNeedle) {
  // An empty needle matches any text, even an empty one, because j stops at 0 at once.
  if (upperNeedle.size() > text.size()) return false;
  const size_t last = text.size() - upperNeedle.size();
  for (size_t i = 0; i <= last; ++i) {
    size_t j = 0;
    while (j < upperNeedle.size() &&
           Upper(text[i + j]) == static_cast<unsigned char>(upperNeedle[j]))
      ++j;
    if (j == upperNeedle.size()) return true;
  }
  return false;
}

bool IsAtOrBelow(const LibraryNode* node, const LibraryNode* top) {
  for (; node; node = node->Parent())
    if (node == top) return true;
  return false;
}

}  // namespace

std::string SearchUpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(Upper(c));
  return out;
}

SearchStep SongSearch::FindNext(const LibraryTree& tree, std::string_view text,
                                SearchDirection direction, bool matchCase) {
  // This is chosen before walking, so a failure after any earlier hit reports NoMoreSongs.
  const SearchFailure failure = hit_ ? SearchFailure::NoMoreSongs : SearchFailure::NoSong;
  const std::string needle = matchCase ? std::string(text) : SearchUpperCase(text);
  const bool down = direction == SearchDirection::Down;
  auto step = [&](const LibraryNode* node) {
    return down ? NextInTreeOrder(tree, *node) : PreviousInTreeOrder(tree, *node);
  };
  // Stepping from the last hit keeps that hit from matching again. With no last hit, Down checks
  // the first top-level node itself, and Up finds nothing.
  LibraryNode* node = last_ ? step(last_)
                      : down && tree.TopLevelCount() > 0 ? tree.TopLevel(0)
                                                         : nullptr;
  for (; node; node = step(node)) {
    const bool found = matchCase ? node->Text().find(needle) != std::string::npos
                                 : ContainsFolded(node->Text(), needle);
    if (found) {
      last_ = node;
      hit_ = true;
      return {node, SearchFailure::None};
    }
  }
  return {nullptr, failure};
}

void SongSearch::NodeRemoving(const LibraryTree& tree, const LibraryNode* node) {
  if (!last_) return;
  if (!node) {
    last_ = nullptr;
  } else if (IsAtOrBelow(last_, node)) {
    // The new position is the node before the removed subtree, or nullptr at the very first node,
    // so the next Down step resumes at whatever follows the subtree.
    last_ = PreviousInTreeOrder(tree, *node);
  }
}

}  // namespace varelkon

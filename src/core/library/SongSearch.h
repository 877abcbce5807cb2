// The song search of "По&иск песни": a substring search over the node texts
// (titles and folder names, not paths) in tree order, one step per Find Next
// of the find dialog. The position is the node of the last hit.
#pragma once

#include <string>
#include <string_view>

namespace varelkon {

class LibraryNode;
class LibraryTree;

// Upper case for the search, byte by byte in Windows-1251: Latin a-z,
// Russian а-я, ё, ї and є. Every other byte stays, і, ґ and ў included, so
// "і" does not match "І" even without the match-case option.
std::string SearchUpperCase(std::string_view text);

enum class SearchDirection { Down, Up };

// What a failed step shows: NoSong is "Ни одной песни не найдено!" (no hit
// yet since the dialog opened), NoMoreSongs is "Больше ни одной песни не
// найдено!".
enum class SearchFailure { None, NoSong, NoMoreSongs };

struct SearchStep {
  LibraryNode* node = nullptr;  // the hit, to become CurrentNode
  SearchFailure failure = SearchFailure::None;
};

class SongSearch {
 public:
  // Opening the dialog: the next step starts before the first node.
  void Reset() {
    last_ = nullptr;
    hit_ = false;
  }
  // The node of the last hit; none before the first hit.
  LibraryNode* LastHit() const { return last_; }
  // Whether this search has had a hit (which message a failure shows).
  bool HasHit() const { return hit_; }

  // One Find Next. Starts next to the last hit, so changing the text or the
  // direction continues from there; a failure leaves the position as it was,
  // so the same step fails again. A step walks only as far as its hit.
  SearchStep FindNext(const LibraryTree& tree, std::string_view text, SearchDirection direction,
                      bool matchCase);

  // Before `node` and everything below it leave the tree (none: the whole
  // tree goes): a last hit among them gives way to the node before them.
  void NodeRemoving(const LibraryTree& tree, const LibraryNode* node);

 private:
  LibraryNode* last_ = nullptr;  // none: before the first node
  bool hit_ = false;
};

}  // namespace varelkon

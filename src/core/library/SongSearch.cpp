#include "library/SongSearch.h"

#include "library/LibraryTree.h"
#include "library/TreeNavigation.h"

namespace varelkon {

std::string SearchUpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    unsigned char u = b;
    if ((b >= 'a' && b <= 'z') || b >= 224) {
      u = static_cast<unsigned char>(b - 32);
    } else if (b == 184) {  // ё
      u = 168;
    } else if (b == 191) {  // ї
      u = 175;
    } else if (b == 186) {  // є
      u = 170;
    }
    c = static_cast<char>(u);
  }
  return out;
}

SearchStep SongSearch::FindNext(const LibraryTree& tree, std::string_view text,
                                SearchDirection direction, bool matchCase) {
  const SearchFailure failure =
      findPosition_ == -1 ? SearchFailure::NoSong : SearchFailure::NoMoreSongs;
  const std::string needle = matchCase ? std::string(text) : SearchUpperCase(text);
  const std::vector<LibraryNode*> order = TreeOrder(tree);
  const int count = static_cast<int>(order.size());
  const int step = direction == SearchDirection::Down ? 1 : -1;
  for (int index = findPosition_ + step; index >= 0 && index < count; index += step) {
    LibraryNode* node = order[static_cast<size_t>(index)];
    const std::string hay = matchCase ? node->Text() : SearchUpperCase(node->Text());
    if (hay.find(needle) != std::string::npos) {
      findPosition_ = index;
      return {node, SearchFailure::None};
    }
  }
  return {nullptr, failure};
}

}  // namespace varelkon

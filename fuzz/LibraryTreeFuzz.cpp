// The library's names and paths: a tree made from names taken from the input,
// either by adding nodes as the editing commands do or by scanning folders
// and files made with those names on the disk; then renames, removals, songs
// shown (the history) and search steps, also chosen by the input. Checked:
// the scan keeps exactly the names the library can hold, library paths and
// texts find the first node in tree order, the steps of tree order, the
// search and the history agree with a plain walk over the tree.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>

#include "FuzzCheck.h"
#include "library/Collation.h"
#include "library/History.h"
#include "library/LibraryTree.h"
#include "library/SongSearch.h"
#include "library/TreeNavigation.h"
#include "text/Cp1251.h"

namespace varelkon::fuzz {
namespace {

constexpr size_t kMaxNodes = 120;

using Children = std::multiset<std::pair<std::string, bool>>;  // text, is a song

Children ChildrenAsSet(const LibraryTree& tree, const LibraryNode* parent) {
  Children set;
  for (const auto& child : tree.ChildrenOf(parent)) set.emplace(child->Text(), child->IsSong());
  return set;
}

// Makes folders and files with names from the input under a fresh `songs`
// folder and says which nodes the scan must make of them, per folder (the
// folder's path relative to `songs`; "" is the top level).
std::map<std::string, Children> MakeFolders(FuzzedDataProvider& in,
                                            const std::filesystem::path& songs) {
  std::map<std::string, Children> expected;
  std::vector<std::pair<std::filesystem::path, std::string>> folders = {{songs, ""}};
  expected[""];
  for (size_t n = 0; n < 40 && in.remaining_bytes() > 0; ++n) {
    const auto kind = in.ConsumeIntegral<uint8_t>();
    const auto& [where, key] = folders[in.ConsumeIntegral<uint8_t>() % folders.size()];
    const std::string raw = in.ConsumeRandomLengthString(12);
    // Mostly a name the library can hold, written in UTF-8; sometimes the
    // bytes as they come (often not UTF-8, or not Windows-1251).
    std::string name = kind & 1 ? raw : Cp1251ToUtf8(raw);
    const bool folder = (kind & 6) == 0;
    if (!folder && (kind & 8) == 0) name += ".txt";
    const bool song = !folder && name.ends_with(".txt");  // whatever it was meant to be
    if (name.empty() || name.find_first_of(std::string_view("/\0", 2)) != std::string::npos ||
        name == "." || name == ".." || name.size() > 200)
      continue;
    const std::filesystem::path path = where / name;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) continue;
    if (folder) {
      CHECK(std::filesystem::create_directory(path));
    } else {
      std::ofstream(path, std::ios::binary) << "x";
    }
    if (name.starts_with('.') || (!folder && !song)) continue;
    const std::string_view base =
        song ? std::string_view(name).substr(0, name.size() - 4) : std::string_view(name);
    const auto text = Utf8ToCp1251(base);
    if (!text || !IsLibraryName(*text)) continue;
    expected[key].emplace(*text, song);
    if (folder) {
      const std::string childKey = key.empty() ? *text : key + "\\" + *text;
      folders.emplace_back(path, childKey);
      expected[childKey];
    }
  }
  return expected;
}

// The nodes below each folder are exactly the entries the scan may keep, and
// every node's path names what is on the disk.
void CheckScan(const LibraryTree& tree, const std::map<std::string, Children>& expected) {
  CHECK(ChildrenAsSet(tree, nullptr) == expected.at(""));
  size_t folders = 1;
  for (LibraryNode* node : TreeOrder(tree)) {
    if (node->IsFolder()) {
      ++folders;
      const auto it = expected.find(NodeLibraryPath(*node));
      CHECK(it != expected.end());
      CHECK(ChildrenAsSet(tree, node) == it->second);
      CHECK(std::filesystem::is_directory(tree.NodeFolderPath(*node)));
    } else {
      CHECK(std::filesystem::is_regular_file(tree.NodeSongPath(*node)));
    }
  }
  CHECK(folders == expected.size());
}

std::vector<LibraryNode*> Subtree(LibraryNode* node) {
  std::vector<LibraryNode*> nodes = {node};
  for (size_t i = 0; i < nodes.size(); ++i)
    nodes[i]->ForEachChildUnordered([&nodes](LibraryNode& child) { nodes.push_back(&child); });
  return nodes;
}

bool Contains(const std::vector<LibraryNode*>& nodes, const LibraryNode* node) {
  return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

bool Matches(std::string_view text, std::string_view needle, bool matchCase) {
  return matchCase ? text.find(needle) != std::string_view::npos
                   : SearchUpperCase(text).find(SearchUpperCase(needle)) != std::string::npos;
}

// Tree order, its steps, rows, counts, and the lookups by path and by text.
void CheckOrderAndLookups(const LibraryTree& tree) {
  const std::vector<LibraryNode*> order = TreeOrder(tree);
  LibraryNode* step = tree.TopLevelCount() > 0 ? tree.TopLevel(0) : nullptr;
  for (LibraryNode* node : order) {
    CHECK(step == node);
    step = NextInTreeOrder(tree, *node);
  }
  CHECK(step == nullptr);
  for (size_t i = order.size(); i-- > 0;)
    CHECK(PreviousInTreeOrder(tree, *order[i]) == (i > 0 ? order[i - 1] : nullptr));

  std::unordered_map<std::string, LibraryNode*> firstByPath, firstByText;
  int songs = 0;
  for (LibraryNode* node : order) {
    const auto& siblings = tree.ChildrenOf(node->Parent());
    CHECK(siblings[static_cast<size_t>(node->Row())] == node);
    CHECK(node->IsFolder() || node->ChildCount() == 0);
    songs += node->IsSong() ? 1 : 0;
    const std::string path = NodeLibraryPath(*node);
    firstByPath.try_emplace(path, node);
    firstByText.try_emplace(std::string(node->Text()), node);
    CHECK(HistoryCaption(path) == NodeDisplayName(*node));
  }
  CHECK(CountSongs(tree) == songs);
  for (LibraryNode* node : order) {
    CHECK(FindNodeByLibraryPath(tree, NodeLibraryPath(*node)) ==
          firstByPath.at(NodeLibraryPath(*node)));
    CHECK(FindFirstNodeWithText(tree, node->Text()) == firstByText.at(std::string(node->Text())));
  }
}

// After SortAll every level is in the Russian alphabetical order.
void CheckSorted(const LibraryTree& tree) {
  const auto& collation = RussianCollation::Instance();
  auto checkLevel = [&](const NodeList& level) {
    for (size_t i = 1; i < level.size(); ++i)
      CHECK(collation.Compare(level[i - 1]->Text(), level[i]->Text()) <= 0);
  };
  checkLevel(tree.ChildrenOf(nullptr));
  for (LibraryNode* node : TreeOrder(tree)) checkLevel(node->Children());
}

// Find Next down the whole tree and back up: exactly the matching nodes, in
// tree order, then the failure, with the position kept.
void CheckSearch(const LibraryTree& tree, std::string_view needle, bool matchCase) {
  std::vector<LibraryNode*> hits;
  for (LibraryNode* node : TreeOrder(tree))
    if (Matches(node->Text(), needle, matchCase)) hits.push_back(node);
  SongSearch search;
  for (LibraryNode* hit : hits) {
    const SearchStep step = search.FindNext(tree, needle, SearchDirection::Down, matchCase);
    CHECK(step.node == hit && step.failure == SearchFailure::None);
  }
  SearchStep step = search.FindNext(tree, needle, SearchDirection::Down, matchCase);
  CHECK(!step.node);
  CHECK(step.failure == (hits.empty() ? SearchFailure::NoSong : SearchFailure::NoMoreSongs));
  CHECK(search.LastHit() == (hits.empty() ? nullptr : hits.back()));
  for (size_t i = hits.size(); i-- > 1;) {
    step = search.FindNext(tree, needle, SearchDirection::Up, matchCase);
    CHECK(step.node == hits[i - 1]);
  }
  step = search.FindNext(tree, needle, SearchDirection::Up, matchCase);
  CHECK(!step.node);
}

void CheckHistoryShape(const HistoryList& history) {
  const int filled = history.FilledCount();
  std::set<std::string> seen;
  const auto captions = history.MenuCaptions();
  for (int n = 1; n <= HistoryList::kSlots; ++n) {
    CHECK(history.Slot(n).empty() == (n > filled));
    if (n <= filled) CHECK(seen.insert(history.Slot(n)).second);
    CHECK(captions[static_cast<size_t>(n - 1)] == HistoryCaption(history.Slot(n)));
  }
}

}  // namespace
}  // namespace varelkon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varelkon;
  using namespace varelkon::fuzz;
  FuzzedDataProvider in(data, size);
  const auto mode = in.ConsumeIntegral<uint8_t>();
  const bool onDisk = (mode & 3) == 0;
  const bool matchCase = mode & 4;
  const std::string needle = in.ConsumeRandomLengthString(3);

  const std::filesystem::path program = ScratchFolder() / "program";
  LibraryTree tree(program);
  std::vector<LibraryNode*> folders;  // the folders nodes may be added to
  if (onDisk) {
    std::error_code ec;
    std::filesystem::remove_all(program, ec);
    std::filesystem::create_directories(tree.SongsRoot());
    const auto expected = MakeFolders(in, tree.SongsRoot());
    const int songs = tree.Rescan();
    CHECK(songs == CountSongs(tree));
    CheckScan(tree, expected);
    for (LibraryNode* node : TreeOrder(tree))
      if (node->IsFolder()) folders.push_back(node);
  }

  HistoryList history;
  SongSearch search;  // steps between the changes
  size_t nodes = TreeOrder(tree).size();
  while (in.remaining_bytes() > 0) {
    const auto op = in.ConsumeIntegral<uint8_t>();
    const std::vector<LibraryNode*> order = TreeOrder(tree);
    LibraryNode* some = order.empty() ? nullptr : order[in.ConsumeIntegral<uint16_t>() % order.size()];
    switch (op % 8) {
      case 0:
      case 1:
      case 2: {  // a new folder or song, as the add-folder and editor commands make them
        if (nodes >= kMaxNodes) break;
        const auto where = in.ConsumeIntegral<uint8_t>();
        const std::string name = in.ConsumeRandomLengthString(10);
        if (name.empty() || !IsLibraryName(name)) break;
        LibraryNode* parent = folders.empty() || op & 8 ? nullptr : folders[where % folders.size()];
        const bool folder = op & 16;
        LibraryNode* node =
            tree.AddNode(parent, name, folder ? NodeKind::Folder : NodeKind::Song);
        ++nodes;
        if (folder) folders.push_back(node);
        if (op & 32) tree.SortChildren(parent);
        break;
      }
      case 3: {  // a rename
        const std::string name = in.ConsumeRandomLengthString(10);
        if (!some || name.empty() || !IsLibraryName(name)) break;
        tree.SetNodeText(some, name);
        tree.SortChildren(some->Parent());
        break;
      }
      case 4: {  // a deletion: the search and the history let go of it
        if (!some) break;
        const std::vector<LibraryNode*> gone = Subtree(some);
        search.NodeRemoving(tree, some);
        CHECK(!Contains(gone, search.LastHit()));
        std::erase_if(folders, [&](LibraryNode* f) { return Contains(gone, f); });
        nodes -= gone.size();
        tree.RemoveNode(some);
        if (search.LastHit()) CHECK(Contains(TreeOrder(tree), search.LastHit()));
        break;
      }
      case 5:  // a song shown
        if (!some) break;
        {
          const std::string path = NodeLibraryPath(*some);
          const std::string first = history.Slot(1);
          CHECK(history.RecordShownSong(path) == (first != path));
          CHECK(history.Slot(1) == path);
          CheckHistoryShape(history);
        }
        break;
      case 6: {  // Find Next
        const SearchDirection direction = op & 8 ? SearchDirection::Up : SearchDirection::Down;
        const SearchStep step = search.FindNext(tree, needle, direction, matchCase);
        if (step.node) CHECK(Matches(step.node->Text(), needle, matchCase));
        if (step.node) CHECK(search.LastHit() == step.node);
        break;
      }
      case 7:
        tree.SortAll();
        CheckSorted(tree);
        break;
    }
  }

  CheckOrderAndLookups(tree);
  CheckSearch(tree, needle, matchCase);
  // The history's entries whose songs are gone give way when chosen.
  for (int n = 1; n <= HistoryList::kSlots && !history.Slot(n).empty();) {
    const std::string path = history.Slot(n);
    const int filled = history.FilledCount();
    if (LibraryNode* node = ResolveHistoryEntry(history, tree, n)) {
      CHECK(NodeLibraryPath(*node) == path);
      ++n;
    } else {
      CHECK(!FindNodeByLibraryPath(tree, path));
      CHECK(history.FilledCount() == filled - 1);
    }
    CheckHistoryShape(history);
  }
  tree.SortAll();
  CheckSorted(tree);
  CheckOrderAndLookups(tree);

  // The search's upper case keeps the length and is done after one pass.
  const std::string upper = SearchUpperCase(needle);
  CHECK(upper.size() == needle.size());
  CHECK(SearchUpperCase(upper) == upper);
  return 0;
}

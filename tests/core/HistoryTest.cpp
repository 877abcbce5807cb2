/*
 * Tests the recent-songs history, how its entries resolve to library tree nodes, stepping through
 * the tree in its flat order, and the song search that walks that order. MakeHistory fills the
 * slots from slot 1, and Filled trims trailing empty slots, so each table row lists only the slots
 * that matter. TreeFixture builds one small tree whose titles differ by case and caches TreeOrder,
 * so navigation and search tests name nodes by index. The search tests drive one SongSearch
 * through successive FindNext calls, because each step goes on from the last hit it keeps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestText.h"
#include "library/History.h"
#include "library/LibraryTree.h"
#include "library/SongSearch.h"
#include "library/TreeNavigation.h"

namespace varelkon {
namespace {

using test::W;
using Slots = std::vector<std::string>;

// Slot numbers start at 1: slots[0] goes to slot 1, so {"a", "", "a"} sets slot 1 and slot 3 to
// "a" and leaves slot 2 empty.
HistoryList MakeHistory(const Slots& slots) {
  HistoryList history;
  for (size_t i = 0; i < slots.size(); ++i) history.SetSlot(static_cast<int>(i) + 1, slots[i]);
  return history;
}

// The slots up to the last filled one, so a case lists only what matters.
Slots Filled(const HistoryList& history) {
  // Only trailing empty slots are popped, so a gap in the middle still shows in the result.
  Slots out(history.Slots().begin(), history.Slots().end());
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

Slots Numbered(int first, int last) {
  Slots out;
  // Both ends are included, so Numbered(1, 16) gives sixteen names, the count the history tests
  // treat as a full list.
  for (int i = first; i <= last; ++i) out.push_back("s" + std::to_string(i));
  return out;
}

// One row: the slots before, the song shown, whether RecordShownSong should report a change, and
// the filled slots expected after.
struct RecordCase {
  const char* name;
  Slots before;
  std::string shown;
  bool changed;
  Slots after;
};

TEST(History, RecordShownSong) {
  Slots full = Numbered(1, 16);
  // Expected result after a new song on a full list: "new" in slot 1, then s1 to s15, with s16
  // dropped.
  Slots pushed = Numbered(1, 15);
  pushed.insert(pushed.begin(), "new");
  // Read together, the rows say: showing the slot-1 song changes nothing, not even gaps or
  // duplicates; any other song moves or enters at the top; gaps close; copies of the shown song
  // elsewhere go, while duplicates of other songs stay.
  const RecordCase cases[] = {
      {"slot 1 again leaves even gaps and duplicates", {"a", "", "a"}, "a", false, {"a", "", "a"}},
      {"slot 5 moves to the top", {"a", "b", "c", "d", "e", "f"}, "e", true,
       {"e", "a", "b", "c", "d", "f"}},
      {"new song enters at the top", {"a", "b"}, "x", true, {"x", "a", "b"}},
      {"a full list loses its oldest", full, "new", true, pushed},
      {"slot 16 shown again", full, "s16", true,
       [] { Slots s = Numbered(1, 15); s.insert(s.begin(), "s16"); return s; }()},
      {"a song from the middle of a full list keeps all sixteen", full, "s9", true,
       [] {
         // Expected order after s9 is shown: s9, then s1 to s8, then s10 to s16. Entries above the
         // shown one shift down one place, those below keep theirs, and the count stays sixteen.
         Slots s = Numbered(1, 8);
         s.insert(s.begin(), "s9");
         for (const auto& rest : Numbered(10, 16)) s.push_back(rest);
         return s;
       }()},
      {"duplicates from config.ini stay while others are shown", {"a", "b", "a", "c"}, "b", true,
       {"b", "a", "a", "c"}},
      {"a duplicate shown keeps only slot 1", {"b", "a", "a", "c"}, "a", true, {"a", "b", "c"}},
      {"gaps are closed", {"a", "", "b", "", "c"}, "x", true, {"x", "a", "b", "c"}},
      {"comparison is case-sensitive", {"a", "B"}, "b", true, {"b", "a", "B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HistoryList history = MakeHistory(c.before);
    // The return value reports whether the list changed at all.
    EXPECT_EQ(history.RecordShownSong(c.shown), c.changed);
    EXPECT_EQ(Filled(history), c.after);
  }
}

TEST(History, SeventeenSongsPushTheFirstOut) {
  HistoryList history;
  // Seventeen distinct songs, each recorded once: the newest, s17, ends in slot 1 and s1 falls off
  // the end.
  for (const auto& song : Numbered(1, 17)) history.RecordShownSong(song);
  Slots expected = Numbered(2, 17);
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(Filled(history), expected);
  int visible = 0;
  // MenuCaptions gives an empty caption for each hidden slot, so counting non-empty captions
  // counts the visible menu entries.
  for (const auto& caption : history.MenuCaptions()) visible += caption.empty() ? 0 : 1;
  EXPECT_EQ(visible, 16);
}

TEST(History, CompactAndCaptions) {
  // Leading and inner gaps plus a repeated "b", as a loaded config might leave them.
  HistoryList history = MakeHistory({"", W("Рок\\Кино\\Группа крови"), "", "", "b", "a", "b"});
  history.Compact();  // as at start-up, after loading config.ini
  // Compact closes the gaps but keeps the duplicate "b", unlike RecordShownSong.
  EXPECT_EQ(Filled(history), (Slots{W("Рок\\Кино\\Группа крови"), "b", "a", "b"}));
  EXPECT_EQ(history.FilledCount(), 4);
  const auto captions = history.MenuCaptions();
  // In the caption, each backslash between path parts becomes " - ".
  EXPECT_EQ(captions[0], W("Рок - Кино - Группа крови"));
  EXPECT_EQ(captions[3], "b");
  EXPECT_EQ(captions[4], "");  // hidden
}

TEST(History, ResolveEntry) {
  LibraryTree tree("/nonexistent");
  LibraryNode* folder = tree.AddNode(nullptr, W("Кино"), NodeKind::Folder);
  LibraryNode* song = tree.AddNode(folder, W("Группа крови"), NodeKind::Song);
  // A root song with the folder's name, added after the folder, so it follows the folder's subtree
  // in tree order.
  tree.AddNode(nullptr, W("Кино"), NodeKind::Song);
  HistoryList history = MakeHistory({W("Кино\\Группа крови"), "gone", W("Кино")});

  // The last argument is a 1-based slot number, and a backslash in the entry separates the folder
  // level from the song.
  EXPECT_EQ(ResolveHistoryEntry(history, tree, 1), song);
  // A folder and a song sharing a path: the first in tree order wins.
  EXPECT_EQ(ResolveHistoryEntry(history, tree, 3), folder);
  // An entry that matches no node resolves to null and is removed from the history: the next check
  // shows slots 1 and 3 closed up into two.
  EXPECT_EQ(ResolveHistoryEntry(history, tree, 2), nullptr);
  EXPECT_EQ(Filled(history), (Slots{W("Кино\\Группа крови"), W("Кино")}));

  // The song comes first: its path is found, and a longer path goes on past
  // it into the folder of the same name.
  LibraryTree songFirst("/nonexistent");
  LibraryNode* early = songFirst.AddNode(nullptr, W("Кино"), NodeKind::Song);
  LibraryNode* later = songFirst.AddNode(nullptr, W("Кино"), NodeKind::Folder);
  LibraryNode* inner = songFirst.AddNode(later, W("Кино"), NodeKind::Folder);
  LibraryNode* deep = songFirst.AddNode(inner, W("Звезда"), NodeKind::Song);
  EXPECT_EQ(FindNodeByLibraryPath(songFirst, W("Кино")), early);
  // The first part passes over the song "early" and goes into the later folder of that name.
  EXPECT_EQ(FindNodeByLibraryPath(songFirst, W("Кино\\Кино")), inner);
  EXPECT_EQ(FindNodeByLibraryPath(songFirst, W("Кино\\Кино\\Звезда")), deep);
  // Nothing is found for: an empty path, a trailing or a leading separator, Звезда one level
  // higher than it sits, and an unknown name.
  for (const char* absent : {"", "Кино\\", "\\Кино", "Кино\\Звезда", "?"})
    EXPECT_EQ(FindNodeByLibraryPath(songFirst, W(absent)), nullptr) << absent;
}

// 0 Кино/  1 Группа крови  2 КИНО  3 Рок/  4 кино  5 Ария/  6 Ангел  7 Іван
class TreeFixture : public ::testing::Test {
 protected:
  // Tree order puts each folder before its children, as the index list above shows. Кино, КИНО and
  // кино differ only by case, and Іван starts with a letter outside Russian, for the case-folding
  // search tests.
  TreeFixture() {
    LibraryNode* kino = tree.AddNode(nullptr, W("Кино"), NodeKind::Folder);
    tree.AddNode(kino, W("Группа крови"), NodeKind::Song);
    tree.AddNode(kino, W("КИНО"), NodeKind::Song);
    LibraryNode* rock = tree.AddNode(nullptr, W("Рок"), NodeKind::Folder);
    tree.AddNode(rock, W("кино"), NodeKind::Song);
    LibraryNode* aria = tree.AddNode(rock, W("Ария"), NodeKind::Folder);
    tree.AddNode(aria, W("Ангел"), NodeKind::Song);
    tree.AddNode(nullptr, W("Іван"), NodeKind::Song);
    order = TreeOrder(tree);
  }
  // Valid indexes are 0 to 7, the size of the cached order.
  LibraryNode* At(int i) const { return order[static_cast<size_t>(i)]; }

  LibraryTree tree{"/nonexistent"};
  std::vector<LibraryNode*> order;
};

using TreeNavigation = TreeFixture;

TEST_F(TreeNavigation, BackAndForwardStepThroughTreeOrder) {
  ASSERT_EQ(order.size(), 8u);
  EXPECT_EQ(At(6)->Text(), W("Ангел"));
  // Each adjacent pair is checked both ways, so Next and Previous undo each other across the whole
  // order.
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(NextInTreeOrder(tree, *order[i]), order[i + 1]);
    EXPECT_EQ(PreviousInTreeOrder(tree, *order[i + 1]), order[i]);
  }
  EXPECT_EQ(PreviousInTreeOrder(tree, *At(0)), nullptr);  // the very first node
  EXPECT_EQ(NextInTreeOrder(tree, *At(7)), nullptr);      // the last node
}

TEST_F(TreeNavigation, NamedSteps) {
  EXPECT_EQ(PreviousInTreeOrder(tree, *At(1)), At(0));  // first song of a folder: the folder
  EXPECT_EQ(NextInTreeOrder(tree, *At(0)), At(1));      // into a (collapsed) folder
  EXPECT_EQ(PreviousInTreeOrder(tree, *At(7)), At(6));  // deepest last descendant
  EXPECT_EQ(NextInTreeOrder(tree, *At(6)), At(7));      // an ancestor's next sibling
  // The previous node of the folder Рок is КИНО, the last child of the folder before it.
  EXPECT_EQ(PreviousInTreeOrder(tree, *At(3)), At(2));
}

TEST(TreeNavigationSingle, OneNodeGoesNowhere) {
  LibraryTree tree("/nonexistent");
  // A lone root node has no neighbour in either direction.
  LibraryNode* only = tree.AddNode(nullptr, "a", NodeKind::Song);
  EXPECT_EQ(PreviousInTreeOrder(tree, *only), nullptr);
  EXPECT_EQ(NextInTreeOrder(tree, *only), nullptr);
}

TEST(SongSearch, UpperCaseFoldsOnlyItsLetters) {
  const std::string lower = W("абвгдежзийклмнопрстуфхцчшщъыьэюяёїєabcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(SearchUpperCase(lower), W("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁЇЄABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  // Each byte value that does not occur in the letters above must come back from SearchUpperCase
  // unchanged.
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    if (lower.find(byte) != std::string::npos) continue;
    EXPECT_EQ(SearchUpperCase(byte), byte) << "byte " << b;  // і ґ ў among them
  }
}

using SongSearchTree = TreeFixture;

// The indexes that successive Find Next steps reach, until the first failure.
std::vector<int> Hits(SongSearch& search, const LibraryTree& tree,
                      const std::vector<LibraryNode*>& order, const std::string& text,
                      SearchDirection direction, bool matchCase, SearchFailure* failure) {
  // Each FindNext goes on from the previous hit. The index is the position of LastHit in the
  // cached order, and the first step without a node ends the run and hands back its failure kind.
  std::vector<int> hits;
  for (;;) {
    SearchStep step = search.FindNext(tree, text, direction, matchCase);
    if (!step.node) {
      *failure = step.failure;
      return hits;
    }
    hits.push_back(static_cast<int>(
        std::find(order.begin(), order.end(), search.LastHit()) - order.begin()));
  }
}

TEST_F(SongSearchTree, FindsDownToTheEndThenFails) {
  struct Case {
    const char* text;
    bool matchCase;
    std::vector<int> hits;
    SearchFailure failure;
  };
  // Without case matching, "кино" finds folder 0 and songs 2 and 4; with it, only 4. A small і
  // does not match Іван, since SearchUpperCase leaves і unchanged. NoSong means no hit at all,
  // NoMoreSongs a failure after at least one hit.
  const Case cases[] = {
      {"кино", false, {0, 2, 4}, SearchFailure::NoMoreSongs},
      {"кино", true, {4}, SearchFailure::NoMoreSongs},
      {"і", false, {}, SearchFailure::NoSong},
      {"І", false, {7}, SearchFailure::NoMoreSongs},
      {"крови", false, {1}, SearchFailure::NoMoreSongs},  // titles, not paths
      {"Кино\\", false, {}, SearchFailure::NoSong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh SongSearch for each row, since the last hit carries over between calls.
    SongSearch search;
    SearchFailure failure = SearchFailure::None;
    EXPECT_EQ(Hits(search, tree, order, W(c.text), SearchDirection::Down, c.matchCase, &failure), c.hits);
    EXPECT_EQ(failure, c.failure);
  }
}

TEST_F(SongSearchTree, PositionAndDirection) {
  SongSearch search;
  // A fresh search upwards fails at once.
  SearchStep step = search.FindNext(tree, W("кино"), SearchDirection::Up, false);
  EXPECT_EQ(step.node, nullptr);
  EXPECT_EQ(step.failure, SearchFailure::NoSong);
  EXPECT_EQ(search.LastHit(), nullptr);

  // A fresh search downwards starts at the top, so its first hit is the folder at index 0.
  EXPECT_EQ(search.FindNext(tree, W("кино"), SearchDirection::Down, false).node, At(0));
  EXPECT_EQ(search.FindNext(tree, W("кино"), SearchDirection::Down, false).node, At(2));
  // Turning round continues from the last hit, not from either end.
  EXPECT_EQ(search.FindNext(tree, W("кино"), SearchDirection::Up, false).node, At(0));
  step = search.FindNext(tree, W("кино"), SearchDirection::Up, false);
  EXPECT_EQ(step.failure, SearchFailure::NoMoreSongs);
  EXPECT_EQ(search.LastHit(), At(0));  // a failure keeps the position
  // Failing again from the same place still reports NoMoreSongs.
  EXPECT_EQ(search.FindNext(tree, W("кино"), SearchDirection::Up, false).failure,
            SearchFailure::NoMoreSongs);
  // A new text goes on from the last hit too.
  EXPECT_EQ(search.FindNext(tree, W("ангел"), SearchDirection::Down, false).node, At(6));

  // After Reset, a failure reports NoSong, as a fresh search does, rather than NoMoreSongs.
  search.Reset();
  EXPECT_EQ(search.LastHit(), nullptr);
  EXPECT_EQ(search.FindNext(tree, W("Ангел"), SearchDirection::Up, true).failure,
            SearchFailure::NoSong);
}

// A last hit that leaves the tree gives way to the node before it, and the
// search goes on from there; the message stays the one after a hit.
TEST_F(SongSearchTree, ALastHitThatLeavesTheTree) {
  SongSearch search;
  EXPECT_EQ(search.FindNext(tree, W("кино"), SearchDirection::Down, false).node, At(0));
  EXPECT_EQ(search.FindNext(tree, W("кино"), SearchDirection::Down, false).node, At(2));
  // NodeRemoving is called before RemoveNode, while At(2) is still in the tree, and moves the last
  // hit to the node before it.
  search.NodeRemoving(tree, At(2));
  EXPECT_EQ(search.LastHit(), At(1));
  tree.RemoveNode(At(2));
  // The cached order is not rebuilt, so At(4) still names the song кино, found by going on down
  // from At(1).
  EXPECT_EQ(search.FindNext(tree, W("кино"), SearchDirection::Down, false).node, At(4));

  search.NodeRemoving(tree, At(3));  // the folder holding the last hit
  // The last hit At(4) lies inside At(3), so it moves to the node before the whole folder, which
  // is At(1) now that At(2) is gone.
  EXPECT_EQ(search.LastHit(), At(1));
  search.NodeRemoving(tree, nullptr);  // a new scan
  EXPECT_EQ(search.LastHit(), nullptr);
  // Clearing the position leaves HasHit set, which is why the failing search below reports
  // NoMoreSongs rather than NoSong.
  EXPECT_TRUE(search.HasHit());
  EXPECT_EQ(search.FindNext(tree, W("нет такой"), SearchDirection::Down, false).failure,
            SearchFailure::NoMoreSongs);
}

}  // namespace
}  // namespace varelkon

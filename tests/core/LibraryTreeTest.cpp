#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "TempDir.h"
#include "TestText.h"
#include "library/Collation.h"
#include "library/LibraryTree.h"

namespace varelkon {
namespace {

using test::TempDir;
using test::W;

// The tree as text: one line per node in tree order, indented by depth,
// folders marked with "/". Texts are shown in UTF-8.
std::string Dump(const LibraryTree& tree) {
  std::string out;
  tree.ForEachNode([&out](const LibraryNode& node) {
    int depth = 0;
    for (const LibraryNode* p = node.Parent(); p; p = p->Parent()) ++depth;
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + Cp1251ToUtf8(node.Text()) +
           (node.IsFolder() ? "/" : "") + "\n";
  });
  return out;
}

TEST(LibraryTree, ScanListsFoldersAndTxtSongsOnly) {
  TempDir dir;
  dir.Write("songs/a.txt");
  dir.Write("songs/b.TXT");
  dir.Write("songs/c.txt.bak");
  dir.Write("songs/d.html");
  dir.Write("songs/.hidden.txt");
  dir.Write("songs/.git/inside.txt");
  dir.Write("songs/日本.txt");     // Windows-1251 cannot hold the name
  dir.Write("songs/Пусто/.keep");  // a folder with only hidden entries
  dir.Folder("songs/folder.txt");  // a folder, whatever its name
  dir.Write("songs/Старые/Бардовские/Сон.txt");
  ASSERT_EQ(::mkfifo((dir.path() / "songs/pipe.txt").c_str(), 0600), 0);  // not a file
  std::filesystem::create_symlink(dir.path() / "songs/a.txt", dir.path() / "songs/link.txt");
  std::filesystem::create_symlink("nowhere.txt", dir.path() / "songs/dangling.txt");
  // A link back to an ancestor must not make the scan endless.
  std::filesystem::create_directory_symlink(dir.path() / "songs", dir.path() / "songs/Старые/loop");

  LibraryTree tree(dir.path());
  EXPECT_EQ(tree.Rescan(), 3);
  EXPECT_EQ(Dump(tree),
            "Пусто/\n"
            "Старые/\n"
            "  Бардовские/\n"
            "    Сон\n"
            "a\n"
            "folder.txt/\n"
            "link\n");
  EXPECT_EQ(CountSongs(tree), 3);
}

TEST(LibraryTree, MissingSongsFolderGivesAnEmptyTree) {
  TempDir dir;
  LibraryTree tree(dir.path());
  EXPECT_EQ(tree.Rescan(), 0);
  EXPECT_EQ(tree.TopLevelCount(), 0);
}

TEST(LibraryTree, RescanReplacesTheTree) {
  TempDir dir;
  dir.Write("songs/a.txt");
  LibraryTree tree(dir.path());
  tree.Rescan();
  dir.Write("songs/b.txt");
  std::filesystem::remove(dir.path() / "songs/a.txt");
  EXPECT_EQ(tree.Rescan(), 1);
  EXPECT_EQ(Dump(tree), "b\n");
}

TEST(LibraryTree, SiblingsInRussianAlphabeticalOrderFoldersMixedIn) {
  struct Case {
    std::vector<std::string> folders, songs;  // UTF-8
    std::string order;
  };
  const Case cases[] = {
      {{"Б"}, {"а"}, "а Б/"},
      {{}, {"б", "Б", "а", "А"}, "а А б Б"},              // case decides only between equal letters
      {{}, {"ель", "Ёж", "ёлка", "Ж"}, "Ёж ёлка ель Ж"},  // Ё sorts with Е
      {{"Яблоки"}, {"Вишня", "апрель"}, "апрель Вишня Яблоки/"},
      {{}, {"Zebra", "Ёж", "apple"}, "Ёж apple Zebra"},  // Cyrillic before Latin
      {{}, {"10", "9", "1"}, "1 10 9"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    for (const auto& f : c.folders) dir.Folder("songs/" + f);
    for (const auto& s : c.songs) dir.Write("songs/" + s + ".txt");
    LibraryTree tree(dir.path());
    tree.Rescan();
    std::string order;
    for (int i = 0; i < tree.TopLevelCount(); ++i) {
      const LibraryNode* node = tree.TopLevel(i);
      EXPECT_EQ(node->Row(), i);
      if (!order.empty()) order += " ";
      order += Cp1251ToUtf8(node->Text()) + (node->IsFolder() ? "/" : "");
    }
    EXPECT_EQ(order, c.order);
  }
}

TEST(LibraryTree, SortIsTheSameWhateverTheLocale) {
  const auto& collation = RussianCollation::Instance();
  EXPECT_LT(collation.Compare(W("а"), W("Б")), 0);
  EXPECT_LT(collation.SortKey(W("а")), collation.SortKey(W("Б")));
  EXPECT_LT(collation.SortKey(W("яблоко")), collation.SortKey("apple"));
}

TEST(LibraryTree, PathsAndNamesOfNodes) {
  TempDir dir;
  dir.Write("songs/Старые/Бардовские/Сон.txt");
  dir.Write("songs/Корень.txt");
  LibraryTree tree(dir.path());
  tree.Rescan();
  const LibraryNode* top = tree.TopLevel(0);
  const LibraryNode* old = tree.TopLevel(1);
  ASSERT_EQ(top->Text(), W("Корень"));
  const LibraryNode* bards = old->Child(0);
  const LibraryNode* song = bards->Child(0);

  const auto songs = dir.path() / "songs";
  EXPECT_EQ(tree.NodeFolderPath(*song), songs / "Старые" / "Бардовские");
  EXPECT_EQ(tree.NodeFolderPath(*bards), songs / "Старые" / "Бардовские");
  EXPECT_EQ(tree.NodeSongPath(*song), songs / "Старые" / "Бардовские" / "Сон.txt");
  EXPECT_EQ(NodeLibraryPath(*song), W("Старые\\Бардовские\\Сон"));
  EXPECT_EQ(NodeDisplayName(*song), W("Старые - Бардовские - Сон"));
  EXPECT_EQ(NodeLibraryPath(*bards), W("Старые\\Бардовские"));
  EXPECT_EQ(tree.NodeFolderPath(*top), songs);
  EXPECT_EQ(tree.NodeSongPath(*top), songs / "Корень.txt");
  EXPECT_EQ(NodeDisplayName(*top), W("Корень"));
}

TEST(LibraryTree, ScanLeavesOutNamesWithControlCharactersOrABackslash) {
  struct Case {
    std::string name;  // UTF-8, as on disk
    bool listed;
  };
  // U+0098 is the one C1 control that Windows-1251 can hold; the last name's
  // bytes 0x80..0x9F are letters and signs.
  const Case cases[] = {
      {"a\nb", false},       {"a\rb", false},
      {"a\tb", false},       {"a\x1b", false},
      {"a\x7f", false},      {"a\u0085b", false},
      {"a\u0098b", false},   {"a\\b", false},
      {"Сон", true},         {"Песня про зайцев", true},
      {"  пробелы  ", true}, {"Ёж — №1 «Ђ» ™", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    TempDir dir;
    dir.Write("songs/" + c.name + ".txt");
    dir.Write("songs/" + c.name + "/inside.txt");
    dir.Write("songs/Сосед.txt");
    LibraryTree tree(dir.path());
    EXPECT_EQ(tree.Rescan(), c.listed ? 3 : 1);
    std::multiset<std::string> texts;  // the order is not what is checked here
    tree.ForEachNode([&texts](const LibraryNode& node) {
      texts.insert(Cp1251ToUtf8(node.Text()) + (node.IsFolder() ? "/" : ""));
    });
    const std::multiset<std::string> expected =
        c.listed ? std::multiset<std::string>{"Сосед", c.name + "/", "inside", c.name}
                 : std::multiset<std::string>{"Сосед"};
    EXPECT_EQ(texts, expected);
  }
}

TEST(LibraryTree, IsValidName) {
  struct Case {
    std::string name;  // UTF-8
    bool valid;
  };
  const Case cases[] = {
      {"a/b", false},     {"x?", false},       {"C:", false},
      {"a\\b", false},    {"\"q\"", false},    {"*", false},
      {"<a>", false},     {"a|b", false},      {"a\nb", false},
      {"a\r", false},     {"\tb", false},      {"\x1b", false},
      {"a\x7f", false},   {"a\u0098", false},  {std::string("a\0b", 3), false},
      {"\x1f", false},    {"a.b", true},       {"  пробелы  ", true},
      {"", true},         {"(1) & #", true},   {"Ёж — №1 «Ђ» ™", true},
      {"a\u00a0b", true}, {"~ `'!@$%^", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsValidName(W(c.name)), c.valid) << testing::PrintToString(c.name);
}

// One level's texts in order; "rows wrong: " in front when a node's Row() is
// not its place or its Parent() not the node it hangs under.
std::string Level(const LibraryTree& tree, const LibraryNode* parent) {
  std::string out;
  bool rowsRight = true;
  const auto& children = tree.ChildrenOf(parent);
  for (size_t i = 0; i < children.size(); ++i) {
    rowsRight =
        rowsRight && children[i]->Row() == static_cast<int>(i) && children[i]->Parent() == parent;
    out += (i > 0 ? " " : "") + Cp1251ToUtf8(children[i]->Text());
  }
  return rowsRight ? out : "rows wrong: " + out;
}

// Every level, "|" between them.
std::string Levels(const LibraryTree& tree) {
  std::string out = Level(tree, nullptr);
  tree.ForEachNode([&](const LibraryNode& node) {
    if (!node.Children().empty())
      out += " | " + Cp1251ToUtf8(node.Text()) + ": " + Level(tree, &node);
  });
  return out;
}

// Top level: folders А (songs а1 а2 а3, folder Б with song б1) and В, song г.
struct SmallTree {
  LibraryTree tree{"/nowhere"};
  LibraryNode* a = tree.AddNode(nullptr, W("А"), NodeKind::Folder);
  LibraryNode* a1 = tree.AddNode(a, W("а1"), NodeKind::Song);
  LibraryNode* a2 = tree.AddNode(a, W("а2"), NodeKind::Song);
  LibraryNode* a3 = tree.AddNode(a, W("а3"), NodeKind::Song);
  LibraryNode* b = tree.AddNode(a, W("Б"), NodeKind::Folder);
  LibraryNode* b1 = tree.AddNode(b, W("б1"), NodeKind::Song);
  LibraryNode* v = tree.AddNode(nullptr, W("В"), NodeKind::Folder);
  LibraryNode* g = tree.AddNode(nullptr, W("г"), NodeKind::Song);
  SmallTree() { tree.SortAll(); }
};

TEST(LibraryTree, RemoveNodeKeepsTheRowsOfItsSiblings) {
  SmallTree t;
  ASSERT_EQ(Levels(t.tree), "А В г | А: а1 а2 а3 Б | Б: б1");
  t.tree.RemoveNode(t.a2);
  EXPECT_EQ(Levels(t.tree), "А В г | А: а1 а3 Б | Б: б1");
  t.tree.RemoveNode(t.a1);  // the first
  EXPECT_EQ(Levels(t.tree), "А В г | А: а3 Б | Б: б1");
  t.tree.RemoveNode(t.b1);  // the only one
  EXPECT_EQ(Levels(t.tree), "А В г | А: а3 Б");
  t.tree.RemoveNode(t.g);  // the last, at the top level
  EXPECT_EQ(Levels(t.tree), "А В | А: а3 Б");
  t.tree.RemoveNode(t.a);  // a folder, with its subtree
  EXPECT_EQ(Levels(t.tree), "В");
  EXPECT_EQ(CountSongs(t.tree), 0);
}

TEST(LibraryTree, ARenamedNodeSortsIntoItsNewPlace) {
  struct Case {
    std::string node, text, order;  // UTF-8; order: folder А's level afterwards
  };
  const Case cases[] = {
      {"а3", "а0", "а0 а1 а2 Б"},    // to the front
      {"а1", "в", "а2 а3 Б в"},      // to the end
      {"а2", "А2", "а1 А2 а3 Б"},    // letter case only: stays
      {"Б", "а15", "а1 а15 а2 а3"},  // a folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node + " -> " + c.text);
    SmallTree t;
    LibraryNode* node = t.tree.FindChild(t.a, W(c.node));
    ASSERT_NE(node, nullptr);
    t.tree.SetNodeText(node, W(c.text));
    EXPECT_EQ(node->Text(), W(c.text));
    t.tree.SortChildren(t.a);
    EXPECT_EQ(Level(t.tree, t.a), c.order);
  }
}

// A scanned folder keeps its children side by side as the scan made them,
// until they are asked for in order or the level changes: every change must
// work on a level in either state.
TEST(LibraryTree, EditsOfAScannedTreeInEitherState) {
  TempDir dir;
  // More folders in one place than the scan keeps open while it lists them.
  for (int i = 0; i < 300; ++i) dir.Write("songs/Г/п" + std::to_string(i) + "/с.txt");
  for (const char* name : {"в", "Б", "а"}) dir.Write("songs/Г/" + std::string(name) + ".txt");
  dir.Write("songs/Д/x.txt");

  for (const bool orderedFirst : {false, true}) {
    SCOPED_TRACE(orderedFirst);
    LibraryTree tree(dir.path());
    ASSERT_EQ(tree.Rescan(), 304);
    LibraryNode* g = tree.TopLevel(0);
    ASSERT_EQ(Cp1251ToUtf8(g->Text()), "Г");
    EXPECT_EQ(g->ChildCount(), 303u);
    EXPECT_EQ(CountSongsBelow(*g), 303);
    if (orderedFirst) {
      EXPECT_EQ(Cp1251ToUtf8(g->Child(0)->Text()), "а");
    }

    // An addition, then a removal of a node the scan made.
    LibraryNode* added = tree.AddNode(g, W("аа"), NodeKind::Song);
    tree.SortChildren(g);
    LibraryNode* b = tree.FindChild(g, W("Б"));
    ASSERT_NE(b, nullptr);
    tree.RemoveNode(b);
    const std::string level = Level(tree, g);
    EXPECT_TRUE(level.starts_with("а аа в п0 п1 п10 п100 ")) << level.substr(0, 60);
    EXPECT_EQ(added->Row(), 1);
    EXPECT_EQ(g->ChildCount(), 303u);

    // Every subfolder was read, whether it stayed open or was opened again.
    int withSong = 0;
    for (const LibraryNode* child : g->Children())
      if (child->IsFolder() && child->ChildCount() == 1 && child->Child(0)->Parent() == child)
        ++withSong;
    EXPECT_EQ(withSong, 300);

    // A subfolder removed with its subtree, and a rename in a level the scan
    // made and nobody has ordered yet.
    LibraryNode* d = tree.TopLevel(1);
    tree.SetNodeText(d->Child(0), W("я"));
    tree.SortChildren(d);
    EXPECT_EQ(Level(tree, d), "я");
    tree.RemoveNode(tree.FindChild(g, W("п7")));
    EXPECT_EQ(CountSongs(tree), 304 + 1 - 1 - 1);
  }
}

TEST(LibraryTree, FindChild) {
  SmallTree t;
  EXPECT_EQ(t.tree.FindChild(nullptr, W("В")), t.v);
  EXPECT_EQ(t.tree.FindChild(nullptr, W("г")), t.g);
  EXPECT_EQ(t.tree.FindChild(t.a, W("Б")), t.b);
  EXPECT_EQ(t.tree.FindChild(t.b, W("б1")), t.b1);
  EXPECT_EQ(t.tree.FindChild(t.a, W("а3")), t.a3);
  EXPECT_EQ(t.tree.FindChild(nullptr, W("б1")), nullptr);  // only the one level
  EXPECT_EQ(t.tree.FindChild(t.a, W("А1")), nullptr);      // letter case counts
  EXPECT_EQ(t.tree.FindChild(t.a, W("а")), nullptr);       // the whole text
  EXPECT_EQ(t.tree.FindChild(t.v, W("а1")), nullptr);      // an empty folder
}

TEST(LibraryTree, CountSongsBelow) {
  SmallTree t;
  EXPECT_EQ(CountSongsBelow(*t.a), 4);
  EXPECT_EQ(CountSongsBelow(*t.b), 1);
  EXPECT_EQ(CountSongsBelow(*t.v), 0);
  EXPECT_EQ(CountSongsBelow(*t.g), 0);  // a song has none below it
}

// Several nodes share a text: the first in tree order is found, whatever
// order the levels were made in.
TEST(LibraryTree, FindFirstNodeWithTextTakesTreeOrder) {
  LibraryTree tree("/nonexistent");
  LibraryNode* b = tree.AddNode(nullptr, W("Б"), NodeKind::Folder);
  LibraryNode* inB = tree.AddNode(b, W("Х"), NodeKind::Folder);
  LibraryNode* top = tree.AddNode(nullptr, W("Х"), NodeKind::Song);
  LibraryNode* a = tree.AddNode(nullptr, W("А"), NodeKind::Folder);
  LibraryNode* deep = tree.AddNode(tree.AddNode(a, W("Я"), NodeKind::Folder), W("Х"),
                                   NodeKind::Song);
  EXPECT_EQ(FindFirstNodeWithText(tree, W("Х")), inB);  // the levels as made
  tree.SortAll();  // А Б Х
  EXPECT_EQ(FindFirstNodeWithText(tree, W("Х")), deep);
  tree.RemoveNode(a);
  EXPECT_EQ(FindFirstNodeWithText(tree, W("Х")), inB);
  tree.RemoveNode(b);
  EXPECT_EQ(FindFirstNodeWithText(tree, W("Х")), top);
  EXPECT_EQ(FindFirstNodeWithText(tree, W("нет")), nullptr);
}

}  // namespace
}  // namespace varelkon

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

}  // namespace
}  // namespace varelkon

// The library's editing commands: the tree side of paste, rename, delete and
// add folder on a library of 100,000 songs in 2,000 folders of 50, and the
// file side on one song in a folder of 50. With --tiny (see BenchMain.h):
// 20 songs in 4 folders. Every benchmark leaves the tree and the folders as
// it found them, so that the next one measures the same library.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "library/Collation.h"
#include "library/LibraryEdit.h"
#include "library/LibraryTree.h"
#include "text/Cp1251.h"

namespace fs = std::filesystem;
using varelkon::EditOutcome;
using varelkon::LibraryNode;
using varelkon::LibraryTree;
using varelkon::NodeKind;
using varelkon::bench::LibraryName;

namespace {

using varelkon::bench::Fail;

struct LibrarySize {
  int folders;  // all at the top level
  int songsPerFolder;
  int Songs() const { return folders * songsPerFolder; }
};

constexpr LibrarySize kFull{2000, 50};
constexpr LibrarySize kTiny{4, 5};

bool g_tiny = false;
LibrarySize g_size = kFull;
std::vector<fs::path> g_removeAtExit;

void WriteFolders(const fs::path& songs, int folders) {
  for (int f = 0; f < folders; ++f) {
    const fs::path folder = songs / LibraryName(f + 100000);
    fs::create_directories(folder);
    for (int s = 0; s < g_size.songsPerFolder; ++s)
      std::ofstream(folder / (LibraryName(f * g_size.songsPerFolder + s) + ".txt")) << "x\nx\n";
  }
}

fs::path MakeTempDir(const char* prefix) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp " + pattern);
  g_removeAtExit.emplace_back(pattern);
  return pattern;
}

// The program folder of the whole library. The full one is written on first
// use and kept for later runs; the tiny one is written afresh and removed.
const fs::path& Library() {
  static std::optional<fs::path> library;
  if (!library) {
    if (g_tiny) {
      library = MakeTempDir("varelkon-bench-edit-tiny");
      WriteFolders(*library / "songs", g_size.folders);
    } else {
      library = fs::temp_directory_path() / "varelkon-bench-edit-library";
      if (!fs::exists(*library / "complete")) {
        fs::remove_all(*library);
        WriteFolders(*library / "songs", g_size.folders);
        std::ofstream(*library / "complete") << "";
      }
    }
  }
  return *library;
}

// The scanned and sorted tree, shared by the tree benchmarks.
LibraryTree& Tree() {
  static std::optional<LibraryTree> tree;
  if (!tree) {
    tree.emplace(Library());
    tree->Rescan();
  }
  return *tree;
}

// Two folders of a library, for the file operations: changing files of the
// kept library would spoil it for later runs if a benchmark broke half way.
const fs::path& Scratch() {
  static std::optional<fs::path> scratch;
  if (!scratch) {
    scratch = MakeTempDir("varelkon-bench-edit-files");
    WriteFolders(*scratch, 2);
  }
  return *scratch;
}

// The level in Russian alphabetical order, each node's row its place.
bool LevelRight(const LibraryTree& tree, const LibraryNode* parent) {
  const auto& collation = varelkon::RussianCollation::Instance();
  const auto& level = tree.ChildrenOf(parent);
  for (size_t i = 0; i < level.size(); ++i) {
    if (level[i]->Row() != static_cast<int>(i) || level[i]->Parent() != parent) return false;
    if (i > 0 && collation.Compare(level[i - 1]->Text(), level[i]->Text()) > 0) return false;
  }
  return true;
}

bool TreeIntact(benchmark::State& state, const LibraryTree& tree) {
  if (tree.TopLevelCount() != g_size.folders || varelkon::CountSongs(tree) != g_size.Songs()) {
    Fail(state, "the tree lost or gained nodes");
    return false;
  }
  return true;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// --- the tree side ------------------------------------------------------------

// Paste: a song node added to the target folder, that level sorted, the cut
// node removed. The song goes back and forth between two folders.
void BM_PasteTree(benchmark::State& state) {
  LibraryTree& tree = Tree();
  if (!TreeIntact(state, tree)) return;
  LibraryNode* const folders[] = {tree.TopLevel(0), tree.TopLevel(1)};
  LibraryNode* song = folders[0]->Child(g_size.songsPerFolder / 2);
  for (auto _ : state) {
    LibraryNode* to = song->Parent() == folders[0] ? folders[1] : folders[0];
    LibraryNode* added = tree.AddNode(to, song->Text(), NodeKind::Song);
    tree.SortChildren(to);
    tree.RemoveNode(song);
    song = added;
  }
  if (song->Parent() != folders[0]) {  // an odd number of moves: take it home
    tree.AddNode(folders[0], song->Text(), NodeKind::Song);
    tree.SortChildren(folders[0]);
    tree.RemoveNode(song);
  }
  if (TreeIntact(state, tree) && !(LevelRight(tree, folders[0]) && LevelRight(tree, folders[1])))
    Fail(state, "a level out of order");
}
BENCHMARK(BM_PasteTree)->Unit(benchmark::kMicrosecond);

// Rename: a new text and the level sorted; the song swaps between its own
// name and one that sorts last.
void BM_RenameTree(benchmark::State& state) {
  LibraryTree& tree = Tree();
  if (!TreeIntact(state, tree)) return;
  LibraryNode* folder = tree.TopLevel(0);
  LibraryNode* song = folder->Child(g_size.songsPerFolder / 2);
  const std::string names[] = {std::string(song->Text()),
                               *varelkon::Utf8ToCp1251("Я ") + std::string(song->Text())};
  bool renamed = false;
  for (auto _ : state) {
    renamed = !renamed;
    tree.SetNodeText(song, names[renamed ? 1 : 0]);
    tree.SortChildren(folder);
  }
  const bool inPlace = LevelRight(tree, folder);  // with the new name after an odd count
  tree.SetNodeText(song, names[0]);
  tree.SortChildren(folder);
  if (TreeIntact(state, tree) && !(inPlace && LevelRight(tree, folder)))
    Fail(state, "the renamed song is not in its place");
}
BENCHMARK(BM_RenameTree)->Unit(benchmark::kMicrosecond);

// Delete: one song node removed from the middle of a level of 50. Each
// iteration deletes one song in each of up to 100 folders (timed together,
// so the clock does not weigh on the figure) and then puts them back
// (untimed); `per_delete` is the time of one.
void BM_DeleteTree(benchmark::State& state) {
  LibraryTree& tree = Tree();
  if (!TreeIntact(state, tree)) return;
  const int folders = std::min(100, g_size.folders);
  const int row = g_size.songsPerFolder / 2;
  std::vector<std::string> texts(static_cast<size_t>(folders));
  double timed = 0;
  for (auto _ : state) {
    for (int f = 0; f < folders; ++f)
      texts[static_cast<size_t>(f)] = tree.TopLevel(f)->Child(row)->Text();
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < folders; ++f) tree.RemoveNode(tree.TopLevel(f)->Child(row));
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    timed += seconds;
    for (int f = 0; f < folders; ++f) {
      tree.AddNode(tree.TopLevel(f), texts[static_cast<size_t>(f)], NodeKind::Song);
      tree.SortChildren(tree.TopLevel(f));
    }
  }
  state.counters["per_delete_ns"] =
      timed * 1e9 / static_cast<double>(state.iterations() * static_cast<size_t>(folders));
  if (TreeIntact(state, tree) && !LevelRight(tree, tree.TopLevel(0)))
    Fail(state, "a level out of order");
}
BENCHMARK(BM_DeleteTree)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Add a folder at the top level of 2,000 and sort that level; the folder is
// removed again untimed.
void BM_AddFolderTree(benchmark::State& state) {
  LibraryTree& tree = Tree();
  if (!TreeIntact(state, tree)) return;
  const std::string name = *varelkon::Utf8ToCp1251("Новая папка");
  bool placed = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    LibraryNode* added = tree.AddNode(nullptr, name, NodeKind::Folder);
    tree.SortChildren(nullptr);
    state.SetIterationTime(Seconds(start));
    placed = placed && LevelRight(tree, nullptr) && tree.FindChild(nullptr, name) == added;
    tree.RemoveNode(added);
  }
  if (TreeIntact(state, tree) && !(placed && LevelRight(tree, nullptr)))
    Fail(state, "the new folder is not in its place");
}
BENCHMARK(BM_AddFolderTree)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- the file side --------------------------------------------------------------

struct SongPlaces {
  fs::path a, b;  // the same song in either of two folders
};

SongPlaces Places(const std::string& title) {
  const fs::path& scratch = Scratch();
  return {scratch / LibraryName(100000) / title, scratch / LibraryName(100001) / title};
}

// A move back and forth between two folders of 50.
template <varelkon::EditResult (*Move)(const fs::path&, const fs::path&)>
void BM_MoveFile(benchmark::State& state) {
  const SongPlaces song = Places(LibraryName(g_size.songsPerFolder / 2) + ".txt");
  bool atA = true;
  bool ok = fs::exists(song.a);
  for (auto _ : state) {
    ok = ok && Move(atA ? song.a : song.b, atA ? song.b : song.a).outcome == EditOutcome::Done;
    atA = !atA;
  }
  if (!atA) ok = ok && Move(song.b, song.a).outcome == EditOutcome::Done;
  if (!ok || !fs::exists(song.a) || fs::exists(song.b)) Fail(state, "a move went wrong");
}
BENCHMARK(BM_MoveFile<varelkon::MoveSongAsText>)
    ->Name("BM_PasteFile")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveFile<varelkon::MoveSongFile>)->Name("BM_DragFile")->Unit(benchmark::kMicrosecond);

void BM_RenameFile(benchmark::State& state) {
  const SongPlaces song = Places(LibraryName(g_size.songsPerFolder / 2) + ".txt");
  const fs::path renamed = song.a.parent_path() / "Я новое название.txt";
  bool atOld = true;
  bool ok = true;
  for (auto _ : state) {
    ok = ok && varelkon::RenameSong(atOld ? song.a : renamed, atOld ? renamed : song.a).outcome ==
                   EditOutcome::Done;
    atOld = !atOld;
  }
  if (!atOld) ok = ok && varelkon::RenameSong(renamed, song.a).outcome == EditOutcome::Done;
  if (!ok || !fs::exists(song.a) || fs::exists(renamed)) Fail(state, "a rename went wrong");
}
BENCHMARK(BM_RenameFile)->Unit(benchmark::kMicrosecond);

// The song is written again untimed after each deletion.
void BM_DeleteFile(benchmark::State& state) {
  const fs::path song = Places("Удаляемая.txt").a;
  bool ok = true;
  for (auto _ : state) {
    std::ofstream(song) << "x\r\n";
    const auto start = std::chrono::steady_clock::now();
    ok = ok && varelkon::DeleteSong(song).outcome == EditOutcome::Done;
    state.SetIterationTime(Seconds(start));
  }
  if (!ok || fs::exists(song)) Fail(state, "a deletion went wrong");
}
BENCHMARK(BM_DeleteFile)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A new folder beside the two; removed again untimed.
void BM_AddFolderFile(benchmark::State& state) {
  const fs::path folder = Scratch() / "Новая папка";
  bool ok = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ok = ok && varelkon::CreateSongFolder(folder).outcome == EditOutcome::Done;
    state.SetIterationTime(Seconds(start));
    fs::remove(folder);
  }
  if (!ok) Fail(state, "a folder was not created");
}
BENCHMARK(BM_AddFolderFile)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A folder of 50 songs deleted whole; written again untimed.
void BM_DeleteFolderFile(benchmark::State& state) {
  const fs::path songs = Scratch() / "deleted";
  bool ok = true;
  for (auto _ : state) {
    WriteFolders(songs, 1);
    const auto start = std::chrono::steady_clock::now();
    const varelkon::FolderDeletion result = varelkon::DeleteSongFolder(songs / LibraryName(100000));
    state.SetIterationTime(Seconds(start));
    ok = ok && result.folderRemoved && result.songsDeleted == g_size.songsPerFolder;
  }
  if (!ok) Fail(state, "a folder was not deleted whole");
}
BENCHMARK(BM_DeleteFolderFile)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  g_tiny = varelkon::bench::TakeFlag(argc, argv, "--tiny");
  if (g_tiny) g_size = kTiny;
  const int status = varelkon::bench::RunBenchmarks(argc, argv);
  for (const auto& dir : g_removeAtExit) fs::remove_all(dir);
  return status;
}

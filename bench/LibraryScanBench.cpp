// The scan and sort of a library of 100,000 songs in 2,000 folders, next to a
// plain walk of the same folder tree. With --tiny (see BenchMain.h): 20 songs
// in 4 folders, in a temporary folder removed afterwards.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "BenchMain.h"
#include "library/Collation.h"
#include "library/LibraryTree.h"

namespace fs = std::filesystem;
using varelkon::bench::LibraryName;

namespace {

using varelkon::bench::Fail;

struct LibrarySize {
  int folders;
  int foldersPerGroup;  // the folders lie two levels deep, in groups
  int songsPerFolder;
  int Songs() const { return folders * songsPerFolder; }
};

constexpr LibrarySize kFull{2000, 50, 50};
constexpr LibrarySize kTiny{4, 2, 5};

bool g_tiny = false;
LibrarySize g_size = kFull;
std::optional<fs::path> g_library;  // the program folder holding `songs`, once written

void WriteLibrary(const fs::path& dir) {
  const fs::path songs = dir / "songs";
  for (int f = 0; f < g_size.folders; ++f) {
    const fs::path folder =
        songs / LibraryName(f / g_size.foldersPerGroup + 100000) / LibraryName(f);
    fs::create_directories(folder);
    for (int s = 0; s < g_size.songsPerFolder; ++s)
      std::ofstream(folder / (LibraryName(f * g_size.songsPerFolder + s) + ".txt")) << "x\r\n";
  }
}

// The full library is written on first use and kept for later runs; the tiny
// one is written afresh and removed by main.
const fs::path& Library() {
  if (!g_library) {
    if (g_tiny) {
      std::string pattern = (fs::temp_directory_path() / "varelkon-bench-tiny-XXXXXX").string();
      if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp " + pattern);
      WriteLibrary(pattern);
      g_library = pattern;
    } else {
      const fs::path dir = fs::temp_directory_path() / "varelkon-bench-library";
      if (!fs::exists(dir / "complete")) {
        fs::remove_all(dir);
        WriteLibrary(dir);
        std::ofstream(dir / "complete") << "";
      }
      g_library = dir;
    }
  }
  return *g_library;
}

// Every level of the tree in Russian alphabetical order.
bool Sorted(const varelkon::LibraryTree& tree) {
  const auto& collation = varelkon::RussianCollation::Instance();
  bool sorted = true;
  auto check = [&](const varelkon::NodeList& level) {
    for (size_t i = 1; i < level.size(); ++i)
      sorted = sorted && collation.Compare(level[i - 1]->Text(), level[i]->Text()) <= 0;
  };
  check(tree.ChildrenOf(nullptr));
  tree.ForEachNode([&](const varelkon::LibraryNode& node) { check(node.Children()); });
  return sorted;
}

void BM_ScanAndSortLibrary(benchmark::State& state) {
  varelkon::LibraryTree tree(Library());
  int songs = 0;
  for (auto _ : state) songs = tree.Rescan();
  if (songs != g_size.Songs())
    Fail(state, "wrong song count");
  else if (!Sorted(tree))
    Fail(state, "not in alphabetical order");
  state.counters["songs"] = songs;
}
BENCHMARK(BM_ScanAndSortLibrary)->Unit(benchmark::kMillisecond);

void BM_ScanOnly(benchmark::State& state) {
  varelkon::LibraryTree tree(Library());
  int songs = 0;
  for (auto _ : state) {
    tree.Clear();
    benchmark::DoNotOptimize(songs = tree.ScanTree(tree.SongsRoot(), nullptr));
  }
  if (songs != g_size.Songs() || varelkon::CountSongs(tree) != songs)
    Fail(state, "wrong song count");
}
BENCHMARK(BM_ScanOnly)->Unit(benchmark::kMillisecond);

void BM_SortOnly(benchmark::State& state) {
  varelkon::LibraryTree tree(Library());
  if (tree.Rescan() != g_size.Songs()) {
    Fail(state, "wrong song count");
    return;
  }
  for (auto _ : state) tree.SortAll();
  if (!Sorted(tree)) Fail(state, "not in alphabetical order");
}
BENCHMARK(BM_SortOnly)->Unit(benchmark::kMillisecond);

void BM_PlainDirectoryWalk(benchmark::State& state) {
  const fs::path songs = Library() / "songs";
  int files = 0;
  for (auto _ : state) {
    files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(songs))
      files += entry.is_regular_file() ? 1 : 0;
    benchmark::DoNotOptimize(files);
  }
  if (files != g_size.Songs()) Fail(state, "wrong file count");
}
BENCHMARK(BM_PlainDirectoryWalk)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  g_tiny = varelkon::bench::TakeFlag(argc, argv, "--tiny");
  if (g_tiny) g_size = kTiny;
  const int status = varelkon::bench::RunBenchmarks(argc, argv);
  if (g_tiny && g_library) fs::remove_all(*g_library);
  return status;
}

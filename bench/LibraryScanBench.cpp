// The scan and sort of a library of 100,000 songs in 2,000 folders, next to a
// plain walk of the same folder tree.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "library/LibraryTree.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFolders = 2000;
constexpr int kSongsPerFolder = 50;

// Cyrillic and Latin names in no particular order, as a real library has.
std::string Name(int n) {
  static const char* const kWords[] = {"Осень",  "дорога", "Звезда", "ямщик",   "Колокольчик",
                                       "утро",   "Вечер",  "степь",  "Romance", "ballad",
                                       "Ёлочка", "берёза", "Байкал", "zorka",   "Волга"};
  const unsigned h = static_cast<unsigned>(n) * 2654435761u;
  return std::string(kWords[h % 15]) + " " + kWords[(h >> 8) % 15] + " " + std::to_string(n);
}

const fs::path& Library() {
  static const fs::path root = [] {
    const fs::path dir = fs::temp_directory_path() / "varelkon-bench-library";
    const fs::path songs = dir / "songs";
    if (!fs::exists(dir / "complete")) {
      fs::remove_all(dir);
      for (int f = 0; f < kFolders; ++f) {
        // Two levels: 40 groups of 50 folders.
        const fs::path folder = songs / Name(f / 50 + 100000) / Name(f);
        fs::create_directories(folder);
        for (int s = 0; s < kSongsPerFolder; ++s)
          std::ofstream(folder / (Name(f * kSongsPerFolder + s) + ".txt")) << "x\r\n";
      }
      std::ofstream(dir / "complete") << "";
    }
    return dir;
  }();
  return root;
}

void BM_ScanAndSortLibrary(benchmark::State& state) {
  varelkon::LibraryTree tree(Library());
  int songs = 0;
  for (auto _ : state) songs = tree.Rescan();
  if (songs != kFolders * kSongsPerFolder) state.SkipWithError("wrong song count");
  state.counters["songs"] = songs;
}
BENCHMARK(BM_ScanAndSortLibrary)->Unit(benchmark::kMillisecond);

void BM_ScanOnly(benchmark::State& state) {
  varelkon::LibraryTree tree(Library());
  for (auto _ : state) {
    tree.Clear();
    benchmark::DoNotOptimize(tree.ScanTree(tree.SongsRoot(), nullptr));
  }
}
BENCHMARK(BM_ScanOnly)->Unit(benchmark::kMillisecond);

void BM_SortOnly(benchmark::State& state) {
  varelkon::LibraryTree tree(Library());
  tree.Rescan();
  for (auto _ : state) tree.SortAll();
}
BENCHMARK(BM_SortOnly)->Unit(benchmark::kMillisecond);

void BM_PlainDirectoryWalk(benchmark::State& state) {
  const fs::path songs = Library() / "songs";
  for (auto _ : state) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(songs))
      files += entry.is_regular_file() ? 1 : 0;
    benchmark::DoNotOptimize(files);
  }
}
BENCHMARK(BM_PlainDirectoryWalk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

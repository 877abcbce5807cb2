// The library scan of 100,000 and 1,000,000 songs against the floor the
// machine allows: the same folder tree read with nothing but getdents64, by
// one thread and by two. The page cache is warm in every benchmark.
//
//   Scan/<n>   LibraryTree::Rescan() and the ordered top level. Counters:
//              per_song, the time per song; bytes_per_song, the heap the
//              built tree holds; floor_ratio, the fastest scan (scan_ms)
//              over the fastest two-thread floor walk (floor_ms) of those
//              run between the scans.
//   Floor/<n>/one_thread, Floor/<n>/two_threads
//              the raw walk: every folder opened with openat relative to
//              its parent and listed with getdents64, counting the files;
//              the two threads share out the top-level folders.
//   Free/<n>   destroying a scanned tree.
//
// The 100,000 songs lie in 2,000 folders of 50 in 40 top-level groups; the
// 1,000,000 in 20,000 folders of 50 in 200 groups, written only with
// --million (or VARELKON_BENCH_MILLION=1): writing them takes a while. Both
// trees stay in the temporary folder for later runs. With --tiny (see
// BenchMain.h): 300 songs in a temporary folder removed afterwards. A scan
// of the million takes about a second: on a busy machine give the runs more
// time (--benchmark_min_time=5) so that the fastest ones are undisturbed.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "BenchMain.h"
#include "library/Collation.h"
#include "library/LibraryTree.h"

namespace fs = std::filesystem;
using varelkon::LibraryTree;
using varelkon::bench::Fail;
using varelkon::bench::LibraryName;

namespace {

struct LibrarySize {
  int groups;           // the top-level folders
  int foldersPerGroup;  // the folders inside each group hold the songs
  int songsPerFolder;
  int Folders() const { return groups * foldersPerGroup; }
  int Songs() const { return Folders() * songsPerFolder; }
  std::string Layout() const {
    return std::to_string(groups) + "x" + std::to_string(foldersPerGroup) + "x" +
           std::to_string(songsPerFolder);
  }
};

constexpr LibrarySize kHundredThousand{40, 50, 50};
constexpr LibrarySize kMillion{200, 100, 50};
constexpr LibrarySize kTiny{4, 3, 25};

bool g_tiny = false;

// --- writing the library ----------------------------------------------------

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

int OpenFolder(int at, const char* name) {
  return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Makes the folder `name` in `at` and opens it.
int MakeFolder(int at, const std::string& name) {
  if (::mkdirat(at, name.c_str(), 0755) != 0 && errno != EEXIST) ThrowErrno("mkdir " + name);
  const int fd = OpenFolder(at, name.c_str());
  if (fd < 0) ThrowErrno("open " + name);
  return fd;
}

// songs/<group>/<folder>/<song>.txt, each song a line of text. Plain system
// calls relative to the folder's descriptor: a million files are written in
// well under a minute.
void WriteLibrary(const fs::path& dir, const LibrarySize& size) {
  fs::create_directories(dir);
  const Fd songs(MakeFolder(AT_FDCWD, (dir / "songs").string()));
  const bool progress = size.Songs() >= 100000;
  if (progress) std::fprintf(stderr, "writing %d songs to %s:", size.Songs(), dir.c_str());
  static constexpr char kText[] = "x\r\n";
  for (int g = 0; g < size.groups; ++g) {
    const Fd group(MakeFolder(songs.get(), LibraryName(g + 100000)));
    for (int i = 0; i < size.foldersPerGroup; ++i) {
      const int f = g * size.foldersPerGroup + i;
      const Fd folder(MakeFolder(group.get(), LibraryName(f)));
      for (int s = 0; s < size.songsPerFolder; ++s) {
        const std::string name = LibraryName(f * size.songsPerFolder + s) + ".txt";
        const Fd song(
            ::openat(folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (song.get() < 0) ThrowErrno("create " + name);
        if (::write(song.get(), kText, sizeof kText - 1) != sizeof kText - 1)
          ThrowErrno("write " + name);
      }
    }
    if (progress && (g + 1) * 10 / size.groups != g * 10 / size.groups) {
      std::fprintf(stderr, " %d%%", (g + 1) * 100 / size.groups);
      std::fflush(stderr);
    }
  }
  if (progress) std::fprintf(stderr, "\n");
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path>& TemporaryLibraries() {
  static std::vector<fs::path> dirs;
  return dirs;
}

// The program folder holding `songs`. A full library is kept in the temporary
// folder and written again only when its "complete" marker is missing or
// names another layout; a tiny one is written afresh and removed by main.
const fs::path& Library(const LibrarySize& size) {
  static std::map<std::string, fs::path> written;
  const auto found = written.find(size.Layout());
  if (found != written.end()) return found->second;
  fs::path dir;
  if (g_tiny) {
    std::string pattern = (fs::temp_directory_path() / "varelkon-bench-tiny-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ThrowErrno("mkdtemp " + pattern);
    dir = pattern;
    TemporaryLibraries().push_back(dir);
    WriteLibrary(dir, size);
  } else {
    dir = fs::temp_directory_path() / ("varelkon-bench-songs-" + std::to_string(size.Songs()));
    const fs::path marker = dir / "complete";
    if (!fs::exists(marker) || ReadFile(marker) != size.Layout()) {
      fs::remove_all(dir);
      WriteLibrary(dir, size);
      std::ofstream(marker) << size.Layout();
    }
  }
  return written.emplace(size.Layout(), dir).first->second;
}

// The library for `state`, or none after failing it.
const fs::path* LibraryFor(benchmark::State& state, const LibrarySize& size) {
  try {
    return &Library(size);
  } catch (const std::exception& e) {
    static std::string why;
    why = std::string("cannot write the library: ") + e.what();
    Fail(state, why.c_str());
    return nullptr;
  }
}

// --- the floor: a raw walk ----------------------------------------------------

constexpr size_t kListBuffer = 64 << 10;

struct WalkCount {
  int64_t files = 0;
  int64_t folders = 0;
  bool failed = false;

  void Add(const WalkCount& other) {
    files += other.files;
    folders += other.folders;
    failed = failed || other.failed;
  }
};

class RawWalk {
 public:
  WalkCount count;

  // Calls visit(fd, name, type) for every entry of the open folder `fd` but
  // "." and "..", with DT_DIR, DT_REG or another type; false when listing
  // failed.
  template <typename F>
  bool List(int fd, size_t depth, F&& visit) {
    while (buffers_.size() <= depth) buffers_.push_back(std::make_unique<Buffer>());
    char* const buf = buffers_[depth]->bytes;
    for (;;) {
      const long got = ::syscall(SYS_getdents64, fd, buf, kListBuffer);
      if (got == 0) return true;
      if (got < 0) return false;
      for (long pos = 0; pos < got;) {
        const auto* entry = reinterpret_cast<const dirent64*>(buf + pos);
        pos += entry->d_reclen;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {  // file systems that leave the type out
          struct stat st {};
          if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
          type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        visit(fd, name, type);
      }
    }
  }

  // Counts the folder `name` of `at` and everything below it.
  void Folder(int at, const char* name, size_t depth) {
    const int fd = OpenFolder(at, name);
    if (fd < 0) {
      count.failed = true;
      return;
    }
    ++count.folders;
    const bool listed = List(fd, depth, [&](int parent, const char* entry, unsigned char type) {
      if (type == DT_DIR)
        Folder(parent, entry, depth + 1);
      else if (type == DT_REG)
        ++count.files;
    });
    count.failed = count.failed || !listed;
    ::close(fd);
  }

 private:
  // One per depth: a folder's entries stay in its buffer while the walk is
  // below it.
  struct Buffer {
    alignas(8) char bytes[kListBuffer];
  };
  std::vector<std::unique_ptr<Buffer>> buffers_;
};

// Walks the songs folder; `threads` threads take its top-level folders one
// at a time.
WalkCount FloorWalk(const fs::path& songs, int threads) {
  WalkCount total;
  const Fd root(OpenFolder(AT_FDCWD, songs.c_str()));
  if (root.get() < 0) {
    total.failed = true;
    return total;
  }
  std::vector<RawWalk> walks(static_cast<size_t>(threads));
  std::vector<std::string> top;
  total.failed = !walks[0].List(root.get(), 0, [&](int, const char* name, unsigned char type) {
    if (type == DT_DIR)
      top.emplace_back(name);
    else if (type == DT_REG)
      ++total.files;
  });
  std::atomic<size_t> next{0};
  auto work = [&](RawWalk& walk) {
    for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < top.size();)
      walk.Folder(root.get(), top[i].c_str(), 1);
  };
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < walks.size(); ++t) helpers.emplace_back(work, std::ref(walks[t]));
  work(walks[0]);
  for (auto& helper : helpers) helper.join();
  for (const auto& walk : walks) total.Add(walk.count);
  return total;
}

bool WalkMatches(const WalkCount& count, const LibrarySize& size) {
  return !count.failed && count.files == size.Songs() &&
         count.folders == size.groups + size.Folders();
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The fastest two-thread walk of those timed so far; false once one
// miscounted.
struct FloorSamples {
  double fastest = 1e300;
  bool counted = true;

  void Walk(const fs::path& songs, const LibrarySize& size) {
    const auto start = Clock::now();
    const WalkCount count = FloorWalk(songs, 2);
    fastest = std::min(fastest, Seconds(start));
    counted = counted && WalkMatches(count, size);
  }
};

// --- the benchmarks ---------------------------------------------------------------

benchmark::Counter PerSong(const LibrarySize& size) {
  return benchmark::Counter(
      size.Songs(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What the heap hands out, blocks of their own included: with
// --keep_system_allocator big blocks are mapped apart from the heap.
size_t HeapInUse() {
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The first text of the top level: asking for the level is what makes a
// tree that orders lazily put it in order.
const char* FirstTopLevelText(const LibraryTree& tree) {
  const auto& top = tree.ChildrenOf(nullptr);
  return top.empty() ? nullptr : (*top.begin())->Text().data();
}

bool TopLevelSorted(const LibraryTree& tree, const LibrarySize& size) {
  const auto& collation = varelkon::RussianCollation::Instance();
  const auto& top = tree.ChildrenOf(nullptr);
  if (tree.TopLevelCount() != size.groups || static_cast<int>(top.size()) != size.groups)
    return false;
  const varelkon::LibraryNode* previous = nullptr;
  for (const auto& node : top) {
    if (previous && collation.Compare(previous->Text(), node->Text()) > 0) return false;
    previous = node;
  }
  return true;
}

void BM_Floor(benchmark::State& state, LibrarySize size, int threads) {
  const fs::path* dir = LibraryFor(state, size);
  if (!dir) return;
  const fs::path songs = *dir / "songs";
  if (!WalkMatches(FloorWalk(songs, threads), size)) {  // untimed: warms the cache
    Fail(state, "the walk miscounted the library");
    return;
  }
  WalkCount count;
  for (auto _ : state) benchmark::DoNotOptimize(count = FloorWalk(songs, threads));
  if (!WalkMatches(count, size)) Fail(state, "the walk miscounted the library");
  state.counters["per_song"] = PerSong(size);
}

void BM_Scan(benchmark::State& state, LibrarySize size) {
  const fs::path* dir = LibraryFor(state, size);
  if (!dir) return;
  {
    // Untimed: warms the cache, and whatever is made once for all trees
    // (the collator) is there before the heap is measured.
    LibraryTree warm(*dir);
    if (warm.Rescan() != size.Songs() || !FirstTopLevelText(warm)) {
      Fail(state, "wrong song count");
      return;
    }
  }
  const size_t heapBefore = HeapInUse();
  LibraryTree tree(*dir);
  int songs = tree.Rescan();
  benchmark::DoNotOptimize(FirstTopLevelText(tree));
  const double treeBytes = static_cast<double>(HeapInUse()) - static_cast<double>(heapBefore);
  if (songs != size.Songs()) {
    Fail(state, "wrong song count");
    return;
  }

  // A floor walk, untimed, before every scan and once after the last: the
  // fastest of each is compared, and a spell of load on the machine is
  // unlikely to spare only one of them.
  const fs::path songsFolder = *dir / "songs";
  FloorSamples floor;
  double fastest = 1e300;
  for (auto _ : state) {
    state.PauseTiming();
    floor.Walk(songsFolder, size);
    state.ResumeTiming();
    const auto start = Clock::now();
    songs = tree.Rescan();
    benchmark::DoNotOptimize(FirstTopLevelText(tree));
    fastest = std::min(fastest, Seconds(start));
  }
  floor.Walk(songsFolder, size);

  if (songs != size.Songs())
    Fail(state, "wrong song count");
  else if (!TopLevelSorted(tree, size))
    Fail(state, "the top level is not the groups in alphabetical order");
  else if (!floor.counted)
    Fail(state, "the floor walk miscounted the library");
  state.counters["scan_ms"] = fastest * 1e3;
  state.counters["floor_ms"] = floor.fastest * 1e3;
  state.counters["floor_ratio"] = fastest / floor.fastest;
  state.counters["per_song"] = PerSong(size);
  state.counters["bytes_per_song"] = treeBytes / size.Songs();
}

void BM_Free(benchmark::State& state, LibrarySize size) {
  const fs::path* dir = LibraryFor(state, size);
  if (!dir) return;
  std::optional<LibraryTree> tree;
  auto build = [&] {
    tree.emplace(*dir);
    const bool ok = tree->Rescan() == size.Songs();
    benchmark::DoNotOptimize(FirstTopLevelText(*tree));
    return ok;
  };
  if (!build()) {  // untimed: warms the cache and the allocator
    Fail(state, "wrong song count");
    return;
  }
  tree.reset();
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    ok = build() && ok;
    state.ResumeTiming();
    tree.reset();
  }
  if (!ok) Fail(state, "wrong song count");
  state.counters["per_song"] = PerSong(size);
}

// Wall time throughout: the floor runs on two threads and waits on the
// kernel, and per_song divides by the same time.
void Register(const LibrarySize& size) {
  const std::string n = std::to_string(size.Songs());
  for (const int threads : {1, 2})
    benchmark::RegisterBenchmark(
        ("Floor/" + n + (threads == 1 ? "/one_thread" : "/two_threads")).c_str(), BM_Floor, size,
        threads)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  benchmark::RegisterBenchmark(("Scan/" + n).c_str(), BM_Scan, size)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  auto* freeing = benchmark::RegisterBenchmark(("Free/" + n).c_str(), BM_Free, size)
                      ->Unit(benchmark::kMillisecond)
                      ->UseRealTime();
  // Each iteration scans a whole library untimed: a few are enough.
  if (!g_tiny) freeing->Iterations(5);
}

}  // namespace

int main(int argc, char** argv) {
  g_tiny = varelkon::bench::TakeFlag(argc, argv, "--tiny");
  const char* env = std::getenv("VARELKON_BENCH_MILLION");
  const bool million = varelkon::bench::TakeFlag(argc, argv, "--million") ||
                       (env && *env && std::string_view(env) != "0");
  varelkon::bench::KeepFreedMemory(argc, argv);
  if (g_tiny) {
    Register(kTiny);
  } else {
    Register(kHundredThousand);
    if (million) Register(kMillion);
  }
  const int status = varelkon::bench::RunBenchmarks(argc, argv);
  for (const auto& dir : TemporaryLibraries()) fs::remove_all(dir);
  return status;
}

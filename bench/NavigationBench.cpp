// Getting about the library: a step of the song search, the "Назад" and
// "Вперёд" steps, and the history, on a tree of 100,000 nodes built in memory:
// 2,000 top-level folders of 49 songs. With --tiny (see BenchMain.h): 6
// folders of 49, 300 nodes.
//
// The last node in tree order, the last song of the last folder, has the word
// "Прощальная" in its title and no other node has it: searching for it, or
// resolving that song's history entry, is a whole pass over the tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "library/History.h"
#include "library/LibraryTree.h"
#include "library/SongSearch.h"
#include "library/TreeNavigation.h"
#include "text/Cp1251.h"

using varelkon::HistoryList;
using varelkon::LibraryNode;
using varelkon::LibraryTree;
using varelkon::NodeKind;
using varelkon::SearchDirection;
using varelkon::SearchFailure;
using varelkon::SongSearch;

namespace {

using varelkon::bench::Fail;

struct LibrarySize {
  int folders;  // all at the top level
  int songsPerFolder;
  int Nodes() const { return folders * (songsPerFolder + 1); }
};

constexpr LibrarySize kFull{2000, 49};
constexpr LibrarySize kTiny{6, 49};

LibrarySize g_size = kFull;

std::string Cp1251(const std::string& utf8) { return *varelkon::Utf8ToCp1251(utf8); }

// The needle in the case of the title and in another case, for the search
// without match case.
const std::string& Marker() {
  static const std::string marker = Cp1251("Прощальная");
  return marker;
}
const std::string& MarkerOtherCase() {
  static const std::string marker = Cp1251("пРОЩАЛЬНАЯ");
  return marker;
}
// Matches no node in either case.
const std::string& Absent() {
  static const std::string absent = Cp1251("Калинка");
  return absent;
}

bool Contains(std::string_view text, std::string_view what) {
  return text.find(what) != std::string::npos;
}

struct Library {
  LibraryTree tree{"/nonexistent"};
  std::vector<LibraryNode*> order;  // the tree order, to check every result against
  LibraryNode* last = nullptr;      // the marked song
  std::string error;                // why the library is unfit to measure, if it is
};

Library Build() {
  Library lib;
  LibraryTree& tree = lib.tree;
  for (int f = 0; f < g_size.folders; ++f) {
    LibraryNode* folder =
        tree.AddNode(nullptr, Cp1251(varelkon::bench::LibraryName(f + 100000)), NodeKind::Folder);
    for (int s = 0; s < g_size.songsPerFolder; ++s)
      tree.AddNode(folder, Cp1251(varelkon::bench::LibraryName(f * g_size.songsPerFolder + s)),
                   NodeKind::Song);
  }
  tree.SortAll();

  // The title grows at its end, so it stays last in its folder.
  LibraryNode* last = tree.TopLevel(tree.TopLevelCount() - 1)->Children().back();
  tree.SetNodeText(last, std::string(last->Text()) + " " + Cp1251("(Прощальная)"));
  tree.SortChildren(last->Parent());

  lib.order = varelkon::TreeOrder(tree);
  lib.last = last;
  const std::string upperMarker = varelkon::SearchUpperCase(Marker());
  const std::string upperAbsent = varelkon::SearchUpperCase(Absent());
  int marked = 0;
  int absent = 0;
  for (const LibraryNode* node : lib.order) {
    const std::string upper = varelkon::SearchUpperCase(node->Text());
    marked += Contains(upper, upperMarker) ? 1 : 0;
    absent += Contains(upper, upperAbsent) ? 1 : 0;
  }
  if (static_cast<int>(lib.order.size()) != g_size.Nodes())
    lib.error = "the tree has the wrong number of nodes";
  else if (lib.order.back() != last)
    lib.error = "the marked song is not the last node";
  else if (marked != 1 || !Contains(last->Text(), Marker()))
    lib.error = "the marker is not in the last node alone";
  else if (absent != 0)
    lib.error = "the absent text is in the tree";
  return lib;
}

// Built on first use, shared by every benchmark; none of them changes it.
// Null, after failing `state`, when the tree is unfit.
const Library* Lib(benchmark::State& state) {
  static const Library lib = Build();
  if (!lib.error.empty()) {
    Fail(state, lib.error.c_str());
    return nullptr;
  }
  return &lib;
}

int NodeCount(const Library& lib) { return static_cast<int>(lib.order.size()); }

// The tree's nodes per second of run time: the nodes each iteration passes.
benchmark::Counter NodeRate(const Library& lib) {
  return benchmark::Counter(NodeCount(lib), benchmark::Counter::kIsIterationInvariantRate);
}

// --- the song search ------------------------------------------------------------

// The first Find Next after the dialog opens, down, for a text only the last
// node has: a whole pass.
void BM_SearchFindsLastNode(benchmark::State& state, bool matchCase) {
  const Library* lib = Lib(state);
  if (!lib) return;
  const std::string& needle = matchCase ? Marker() : MarkerOtherCase();
  SongSearch search;
  bool ok = true;
  for (auto _ : state) {
    search.Reset();
    const varelkon::SearchStep step =
        search.FindNext(lib->tree, needle, SearchDirection::Down, matchCase);
    ok = ok && step.node == lib->last && step.failure == SearchFailure::None &&
         search.LastHit() == lib->last;
  }
  if (!ok) Fail(state, "the search did not stop at the last node");
  state.counters["nodes"] = NodeRate(*lib);
}
BENCHMARK_CAPTURE(BM_SearchFindsLastNode, match_case, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFindsLastNode, ignore_case, false)->Unit(benchmark::kMillisecond);

// A step that finds nothing: a whole pass, then "Ни одной песни не найдено!".
void BM_SearchFindsNothing(benchmark::State& state, bool matchCase) {
  const Library* lib = Lib(state);
  if (!lib) return;
  SongSearch search;
  bool ok = true;
  for (auto _ : state) {
    search.Reset();
    const varelkon::SearchStep step =
        search.FindNext(lib->tree, Absent(), SearchDirection::Down, matchCase);
    ok = ok && step.node == nullptr && step.failure == SearchFailure::NoSong &&
         search.LastHit() == nullptr;
  }
  if (!ok) Fail(state, "the search found a text that is not there");
  state.counters["nodes"] = NodeRate(*lib);
}
BENCHMARK_CAPTURE(BM_SearchFindsNothing, match_case, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFindsNothing, ignore_case, false)->Unit(benchmark::kMillisecond);

// A step whose hit is the very next node (every title holds a space), the
// search running on from the first node; at the end it starts again.
void BM_SearchFindsNextNode(benchmark::State& state) {
  const Library* lib = Lib(state);
  if (!lib) return;
  const std::string space = " ";
  SongSearch search;
  search.Reset();
  size_t expected = 0;  // the index in tree order of the next hit
  bool ok = true;
  for (auto _ : state) {
    if (expected == lib->order.size()) {
      search.Reset();
      expected = 0;
    }
    const varelkon::SearchStep step =
        search.FindNext(lib->tree, space, SearchDirection::Down, false);
    ok = ok && step.node == lib->order[expected] && search.LastHit() == step.node;
    ++expected;
  }
  if (!ok) Fail(state, "the search skipped a node");
}
BENCHMARK(BM_SearchFindsNextNode)->Unit(benchmark::kMicrosecond);

// --- "Назад" and "Вперёд" -------------------------------------------------------

enum class Place { First, MiddleFolder, MiddleSong, MiddleFolderLastSong, Last };

// The node at `place`; a folder's neighbours are the previous folder's last
// song and its own first song, its last song's next node the next folder.
const LibraryNode& NodeAt(const Library& lib, Place place) {
  const LibraryNode& middle = *lib.tree.TopLevel(lib.tree.TopLevelCount() / 2);
  switch (place) {
    case Place::First: return *lib.order.front();
    case Place::MiddleFolder: return middle;
    case Place::MiddleSong: return *middle.Child(static_cast<int>(middle.Children().size()) / 2);
    case Place::MiddleFolderLastSong: return *middle.Children().back();
    case Place::Last: break;
  }
  return *lib.order.back();
}

// The node next to `node` in lib.order (-1 before, +1 after), or none.
const LibraryNode* Neighbour(const Library& lib, const LibraryNode& node, int offset) {
  const auto it = std::find(lib.order.begin(), lib.order.end(), &node);
  const auto index = (it - lib.order.begin()) + offset;
  if (it == lib.order.end() || index < 0 || index >= NodeCount(lib)) return nullptr;
  return lib.order[static_cast<size_t>(index)];
}

template <bool kForward>
void BM_Step(benchmark::State& state, Place place) {
  const Library* lib = Lib(state);
  if (!lib) return;
  const LibraryNode& from = NodeAt(*lib, place);
  const LibraryNode* expected = Neighbour(*lib, from, kForward ? 1 : -1);
  bool ok = true;
  for (auto _ : state) {
    const LibraryNode* got = kForward ? varelkon::NextInTreeOrder(lib->tree, from)
                                      : varelkon::PreviousInTreeOrder(lib->tree, from);
    benchmark::DoNotOptimize(got);
    ok = ok && got == expected;
  }
  if (!ok) Fail(state, "the step went to the wrong node");
}

struct PlaceCase {
  const char* name;
  Place place;
};
constexpr PlaceCase kPlaces[] = {
    {"first", Place::First},
    {"middle_folder", Place::MiddleFolder},
    {"middle_song", Place::MiddleSong},
    {"middle_folder_last_song", Place::MiddleFolderLastSong},
    {"last", Place::Last},
};

// "Вперёд" from the first node to the end: every node once.
void BM_WalkWholeTree(benchmark::State& state) {
  const Library* lib = Lib(state);
  if (!lib) return;
  bool ok = true;
  for (auto _ : state) {
    const LibraryNode* node = lib->tree.TopLevel(0);
    const LibraryNode* last = node;
    int count = 1;
    while ((node = varelkon::NextInTreeOrder(lib->tree, *node))) {
      last = node;
      ++count;
    }
    ok = ok && count == NodeCount(*lib) && last == lib->last;
  }
  // Once more, untimed, node by node against the tree order.
  const LibraryNode* node = lib->tree.TopLevel(0);
  for (const LibraryNode* want : lib->order) {
    ok = ok && node == want;
    if (!node) break;
    node = varelkon::NextInTreeOrder(lib->tree, *node);
  }
  if (!ok || node) Fail(state, "the walk left the tree order");
  state.counters["nodes"] = NodeRate(*lib);
  state.counters["per_node"] = benchmark::Counter(
      NodeCount(*lib), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkWholeTree)->Unit(benchmark::kMillisecond);

// --- the history ----------------------------------------------------------------

// The songs that fill a history list: `count` songs spread over the tree.
std::vector<std::string> SongPaths(const Library& lib, int count) {
  std::vector<std::string> paths;
  const int step = std::max(1, g_size.folders / count);
  for (int i = 0; i < count; ++i) {
    const LibraryNode* folder = lib.tree.TopLevel((i * step) % g_size.folders);
    paths.push_back(varelkon::NodeLibraryPath(*folder->Child(i % g_size.songsPerFolder)));
  }
  return paths;
}

enum class Entry { FirstNode, LastNode, Missing };

// Choosing the oldest entry of a full list. A missing song's entry is
// removed by the choice and put back for the next iteration.
void BM_ResolveHistoryEntry(benchmark::State& state, Entry entry) {
  const Library* lib = Lib(state);
  if (!lib) return;
  const LibraryNode* expected = entry == Entry::FirstNode  ? lib->order.front()
                                : entry == Entry::LastNode ? lib->last
                                                           : nullptr;
  const std::string path =
      expected ? varelkon::NodeLibraryPath(*expected)
               : varelkon::NodeLibraryPath(*lib->tree.TopLevel(0)) + "\\" + Absent();
  HistoryList history;
  const std::vector<std::string> others = SongPaths(*lib, HistoryList::kSlots - 1);
  for (int n = 1; n < HistoryList::kSlots; ++n)
    history.SetSlot(n, others[static_cast<size_t>(n - 1)]);
  bool ok = true;
  for (auto _ : state) {
    history.SetSlot(HistoryList::kSlots, path);
    const LibraryNode* node =
        varelkon::ResolveHistoryEntry(history, lib->tree, HistoryList::kSlots);
    ok = ok && node == expected &&
         history.Slot(HistoryList::kSlots) == (expected ? path : std::string());
  }
  ok = ok && history.Slot(1) == others.front();
  if (!ok) Fail(state, "the entry resolved wrongly");
  if (entry != Entry::FirstNode) state.counters["nodes"] = NodeRate(*lib);
}
BENCHMARK_CAPTURE(BM_ResolveHistoryEntry, first_node, Entry::FirstNode)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResolveHistoryEntry, last_node, Entry::LastNode)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResolveHistoryEntry, missing, Entry::Missing)->Unit(benchmark::kMillisecond);

// A song shown with all 16 slots filled: new_song, one not in the list, so
// the oldest falls out; from_slot_16, the oldest, which moves to the top.
void BM_RecordShownSong(benchmark::State& state, int fromSlot) {
  const Library* lib = Lib(state);
  if (!lib) return;
  constexpr int kSlots = HistoryList::kSlots;
  // paths[0..15] fill the list, so slot n holds paths[16 - n]. The songs
  // shown take turns over paths[first..first + cycle): all 17 for new songs
  // (each one fell out 16 turns before), or the ones of slots fromSlot..1,
  // each standing in slot fromSlot when its turn comes. Only slot 16 keeps
  // the list full: the update shifts every slot down before it clears the
  // song's old place, so a song from slots 2 to 15 pushes slot 16 out.
  const std::vector<std::string> paths = SongPaths(*lib, kSlots + 1);
  const int first = fromSlot ? kSlots - fromSlot : 0;
  const int cycle = fromSlot ? fromSlot : kSlots + 1;
  int turn = fromSlot ? 0 : kSlots;
  HistoryList history;
  for (int i = 0; i < kSlots; ++i) history.RecordShownSong(paths[static_cast<size_t>(i)]);
  bool ok = true;
  for (auto _ : state) {
    ok = history.RecordShownSong(paths[static_cast<size_t>(first + turn)]) && ok;
    turn = (turn + 1) % cycle;
  }
  // Newest first: slot n holds the song shown n - 1 turns before the last;
  // the slots below the ones taking turns are as they were filled.
  for (int n = 1; n <= kSlots; ++n) {
    const int want = n <= cycle ? first + ((turn - n) % cycle + cycle) % cycle : kSlots - n;
    ok = ok && history.Slot(n) == paths[static_cast<size_t>(want)];
  }
  if (!ok) Fail(state, "the list is not the songs shown last");
}
BENCHMARK_CAPTURE(BM_RecordShownSong, new_song, 0)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_RecordShownSong, from_slot_16, 16)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  if (varelkon::bench::TakeFlag(argc, argv, "--tiny")) g_size = kTiny;
  varelkon::bench::KeepFreedMemory(argc, argv);
  for (const PlaceCase& c : kPlaces) {
    benchmark::RegisterBenchmark((std::string("BM_PreviousStep/") + c.name).c_str(), BM_Step<false>,
                                 c.place);
    benchmark::RegisterBenchmark((std::string("BM_NextStep/") + c.name).c_str(), BM_Step<true>,
                                 c.place);
  }
  return varelkon::bench::RunBenchmarks(argc, argv);
}

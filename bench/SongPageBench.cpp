// BuildSongPage on songs of 1 KB to 8 MB: the time must grow linearly.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <string_view>
#include <vector>

#include "song/SongPage.h"
#include "text/Cp1251.h"

namespace {

// A realistic song body: labels, chord lines, chords in brackets, tablature,
// comments and repeat marks, repeated up to the size wanted.
std::string SongBody(size_t size) {
  const std::string verse = *varelkon::Utf8ToCp1251(
      "Вступление:\t<Am> <Dm> <E7> <Am>\r\n"
      ">\t\tAm        Dm      E7     Am\r\n"
      "(1)\t\tСтепь да степь кругом, путь далёк лежит,\r\n"
      ">\t\tC         G7      C      A7\r\n"
      "\t\tВ той степи глухой замерзал ямщик. } 2 раза\r\n"
      "!\t\tмедленно, перебором [x02210]\r\n"
      "Соло:\t\t1) -0---0-----1-0-------\r\n"
      "\t\t2) ---1---1-----------3-\r\n"
      "\r\n"
      "-\r\n");
  std::string body;
  body.reserve(size + verse.size());
  while (body.size() < size) body += verse;
  return body;
}

void BM_BuildSongPage(benchmark::State& state) {
  const std::string body = SongBody(static_cast<size_t>(state.range(0)));
  const varelkon::ColorScheme colors;
  for (auto _ : state) {
    std::string page = varelkon::BuildSongPage("name", body, colors, 13, 3);
    benchmark::DoNotOptimize(page);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(body.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildSongPage)->RangeMultiplier(8)->Range(1 << 10, 8 << 20)->Complexity(benchmark::oN);

}  // namespace

// glibc hands big blocks back to the system on every free, so each iteration
// would pay for fresh pages; keeping them shows the renderer's own cost. Run
// with --keep_system_allocator to see the allocator's default behaviour.
int main(int argc, char** argv) {
  bool keepDefault = false;
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--keep_system_allocator") keepDefault = true;
  if (!keepDefault) {
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
  }
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i)
    if (std::string_view(argv[i]) != "--keep_system_allocator") args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

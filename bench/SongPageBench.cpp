// BuildSongPage on songs of 1 KB to 8 MB: the time must grow linearly. With
// --tiny (see BenchMain.h): songs of 1 KB and 8 KB only.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "BenchMain.h"
#include "song/SongPage.h"
#include "text/Cp1251.h"

namespace {

using varelkon::bench::Count;
using varelkon::bench::kAmPerVerse;
using varelkon::bench::SongBody;
using varelkon::bench::Verse;

void BM_BuildSongPage(benchmark::State& state) {
  const std::string body = SongBody(static_cast<size_t>(state.range(0)));
  const varelkon::ColorScheme colors;
  // The page must be whole, every Am of the body linked.
  const std::string sample = varelkon::BuildSongPage("name", body, colors, 13, 3);
  if (!sample.ends_with("</html>") ||
      Count(sample, "<a href=\"#Am\">Am</a>") != body.size() / Verse().size() * kAmPerVerse)
    varelkon::bench::FailKeepingFigures(state,
                                        "wrong page for " + std::to_string(body.size()) + " bytes");
  for (auto _ : state) {
    std::string page = varelkon::BuildSongPage("name", body, colors, 13, 3);
    benchmark::DoNotOptimize(page);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(body.size()));
  state.SetComplexityN(state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
  using varelkon::bench::TakeFlag;
  varelkon::bench::KeepFreedMemory(argc, argv);
  const bool tiny = TakeFlag(argc, argv, "--tiny");
  benchmark::RegisterBenchmark("BM_BuildSongPage", BM_BuildSongPage)
      ->RangeMultiplier(8)
      ->Range(1 << 10, tiny ? 8 << 10 : 8 << 20)
      ->Complexity(benchmark::oN);
  return varelkon::bench::RunBenchmarks(argc, argv);
}

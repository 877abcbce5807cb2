// Transposition of songs of 1 KB to 8 MB beside the building of their page:
// the shift must grow linearly and take at most twice the page's time. And
// the fingerings of a chord, as the chord window asks for them. With --tiny
// (see BenchMain.h): songs of 1 KB and 8 KB only.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <utility>

#include "BenchMain.h"
#include "chords/Fingering.h"
#include "chords/Transpose.h"
#include "song/SongPage.h"
#include "text/Cp1251.h"

namespace {

using varelkon::bench::Count;
using varelkon::bench::kAmPerVerse;
using varelkon::bench::SongBody;
using varelkon::bench::Verse;

void BM_TransposeText(benchmark::State& state) {
  const std::string body = SongBody(static_cast<size_t>(state.range(0)));
  const varelkon::ChordShift shift = varelkon::SongChordShift(body, 2);
  const std::string sample = varelkon::TransposeText(body, shift);
  const size_t verses = body.size() / Verse().size();
  if (Count(sample, "Hm") != verses * kAmPerVerse || Count(sample, "Am") != 0 ||
      Count(sample, "D/F#") != verses)
    varelkon::bench::FailKeepingFigures(
        state, "wrong shift for " + std::to_string(body.size()) + " bytes");
  for (auto _ : state) {
    std::string shifted = varelkon::TransposeText(body, shift);
    benchmark::DoNotOptimize(shifted);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(body.size()));
  state.SetComplexityN(state.range(0));
}

// The same bodies made into their page without a shift: the yardstick.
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

// Up to eight fingerings of chords the dictionary does not hold, one chord
// per item: what the chord window waits for.
void BM_GenerateFingerings(benchmark::State& state) {
  static constexpr const char* kChords[] = {"C#m7b5", "Gbmaj7", "B/D#",   "Am/G",  "E7#9",
                                            "C13",    "Hm11",   "F6/9",   "D/F#",  "A7+",
                                            "Gm6-5",  "Ebadd4", "Dmmaj7", "H7sus2"};
  for (const char* chord : kChords) {
    if (varelkon::GenerateFingerings(chord).empty()) {
      varelkon::bench::Fail(state, "a chord without fingerings");
      return;
    }
  }
  for (auto _ : state) {
    for (const char* chord : kChords) {
      auto variants = varelkon::GenerateFingerings(chord);
      benchmark::DoNotOptimize(variants);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::size(kChords)));
}

}  // namespace

int main(int argc, char** argv) {
  using varelkon::bench::TakeFlag;
  varelkon::bench::KeepFreedMemory(argc, argv);
  const bool tiny = TakeFlag(argc, argv, "--tiny");
  using Function = void (*)(benchmark::State&);
  const std::pair<const char*, Function> sized[] = {{"BM_TransposeText", BM_TransposeText},
                                                    {"BM_BuildSongPage", BM_BuildSongPage}};
  for (const auto& [name, function] : sized) {
    benchmark::RegisterBenchmark(name, function)
        ->RangeMultiplier(8)
        ->Range(1 << 10, tiny ? 8 << 10 : 8 << 20)
        ->Complexity(benchmark::oN);
  }
  benchmark::RegisterBenchmark("BM_GenerateFingerings", BM_GenerateFingerings);
  return varelkon::bench::RunBenchmarks(argc, argv);
}

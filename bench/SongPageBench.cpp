// BuildSongPage on songs of 1 KB to 8 MB: the time must grow linearly. With
// --tiny (see BenchMain.h): songs of 1 KB and 8 KB only.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "BenchMain.h"
#include "song/SongPage.h"
#include "text/Cp1251.h"

namespace {

// A realistic verse: labels, chord lines, chords in brackets, tablature,
// comments and repeat marks. It names the chord Am four times.
const std::string& Verse() {
  static const std::string verse = *varelkon::Utf8ToCp1251(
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
  return verse;
}
constexpr size_t kAmPerVerse = 4;

size_t Count(std::string_view text, std::string_view what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

// The verse repeated up to the size wanted.
std::string SongBody(size_t size) {
  const std::string& verse = Verse();
  std::string body;
  body.reserve(size + verse.size());
  while (body.size() < size) body += verse;
  return body;
}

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

// The editor's autoformat: AutoFormatText on pasted songs of 1 KB to 8 MB
// (the time must grow linearly) and MyFormat on one line of 100,000
// characters. With --tiny (see BenchMain.h): 1 KB and 8 KB songs, and a line
// of 1,000 characters.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "BenchMain.h"
#include "editor/Autoformat.h"

namespace {

// A verse as it comes when pasted from a web page: no label column, TABs and
// blanks in odd places, unspaced punctuation; with what it must format to.
constexpr std::string_view kPasted =
    "Вступление:\tAm  Dm\r\n"
    "   Am        Dm      E7     Am\r\n"
    "(1)\tСтепь да степь кругом ,путь далёк лежит,\r\n"
    "\tВ той степи глухой замерзал ямщик.\t} 2 раза\r\n"
    "  !\tмедленно,перебором\r\n"
    "Соло:\t\t1) -0---0-----1-0-------\r\n"
    "\r\n";
constexpr std::string_view kFormatted =
    "Вступление:\tAm  Dm\r\n"
    "\t\tAm        Dm      E7     Am\r\n"
    "(1)\tСтепь да степь кругом, путь далёк лежит,\r\n"
    "\t\tВ той степи глухой замерзал ямщик. } 2 раза\r\n"
    "!\tмедленно, перебором\r\n"
    "Соло:\t\t1) -0---0-----1-0-------\r\n"
    "\r\n";
constexpr std::string_view kHeader = "Народная - Степь да степь кругом\r\n";

void BM_AutoFormatText(benchmark::State& state) {
  const auto size = static_cast<size_t>(state.range(0));
  std::string text(kHeader), expected(kHeader);
  while (text.size() < size) {
    text += kPasted;
    expected += kFormatted;
  }
  if (varelkon::AutoFormatText(text) != expected)
    varelkon::bench::FailKeepingFigures(state,
                                        "wrong text for " + std::to_string(text.size()) + " bytes");
  for (auto _ : state) {
    std::string formatted = varelkon::AutoFormatText(text);
    benchmark::DoNotOptimize(formatted);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  state.SetComplexityN(static_cast<int64_t>(text.size()));
}

// A long line of lyrics with a blank before every comma and TABs between words.
void BM_MyFormatLongLine(benchmark::State& state) {
  const auto size = static_cast<size_t>(state.range(0));
  std::string line = "  ", expected = "\t\t";
  while (line.size() < size) {
    line += "ля ,ля\t";
    expected += "ля, ля ";
  }
  expected.pop_back();  // the trailing TAB was trimmed
  if (varelkon::MyFormat(line) != expected) {
    varelkon::bench::Fail(state, "wrong line");
    return;
  }
  for (auto _ : state) {
    std::string formatted = varelkon::MyFormat(line);
    benchmark::DoNotOptimize(formatted);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(line.size()));
}

}  // namespace

int main(int argc, char** argv) {
  using varelkon::bench::TakeFlag;
  varelkon::bench::KeepFreedMemory(argc, argv);
  const bool tiny = TakeFlag(argc, argv, "--tiny");
  benchmark::RegisterBenchmark("BM_AutoFormatText", BM_AutoFormatText)
      ->RangeMultiplier(8)
      ->Range(1 << 10, tiny ? 8 << 10 : 8 << 20)
      ->Complexity(benchmark::oN);
  benchmark::RegisterBenchmark("BM_MyFormatLongLine", BM_MyFormatLongLine)
      ->Arg(tiny ? 1000 : 100000);
  return varelkon::bench::RunBenchmarks(argc, argv);
}

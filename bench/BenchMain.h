// What the benchmarks share: their own command-line flags, a failure that
// makes the program exit non-zero, and the run itself.
//
//   --tiny  a small input that runs in moments; the test suite runs every
//           benchmark once this way so that a broken one fails there.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <string_view>

#include "text/Cp1251.h"

namespace varelkon::bench {

inline bool& AnyFailed() {
  static bool failed = false;
  return failed;
}

// Marks the benchmark as failed: what it measures gave a wrong result. Call
// it before the timing loop to skip the loop.
inline void Fail(benchmark::State& state, const char* why) {
  AnyFailed() = true;
  state.SkipWithError(why);
}

// The same for a benchmark with a complexity report: libbenchmark 1.7 crashes
// computing the complexity of runs skipped with an error, so the run keeps
// its figures and carries the failure as its label.
inline void FailKeepingFigures(benchmark::State& state, const std::string& why) {
  AnyFailed() = true;
  state.SetLabel("FAILED: " + why);
}

// Removes every `flag` from argv; true when there was one.
inline bool TakeFlag(int& argc, char** argv, std::string_view flag) {
  bool found = false;
  int kept = 0;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::string_view(argv[i]) == flag)
      found = true;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  return found;
}

// Runs the benchmarks the command line selects; non-zero when a flag is
// unknown, nothing ran or a benchmark failed.
inline int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const size_t ran = benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return ran > 0 && !AnyFailed() ? 0 : 1;
}

// glibc hands big blocks back to the system on every free, so each iteration
// would pay for fresh pages; keeping them shows the measured code's own cost.
// --keep_system_allocator leaves the allocator's default behaviour.
inline void KeepFreedMemory(int& argc, char** argv) {
  if (TakeFlag(argc, argv, "--keep_system_allocator")) return;
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

// Cyrillic and Latin names in no particular order, as a real library has.
inline std::string LibraryName(int n) {
  static const char* const kWords[] = {"Осень",  "дорога", "Звезда", "ямщик",   "Колокольчик",
                                       "утро",   "Вечер",  "степь",  "Romance", "ballad",
                                       "Ёлочка", "берёза", "Байкал", "zorka",   "Волга"};
  const unsigned h = static_cast<unsigned>(n) * 2654435761u;
  return std::string(kWords[h % 15]) + " " + kWords[(h >> 8) % 15] + " " + std::to_string(n);
}

// A verse as songs write it, in Windows-1251: chords in brackets, chord
// lines with their columns, lyrics, tablature, a comment with a fingering,
// repeat marks. It names the chord Am four times and nowhere else (shifted
// by 2 it becomes Hm), and C/E once.
inline const std::string& Verse() {
  static const std::string verse = *Utf8ToCp1251(
      "Вступление:\t<Am> <Dm> <E7> <Am>\r\n"
      ">\t\tAm        Dm      E7     Am\r\n"
      "(1)\t\tСтепь да степь кругом, путь далёк лежит,\r\n"
      ">\t\tC         G7      C/E    A7\r\n"
      "\t\tВ той степи глухой замерзал ямщик. } 2 раза\r\n"
      "!\t\tмедленно, перебором [x02210]\r\n"
      "Соло:\t\t1) -0---0-----1-0-------\r\n"
      "\t\t2) ---1---1-----------3-\r\n"
      "\r\n"
      "-\r\n");
  return verse;
}
inline constexpr size_t kAmPerVerse = 4;

// The verse repeated up to the size wanted: a song body.
inline std::string SongBody(size_t size) {
  std::string body;
  body.reserve(size + Verse().size());
  while (body.size() < size) body += Verse();
  return body;
}

inline size_t Count(std::string_view text, std::string_view what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

}  // namespace varelkon::bench

// accords_tool: writes the chord dictionary accords.txt and checks it.
//
//   accords_tool generate > accords.txt   the whole dictionary, CR LF line ends
//   accords_tool check FILE               checks every line of FILE
//   accords_tool show NAME...             the generated variants of some chords
//
// A line of accords.txt is a chord name, one TAB and six fields for the
// strings 1 (high e') to 6 (low E), separated by single blanks. A field is
// "x" (muted) or a fret 0..24 (0 = open). Lines with the same name are the
// variants 1, 2, 3 ... of that chord in file order; the chord window offers
// the first 8. Standard tuning E2 A2 D3 G3 H3 E4; H is the note called B in
// English, B is B-flat.
//
// The generator and the rules of `check` are the program's own
// (src/core/chords/Fingering.h): the dictionary holds 2 to 6 variants of
// each of the 17 roots with each of 20 qualities, every variant with the
// root in the bass. `show` takes any chord name the program reads, slash
// chords and qualities outside the dictionary too, and tells where each
// variant comes from.

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "chords/Fingering.h"

namespace {

// The dictionary's own limits, so that `show` lists what `generate` writes.
constexpr int kWanted = 4;
constexpr int kMost = 6;

int Usage() {
  std::cerr << "usage: accords_tool generate > accords.txt\n"
               "       accords_tool check FILE\n"
               "       accords_tool show NAME...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace varelkon;
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if (command == "generate" && argc == 2) {
    const std::string text = GenerateChordDictionaryText();
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    return std::cout.good() ? 0 : 1;
  }
  if (command == "check" && argc == 3) {
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
      std::cerr << "accords_tool: cannot open " << argv[2] << '\n';
      return 2;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string report;
    const bool passed = CheckChordDictionaryText(bytes, report);
    std::cout << report;
    return passed ? 0 : 1;
  }
  if (command == "show" && argc >= 3) {
    static constexpr std::string_view kFrom[] = {"open shape", "barre form", "other shape",
                                                 "search"};
    for (int i = 2; i < argc; ++i) {
      if (!ParseChordName(argv[i])) {
        std::cout << argv[i] << ": not a chord name\n";
        continue;
      }
      const auto variants = GenerateFingeringVariants(argv[i], kWanted, kMost);
      if (variants.empty()) std::cout << argv[i] << ": no fingering found\n";
      for (const FingeringVariant& v : variants) {
        std::cout << argv[i] << '\t' << FingeringText(v.frets) << "\t("
                  << kFrom[static_cast<int>(v.source)];
        if (v.source == FingeringSource::kSearch) std::cout << ", score " << v.score;
        std::cout << ")\n";
      }
    }
    return 0;
  }
  return Usage();
}

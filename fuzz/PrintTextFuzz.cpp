// The text that goes onto paper: a song file read as the viewer reads it,
// a page of it or all, chords hidden or not, laid out for a monospaced font.
// The input is the song file; its last bytes choose the options.
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzCheck.h"
#include "output/PrintText.h"
#include "song/SongFile.h"
#include "song/ViewOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varelkon;
  using namespace varelkon::fuzz;
  FuzzedDataProvider in(data, size);
  PrintOptions options;
  options.pageMode = in.ConsumeBool();
  options.hideChords = in.ConsumeBool();
  options.page = in.ConsumeIntegralInRange(-1, 12);
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  const SongText song = ReadSongForView(bytes);
  const std::string songText = song.header + "\r\n" + song.body;

  // Every line printed ends with CR LF and shows no mark; a page break
  // prints as an empty line.
  const std::string printed = PreparePrintText(songText, options);
  CHECK(OnlyCrLfLineEnds(printed));
  CHECK(printed.empty() || printed.ends_with("\r\n"));
  CHECK(printed.find_first_of("<>[]") == std::string::npos);
  const std::vector<std::string> lines = PrintLines(printed);
  CHECK(lines.size() == Count(printed, "\r\n"));
  for (const std::string& line : lines) CHECK(!line.starts_with('-'));

  // The header never prints; every line of the chosen body prints once.
  std::string body = song.body;
  if (options.pageMode) body = SelectPage(body, options.page);
  if (options.hideChords) body = RemoveAccords(body);
  const std::vector<std::string_view> source = CrLfLines(body);
  CHECK(lines.size() == source.size());

  // Only the marks, a comment's "!", the label column's TABs and blanks go
  // or come, and the label column is 16 characters wide; a page break's rest
  // goes with it.
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view from = source[i];
    if (from.starts_with('!')) from.remove_prefix(1);
    const std::string marksGone = Without(from, "<>[]");
    if (marksGone.starts_with('-')) {
      CHECK(lines[i].empty());
      continue;
    }
    CHECK(Without(lines[i], " \t") == Without(marksGone, " \t"));
    const size_t tab = marksGone.find('\t');
    if (tab == std::string::npos) {
      CHECK(lines[i] == marksGone);
      continue;
    }
    const std::string_view label = std::string_view(marksGone).substr(0, tab);
    CHECK(lines[i].starts_with(label));
    if (label.size() < 16)
      CHECK(lines[i].substr(label.size(), 16 - label.size()) == std::string(16 - label.size(), ' '));
  }
  return 0;
}

// Page division and hidden chords on a song body. The input's last bytes
// choose a page; the rest is the body, taken both as it comes (any bytes) and
// as the viewer hands it over (every line ended by CR LF).
#include <fuzzer/FuzzedDataProvider.h>

#include <limits>

#include "FuzzCheck.h"
#include "song/SongFile.h"
#include "song/ViewOptions.h"

namespace varelkon::fuzz {
namespace {

// A page-break line: any line after the first that begins with "-".
bool IsBreak(const std::vector<std::string_view>& lines, size_t i) {
  return i > 0 && lines[i].starts_with('-');
}

// What holds for any text.
void CheckAnyBody(std::string_view body, int page) {
  const std::vector<std::string_view> lines = CrLfLines(body);
  size_t breaks = 0;
  for (size_t i = 0; i < lines.size(); ++i) breaks += IsBreak(lines, i) ? 1 : 0;
  const int pages = CountPages(body);
  CHECK(pages >= 1 && static_cast<size_t>(pages) == breaks + 1);

  const std::string selected = SelectPage(body, page);
  CHECK(body.find(selected) != std::string_view::npos);
  CHECK(!selected.starts_with("\r\n"));
  CHECK(!selected.ends_with("\r\n\r\n"));
  CHECK(CountPages(selected) == 1);
  // Out of range: the first or the last page.
  if (page <= 1) CHECK(selected == SelectPage(body, 1));
  if (page >= pages) CHECK(selected == SelectPage(body, pages));

  for (const std::string_view line : lines) {
    const std::string stripped = StripLine(line);
    CHECK(IsSubsequence(stripped, line));
    CHECK(stripped.find_first_of("<[") == std::string::npos);
  }
}

// What holds for a body of whole lines.
void CheckLineBody(std::string_view body) {
  const std::vector<std::string_view> lines = CrLfLines(body);
  const int pages = CountPages(body);

  // The pages together hold every line that is not a page break, each once
  // and in order; only empty lines at a page's top and bottom go.
  if (pages <= 64) {
    std::vector<std::string_view> expected;
    for (size_t i = 0; i < lines.size(); ++i)
      if (!lines[i].empty() && !IsBreak(lines, i)) expected.push_back(lines[i]);
    std::vector<std::string> shown;
    for (int p = 1; p <= pages; ++p) {
      const std::string selected = SelectPage(body, p);
      CHECK(selected.empty() || selected.ends_with("\r\n"));
      // A page begins with a rule only where the whole body does.
      if (p > 1) CHECK(!selected.starts_with('-'));
      for (const std::string_view line : CrLfLines(selected))
        if (!line.empty()) shown.emplace_back(line);
    }
    CHECK(shown.size() == expected.size());
    for (size_t i = 0; i < shown.size(); ++i) CHECK(shown[i] == expected[i]);
  }

  // Hidden chords: whole lines out, no chord or fragment left, and every
  // empty line kept.
  const std::string hidden = RemoveAccords(body);
  CHECK(hidden.empty() || hidden.ends_with("\r\n"));
  CHECK(hidden.find_first_of("<[") == std::string::npos);
  const std::vector<std::string_view> kept = CrLfLines(hidden);
  CHECK(kept.size() <= lines.size());
  size_t emptyBefore = 0, emptyAfter = 0;
  for (const std::string_view line : lines) emptyBefore += line.empty() ? 1 : 0;
  for (const std::string_view line : kept) emptyAfter += line.empty() ? 1 : 0;
  CHECK(emptyAfter == emptyBefore);
  for (const std::string_view line : kept)
    CHECK(line.empty() || line.find_first_not_of(" \t") != std::string_view::npos);
}

}  // namespace
}  // namespace varelkon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varelkon;
  using namespace varelkon::fuzz;
  FuzzedDataProvider in(data, size);
  const auto kind = in.ConsumeIntegral<uint8_t>();
  // Mostly pages near the text's own, sometimes any number at all.
  const int page = kind < 32 ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange(-1, 40);
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  CheckAnyBody(bytes, page);
  // The viewer's body: the input after an empty header line.
  const std::string body = ReadSongForView("\n" + bytes).body;
  CheckAnyBody(body, page);
  CheckLineBody(body);
  return 0;
}

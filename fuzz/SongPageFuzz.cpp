// The viewer's way from a song file to out.html: the file read as the viewer
// reads it, a page of it chosen and its chords hidden or not, and the page
// built, with the view options taken from the input (SongViewPart takes the
// same steps). The input is the song file; its last bytes choose the options.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <fstream>

#include "FuzzCheck.h"
#include "app/MainWindowTexts.h"
#include "song/SongFile.h"
#include "song/SongPage.h"
#include "song/ViewOptions.h"
#include "text/Cp1251.h"

namespace varelkon::fuzz {
namespace {

constexpr std::string_view kTail =
    "</font></pre></p>\r\n</td></tr>\r\n</table>\r\n</body>\r\n</html>";
// Lines of the head before the body: 46 whole ones and the opening of the 47th.
constexpr size_t kHeadLineEnds = 46;

// The colours config.ini holds: the colour dialog's names, or "#" and six hex
// digits written by hand. All lower case: as LinkChords is defined, a capital
// A to H in another role's colour is taken for a chord when a chord stretch
// is left open over that role's font tag.
std::string TakeColour(FuzzedDataProvider& in) {
  static constexpr std::string_view kNames[] = {
      "black", "maroon", "green", "olive", "navy", "purple", "teal",  "silver",
      "gray",  "red",    "lime",  "yellow", "blue", "fuchsia", "aqua", "white"};
  const auto pick = in.ConsumeIntegral<uint8_t>();
  if (pick < 224) return std::string(kNames[pick % std::size(kNames)]);
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%06x", in.ConsumeIntegral<uint32_t>() & 0xFFFFFFu);
  return hex;
}

bool IsChordStart(char c) { return c >= 'A' && c <= 'H'; }
bool IsChordChar(char c) {
  return (c >= 'a' && c <= 'z') || IsChordStart(c) || (c >= '0' && c <= '9') || c == '_' ||
         c == '#' || c == '/' || c == '-' || c == '+';
}

// The song as the viewer holds it: a header without line ends, and body
// lines each ended by CR LF; nothing of the file but its line ends is lost.
void CheckSongText(std::string_view bytes, const SongText& song) {
  CHECK(song.header.find_first_of("\r\n") == std::string::npos);
  CHECK(OnlyCrLfLineEnds(song.body));
  CHECK(song.body.empty() || song.body.ends_with("\r\n"));

  const auto converted = Utf8SongToCp1251(bytes);
  const std::string_view text = converted ? std::string_view(*converted) : bytes;
  CHECK(Without(song.header + song.body, "\r\n") == Without(text, "\r\n"));
  const size_t lines = Count(text, "\n") + (!text.empty() && text.back() != '\n' ? 1 : 0);
  CHECK(Count(song.body, "\r\n") == (lines > 0 ? lines - 1 : 0));
}

// ReadSongHeader reads only the head of a file: it must agree with the whole
// reading. Files over its first 64 KB block come from a repeated input.
void CheckHeaderFromFile(std::string_view bytes, bool large, const SongText& song) {
  std::string file(bytes);
  while (large && !bytes.empty() && file.size() <= (1u << 16) + 16) file += bytes;
  const auto path = ScratchFolder() / "song.txt";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    CHECK(out.good());
  }
  std::string header;
  CHECK(ReadSongHeader(path, header).ok);
  CHECK(header == (large ? ReadSongForView(file).header : song.header));
}

// Between the head and the tail stand only the body's text and the page's
// own tags: fonts of the scheme's colours, rules, and chord links. Nothing a
// song holds reaches the page as markup.
void CheckBodyMarkup(std::string_view middle, const ColorScheme& colors) {
  const std::string_view kFont = "<font color=\"";
  const std::string_view kLink = "<a href=\"#";
  size_t i = 0;
  while (i < middle.size()) {
    CHECK(middle[i] != '>');
    if (middle[i] != '<') {
      ++i;
      continue;
    }
    const std::string_view rest = middle.substr(i);
    if (rest.starts_with("</font>")) {
      i += 7;
    } else if (rest.starts_with("<hr>")) {
      i += 4;
    } else if (rest.starts_with(kFont)) {
      const size_t end = rest.find("\">");
      CHECK(end != std::string_view::npos);
      const std::string_view colour = rest.substr(kFont.size(), end - kFont.size());
      CHECK(colour == colors.text || colour == colors.comments || colour == colors.accords ||
            colour == colors.tabs || colour == colors.loops);
      i += end + 2;
    } else if (rest.starts_with(kLink)) {
      const size_t end = rest.find("\">");
      CHECK(end != std::string_view::npos);
      const std::string_view name = rest.substr(kLink.size(), end - kLink.size());
      CHECK(!name.empty() && IsChordStart(name.front()));
      for (const char c : name) CHECK(IsChordChar(c));
      const std::string closing = std::string(name) + "</a>";
      CHECK(rest.substr(end + 2).starts_with(closing));
      i += end + 2 + closing.size();
    } else {
      CHECK(!"a tag the page does not make");
    }
  }
}

void CheckPage(const std::string& page, const std::string& name, std::string_view body,
               const ColorScheme& colors, int fontSize, int scrollSpeed) {
  // The head is the page of an empty body without its tail.
  const std::string empty = BuildSongPage(name, "", colors, fontSize, scrollSpeed);
  CHECK(empty.ends_with(kTail));
  const std::string_view head = std::string_view(empty).substr(0, empty.size() - kTail.size());
  CHECK(page.starts_with(head));
  CHECK(page.ends_with(kTail));
  CHECK(page.size() >= head.size() + kTail.size());
  CHECK(Count(head, "\r\n") == kHeadLineEnds);
  CHECK(head.ends_with("font-size:" + std::to_string(fontSize) + "\"><font color=\"" +
                       colors.text + "\">"));

  // The caption of the next start comes from the fourth line.
  const std::string escaped = EscapeTitle(name);
  CHECK(escaped.find_first_of("<>") == std::string::npos);
  CHECK(UnescapeTitle(escaped) == name);
  CHECK(page.find("\r\n<title>" + escaped + "</title>\r\n") != std::string::npos);
  CHECK(SongNameFromPage(page) == name);

  const std::string_view kInterval = "\r\ntimerScroll=setInterval(\"movePage()\",";
  const size_t at = head.find(kInterval);
  CHECK(at != std::string_view::npos);
  const int interval = std::atoi(head.substr(at + kInterval.size()).data());
  CHECK(interval == ScrollInterval(scrollSpeed));
  CHECK(interval >= 50 && interval <= 250 && interval % 50 == 0);

  // One line of the page per body line; a rule for every page-break line.
  const std::string_view middle =
      std::string_view(page).substr(head.size(), page.size() - head.size() - kTail.size());
  CHECK(Count(middle, "\r\n") == Count(body, "\r\n"));
  size_t rules = 0;
  for (const std::string_view line : CrLfLines(body)) rules += line.starts_with('-') ? 1 : 0;
  CHECK(Count(middle, "<hr>") == rules);
  CheckBodyMarkup(middle, colors);
}

}  // namespace
}  // namespace varelkon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varelkon;
  using namespace varelkon::fuzz;
  FuzzedDataProvider in(data, size);
  const auto flags = in.ConsumeIntegral<uint8_t>();
  const bool pages = flags & 1, hideAccords = flags & 2;
  // Files are slow to make: one input in eight is read from a file too, and
  // one in 256 from a file over 64 KB.
  const bool fromFile = (flags & 0x70) == 0x70, largeFile = flags == 0xFF;
  const int fontSize = flags & 4 ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange(11, 16);
  const int scrollSpeed = flags & 8 ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange(1, 5);
  const int pageChoice = in.ConsumeIntegral<int>();
  ColorScheme colors;
  colors.text = TakeColour(in);
  colors.comments = TakeColour(in);
  colors.accords = TakeColour(in);
  colors.tabs = TakeColour(in);
  colors.loops = TakeColour(in);
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  SongText song = ReadSongForView(bytes);
  CheckSongText(bytes, song);
  if (fromFile) CheckHeaderFromFile(bytes, largeFile, song);

  // Escaping works on any bytes, not only a song's title.
  CHECK(UnescapeTitle(EscapeTitle(bytes)) == bytes);

  std::string body = song.body;
  if (pages) body = SelectPage(body, pageChoice);
  if (hideAccords) body = RemoveAccords(body);
  // The page's name is the song's display name; the title part stands in.
  const std::string name(TitlePart(song.header));
  const std::string page = BuildSongPage(name, body, colors, fontSize, scrollSpeed);
  CheckPage(page, name, body, colors, fontSize, scrollSpeed);
  return 0;
}

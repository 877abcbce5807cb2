/*
 * Turns a song file into print text. The header line is dropped, the page, chord-hiding and
 * transposition options apply to the body, and then each line loses its markup and has its label
 * padded out to a fixed column. PrintLines splits such text back into its lines.
 */
#include "output/PrintText.h"

#include "chords/Transpose.h"
#include "song/SongPage.h"
#include "song/ViewOptions.h"

namespace varelkon {
namespace {

// The label column of a printed line is this wide.
constexpr size_t kLabelWidth = 16;

std::string PrintLine(std::string_view source) {
  if (!source.empty() && source.front() == '!') source.remove_prefix(1);
  std::string line;
  line.reserve(source.size() + kLabelWidth);
  for (const char c : source)
    if (c != '<' && c != '>' && c != '[' && c != ']') line += c;

  // A line's first TAB ends its label: "Chorus:" (7 bytes) gets 9 blanks to reach 16. A label of
  // 16 bytes or more is not cut, and a second TAB right after the first is dropped too.
  if (const size_t tab = line.find('\t'); tab != std::string::npos) {
    std::string head = line.substr(0, tab);
    std::string_view tail = std::string_view(line).substr(tab + 1);  // the TAB itself goes
    if (!tail.empty() && tail.front() == '\t') tail.remove_prefix(1);  // and one more
    if (head.size() < kLabelWidth) head.append(kLabelWidth - head.size(), ' ');
    head += tail;
    line = std::move(head);
  }
  if (!line.empty() && line.front() == '-') line.clear();  // a page break prints as an empty line
  return line;
}

}  // namespace

std::string PreparePrintText(std::string_view songText, const PrintOptions& options) {
  std::string body(SplitFirstLine(songText).rest);
  // The shift is taken from the whole body before a page is selected, so the chords are spelled by
  // the key of the whole song.
  const ChordShift shift = SongChordShift(body, options.semitones);
  if (options.pageMode) body = SelectPage(body, options.page);
  if (options.hideChords) body = RemoveAccords(body);
  if (!shift.None()) body = TransposeText(body, shift);

  std::string out;
  out.reserve(body.size() + body.size() / 4);
  std::string_view rest = body;
  while (!rest.empty()) {
    const FirstLine split = SplitFirstLine(rest);
    out += PrintLine(split.line);
    out += "\r\n";
    rest = split.rest;
  }
  return out;
}

std::vector<std::string> PrintLines(std::string_view printText) {
  std::vector<std::string> lines;
  while (!printText.empty()) {
    const FirstLine split = SplitFirstLine(printText);
    lines.emplace_back(split.line);
    printText = split.rest;
  }
  return lines;
}

}  // namespace varelkon

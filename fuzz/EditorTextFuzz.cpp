// The song editor's text rules: a file loaded into the editor, the whole-text
// autoformat, and the markup commands of the "Вставка" and "Сервис" menus on
// its lines. The input is the file; its last bytes choose the grid size.
//
// Autoformat is not meant to be idempotent: a line labelled only by a ":\t"
// behind its first TAB loses that label on the first run and changes once
// more (see AutoformatTest). What holds: the second run is the last one to
// change anything, the lines stay the same lines, and only blanks, TABs and
// control characters move.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "FuzzCheck.h"
#include "editor/Autoformat.h"
#include "editor/EditorText.h"
#include "editor/Markup.h"

namespace varelkon::fuzz {
namespace {

// The lines AutoFormatText sees: a last "\r\n" makes no extra line, and the
// empty text is one empty line.
std::vector<std::string_view> FormatterLines(std::string_view text) {
  if (text.ends_with("\r\n")) text.remove_suffix(2);
  std::vector<std::string_view> lines;
  for (size_t pos = 0;;) {
    const size_t end = text.find("\r\n", pos);
    lines.push_back(text.substr(pos, end - pos));
    if (end == std::string_view::npos) break;
    pos = end + 2;
  }
  return lines;
}

// After the label column of a formatted line: no TAB, no blank before a mark.
void CheckFormattedLine(std::string_view line) {
  const std::string_view rest = SplitLabelColumn(line).rest;
  CHECK(rest.find('\t') == std::string_view::npos);
  for (const std::string_view blankMark : {" .", " ,", " ;", " :", " ?", " !"})
    CHECK(rest.find(blankMark) == std::string_view::npos);
}

void CheckAutoformat(std::string_view text) {
  const std::string once = AutoFormatText(text);
  CHECK(once.ends_with("\r\n"));
  const std::vector<std::string_view> before = FormatterLines(text), after = FormatterLines(once);
  CHECK(after.size() == before.size());
  CHECK(after[0] == before[0]);  // the header stays as it is
  for (size_t i = 1; i < after.size(); ++i) {
    CHECK(Printable(after[i]) == Printable(before[i]));
    CheckFormattedLine(after[i]);
  }
  const std::string twice = AutoFormatText(once);
  CHECK(AutoFormatText(twice) == twice);
  // Settled, a line that holds anything starts with a label or "\t\t".
  const std::vector<std::string_view> settled = FormatterLines(twice);
  for (size_t i = 1; i < settled.size(); ++i)
    if (!settled[i].empty()) CHECK(IsLabelledLine(settled[i]) || settled[i].starts_with("\t\t"));
}

void CheckLineCommands(std::string_view line, int blocks) {
  const std::string_view rest = SplitLabelColumn(line).rest;

  const std::string formatted = MyFormat(line);
  CHECK(Printable(formatted) == Printable(line));
  CHECK(MyFormat(MyFormat(formatted)) == MyFormat(formatted));
  const std::string spaced = FixPunctuationSpacing(line);
  CHECK(FixPunctuationSpacing(spaced) == spaced);
  CHECK(Without(spaced, " ") == Without(line, " "));

  // Labels replace the label column and keep what follows it.
  const std::string erased = EraseComments(line);
  CHECK(erased.starts_with("\t\t") && SplitLabelColumn(erased).rest == rest);
  for (const std::string& caption : VerseCaptions()) {
    const std::string labelled = MyInsert(line, caption + "\t\t");
    CHECK(IsLabelledLine(labelled));
    CHECK(SplitLabelColumn(labelled).rest == rest);
  }

  const std::string chordLine = MakeChordLine(line);
  CHECK(chordLine.starts_with('>') && chordLine.ends_with(line));
  if (line.empty() || line.front() != '>') CHECK(IsLabelledLine(chordLine));
  const std::string comment = MakeCommentLine(line);
  CHECK(comment.starts_with('!'));
  CHECK(comment.ends_with(line.find('\t') == std::string_view::npos ? line : rest));

  const std::string bracketed = AccordsInBrackets(line);
  const std::string base = line.find('\t') == std::string_view::npos ? MyFormat(line)
                                                                     : std::string(line);
  if (base.find('\t') == std::string::npos) {
    CHECK(bracketed == base);  // nothing to put brackets around
  } else {
    CHECK(bracketed.ends_with('>'));
    CHECK(DeleteAccordMarks(bracketed) == DeleteAccordMarks(base));
    CHECK(Count(bracketed, "<") == Count(base, "<") + 1);
  }

  for (const std::string& caption : RepeatCaptions()) {
    const std::string repeated = AppendRepeatCount(line, caption);
    CHECK(repeated.starts_with(std::string(line) + " ") && repeated.ends_with(caption.substr(1)));
  }

  const std::vector<std::string> grid = ChordGridTemplate(blocks);
  CHECK(grid.size() == 7 && grid[6].empty() && IsLabelledLine(grid[0]));
  const size_t n = static_cast<size_t>(std::clamp(blocks, 1, 5));
  for (size_t i = 1; i <= 5; ++i) {
    CHECK(grid[i] == grid[1] && grid[i].starts_with("\t\t"));
    CHECK(Count(grid[i], "|---+---+---") == n);
  }
}

}  // namespace
}  // namespace varelkon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varelkon;
  using namespace varelkon::fuzz;
  FuzzedDataProvider in(data, size);
  const int blocks = in.ConsumeIntegral<int>();
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  // The file as the editor holds it, then formatted.
  const std::string text = LoadEditorText(bytes);
  CHECK(OnlyCrLfLineEnds(text));
  CHECK(Without(text, "\r\n") == Without(bytes, "\r\n"));
  CHECK(LoadEditorText(text) == text);
  CheckAutoformat(text);
  CheckAutoformat(bytes);  // any bytes, bare CRs and LFs inside lines included

  size_t checked = 0;
  for (const std::string_view line : FormatterLines(text))
    if (checked++ < 16) CheckLineCommands(line, blocks);
  return 0;
}

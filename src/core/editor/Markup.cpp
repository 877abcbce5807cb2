/*
 * Implements the editor's markup commands as pure string edits, built on SplitLabelColumn and
 * MyFormat. Label changes go through MyInsert, the chord and comment marks are prefix rules, and
 * the menu caption lists and chord-grid template are built here too.
 */
#include "editor/Markup.h"

#include <algorithm>

#include "editor/Autoformat.h"

namespace varelkon {
namespace {

std::string WithoutFirstAmpersand(std::string_view caption) {
  std::string out(caption);
  // Only the first "&" goes: "(1&0)" becomes "(10)".
  if (const size_t amp = out.find('&'); amp != std::string::npos) out.erase(amp, 1);
  return out;
}

std::string Blocks(int count, std::string_view block) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    // Blocks(2, "x") gives "x   x"; a count of zero or less gives an empty string.
    if (i > 0) out += "   ";
    out += block;
  }
  return out;
}

}  // namespace

std::string MyInsert(std::string_view line, std::string_view label) {
  std::string out = WithoutFirstAmpersand(label);
  // For example, MyInsert("1)\t\tслова", "(&2)\t\t") gives "(2)\t\tслова".
  out.append(SplitLabelColumn(line).rest);
  return out;
}

std::string AccordsInBrackets(std::string_view line) {
  std::string out(line);
  if (out.empty()) return out;
  // MyFormat puts "\t\t" before any non-empty text, so afterwards a TAB exists unless the line was
  // blank.
  if (out.find('\t') == std::string::npos) out = MyFormat(out);
  const size_t lastTab = out.rfind('\t');
  if (lastTab == std::string::npos) return out;  // it was blank and is empty now
  // Placing "<" after the last TAB keeps the label column outside the brackets: "\t\tAm C" gives
  // "\t\t<Am C>".
  out.insert(lastTab + 1, 1, '<');
  out.push_back('>');
  return out;
}

std::string MakeChordLine(std::string_view line) {
  if (line.empty()) return ">\t\t";
  std::string out;
  // For example, "Am" gives ">\t\tAm", "\tAm" gives ">\tAm", and ">\tAm" is unchanged.
  if (line.front() != '>' && line.front() != '\t')
    out = ">\t\t";
  else if (line.front() != '>')
    out = ">";
  out.append(line);
  return out;
}

std::string MakeCommentLine(std::string_view line) {
  std::string_view text = line;
  // The rest after a split never starts with a TAB, so it gets "!\t\t" unless it starts with "!".
  if (text.find('\t') != std::string_view::npos) text = SplitLabelColumn(text).rest;
  if (text.empty()) return "!\t\t";
  std::string out;
  if (text.front() != '!' && text.front() != '\t')
    out = "!\t\t";
  else if (text.front() != '!')
    out = "!";
  out.append(text);
  return out;
}

std::string DeleteAccordMarks(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line)
    if (c != '<' && c != '>') out.push_back(c);
  return out;
}

std::string EraseComments(std::string_view line) { return MyInsert(line, "\t\t"); }

std::string AppendRepeatCount(std::string_view line, std::string_view caption) {
  if (caption.starts_with('&')) caption.remove_prefix(1);
  std::string out(line);
  out += ' ';
  out.append(caption);
  return out;
}

std::string InsertedComment(std::string_view caption) {
  std::string out = "!\t\t";
  out.append(caption);
  return out;
}

std::vector<std::string> ChordGridTemplate(int blocks) {
  // A request for 0 blocks gives 1, and one for 9 gives 5.
  const int n = std::clamp(blocks, 1, 5);
  std::vector<std::string> lines;
  lines.push_back("Аккорды:\t" + Blocks(n, " 1          "));
  const std::string grid = "\t\t" + Blocks(n, "|---+---+---");
  for (int i = 0; i < 5; ++i) lines.push_back(grid);
  lines.emplace_back();
  return lines;
}

std::vector<std::string> VerseCaptions() {
  std::vector<std::string> captions;
  for (int i = 1; i <= 9; ++i) captions.push_back("(&" + std::to_string(i) + ")");
  captions.push_back("(1&0)");
  // Captions 11 to 16 carry no "&", so MyInsert keeps them as they stand.
  for (int i = 11; i <= 16; ++i) captions.push_back("(" + std::to_string(i) + ")");
  return captions;
}

std::vector<std::string> RepeatCaptions() {
  return {"&2 раза", "&3 раза", "&4 раза", "&5 раз", "&6 раз", "&7 раз", "&8 раз", "&много раз"};
}

}  // namespace varelkon

/*
 * Formats song lines. MyFormat trims a line, keeps the label column when IsLabelledLine recognises
 * one, respaces the punctuation of the rest and puts two TABs before unlabelled text.
 * AutoFormatText splits the text at CR LF, sends every line after the first through MyFormat and
 * joins the lines again. The helpers return views into their input, so only the returned strings
 * own memory.
 */
#include "editor/Autoformat.h"

namespace varelkon {
namespace {

// Blank, TAB and the control characters: what trimming removes.
bool IsBlankLike(char c) { return static_cast<unsigned char>(c) <= 32; }

bool IsMark(char c) { return c == '.' || c == ',' || c == ';' || c == ':' || c == '?' || c == '!'; }

std::string_view TrimStart(std::string_view s) {
  size_t start = 0;
  while (start < s.size() && IsBlankLike(s[start])) ++start;
  return s.substr(start);
}

std::string_view Trim(std::string_view s) {
  s = TrimStart(s);
  size_t end = s.size();
  while (end > 0 && IsBlankLike(s[end - 1])) --end;
  return s.substr(0, end);
}

}  // namespace

LabelColumn SplitLabelColumn(std::string_view line) {
  const size_t tab = line.find('\t');
  // An empty view taken from `line` keeps `label` pointing into the line, as the header promises.
  if (tab == std::string_view::npos) return {line.substr(0, 0), line};
  size_t end = tab;
  while (end < line.size() && line[end] == '\t') ++end;
  return {line.substr(0, end), line.substr(end)};
}

bool IsLabelledLine(std::string_view line) {
  const std::string_view s = TrimStart(line);
  // ")\t" and ":\t" count anywhere in the line, not only in a leading label.
  return s.starts_with("!\t") || s.starts_with(">\t") || s.find(")\t") != std::string_view::npos ||
         s.find(":\t") != std::string_view::npos;
}

std::string FixPunctuationSpacing(std::string_view text) {
  // Removing the blanks first and inserting after gives the same text as
  // applying both rules until nothing changes: neither step undoes the other.
  std::string packed;
  packed.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] != ' ') {
      packed.push_back(text[i++]);
      continue;
    }
    size_t end = i;
    while (end < text.size() && text[end] == ' ') ++end;
    // Blanks at the text's end or before a non-mark stay. For example, "a ,b" packs to "a,b", and
    // the second pass makes it "a, b".
    if (end == text.size() || !IsMark(text[end])) packed.append(text.substr(i, end - i));
    i = end;
  }
  std::string out;
  // The extra eighth is only a capacity hint for the inserted blanks.
  out.reserve(packed.size() + packed.size() / 8);
  for (size_t i = 0; i < packed.size(); ++i) {
    const char c = packed[i];
    out.push_back(c);
    // A mark at the very end gets nothing after it, so a line-final "!" stays bare.
    if (!IsMark(c) || i + 1 == packed.size()) continue;
    const char next = packed[i + 1];
    if (next != ' ' && next != '"' && next != '\'' && !IsMark(next)) out.push_back(' ');
  }
  return out;
}

std::string MyFormat(std::string_view line) {
  const std::string_view s = TrimStart(line);
  const bool labelled = IsLabelledLine(s);
  std::string_view label;
  std::string_view rest = s;
  if (labelled) {
    const LabelColumn split = SplitLabelColumn(s);
    label = split.label;
    rest = split.rest;
  }
  // After trimming, inner TABs become blanks, so only the label column still holds TABs.
  std::string content(Trim(rest));
  for (char& c : content)
    if (c == '\t') c = ' ';
  std::string out;
  // With no content, a labelled line returns only its label and an unlabelled one becomes empty,
  // without "\t\t".
  if (!content.empty()) {
    content = FixPunctuationSpacing(content);
    out.reserve(label.size() + content.size() + 2);
    if (!labelled) out = "\t\t";
  }
  out.append(label);
  out += content;
  return out;
}

std::string AutoFormatText(std::string_view text) {
  constexpr std::string_view kLineEnd = "\r\n";
  // Only one final CR LF is dropped: "a\r\n\r\n" becomes lines "a" and "" and returns "a\r\n\r\n".
  // An empty text is one empty line, "\r\n".
  if (text.ends_with(kLineEnd)) text.remove_suffix(kLineEnd.size());
  std::string out;
  out.reserve(text.size() + text.size() / 8 + kLineEnd.size());
  bool header = true;
  size_t pos = 0;
  while (true) {
    size_t end = text.find(kLineEnd, pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    if (header)
      out.append(line);
    else
      out += MyFormat(line);
    out.append(kLineEnd);
    header = false;
    // The last segment is the one that reaches the text's end, whether it is empty or not.
    if (end == text.size()) break;
    pos = end + kLineEnd.size();
  }
  return out;
}

}  // namespace varelkon

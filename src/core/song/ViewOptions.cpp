#include "song/ViewOptions.h"

#include "song/SongPage.h"

namespace varelkon {
namespace {

constexpr std::string_view kBreak = "\r\n-";
constexpr std::string_view kCrLf = "\r\n";

// Deletes from each opening mark up to and including the first closing mark
// after it (or to the end); one left-to-right pass gives the same result as
// deleting the first such stretch again and again.
std::string RemoveStretches(std::string_view line, char open, char close) {
  std::string out;
  out.reserve(line.size());
  size_t pos = 0;
  while (pos < line.size()) {
    const size_t start = line.find(open, pos);
    if (start == std::string_view::npos) {
      out.append(line.substr(pos));
      break;
    }
    out.append(line.substr(pos, start - pos));
    const size_t end = line.find(close, start + 1);
    pos = end == std::string_view::npos ? line.size() : end + 1;
  }
  return out;
}

bool OnlyBlanks(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

int CountPages(std::string_view body) {
  int pages = 1;
  for (size_t pos = body.find(kBreak); pos != std::string_view::npos;
       pos = body.find(kBreak, pos + kBreak.size()))
    ++pages;
  return pages;
}

std::string SelectPage(std::string_view body, int page) {
  std::string_view text = body;
  // Counted from 1, so that no page number, however far out, overflows.
  for (int passed = 1; passed < page && !text.empty(); ++passed) {
    const size_t brk = text.find(kBreak);
    if (brk == std::string_view::npos) break;
    text.remove_prefix(brk + kBreak.size());
    const size_t end = text.find(kCrLf);
    if (end != std::string_view::npos) text.remove_prefix(end);
  }
  // Empty lines at the top go, but not the line end of a page break that
  // follows them: that break ends this page, which is then empty, rather
  // than becoming its first line and the next page's text with it.
  while (text.starts_with(kCrLf) && !text.starts_with(kBreak)) text.remove_prefix(kCrLf.size());
  if (const size_t brk = text.find(kBreak); brk != std::string_view::npos)
    text = brk == 0 ? std::string_view() : text.substr(0, brk + kCrLf.size());
  while (text.size() >= 4 && text.ends_with("\r\n\r\n")) text.remove_suffix(kCrLf.size());
  return std::string(text);
}

std::string StripLine(std::string_view line) {
  std::string out = RemoveStretches(RemoveStretches(line, '<', '>'), '[', ']');
  const size_t tab = out.find('\t');
  if (tab == std::string::npos) return out;
  size_t i = tab;
  while (out[i] == '\t' && i + 1 < out.size()) ++i;
  const char c = out[i];
  if (c == '\t') return out;
  if (c == '|') {
    out.resize(i);
    return out;
  }
  const bool stringMark =
      (c >= '1' && c <= '7') || c == 'A' || c == 'D' || c == 'E' || c == 'G' || c == 'H';
  if (i + 1 < out.size() && stringMark && (out[i + 1] == ')' || out[i + 1] == '|')) out.resize(i);
  return out;
}

std::string RemoveAccords(std::string_view body) {
  std::string out;
  out.reserve(body.size());
  while (!body.empty()) {
    const FirstLine split = SplitFirstLine(body);
    body = split.rest;
    const std::string_view line = split.line;
    if (line.empty()) {
      out += kCrLf;
      continue;
    }
    if (line.front() == '>') continue;
    const std::string stripped = StripLine(line);
    if (OnlyBlanks(stripped)) continue;
    out += stripped;
    out += kCrLf;
  }
  return out;
}

}  // namespace varelkon

/*
 * Turns a song body into the coloured HTML page. BuildSongPage applies any chord shift first,
 * writes the fixed head with its scroller script through AppendHead, renders each CR LF line with
 * RenderLine, closes the block, and then passes the whole page to LinkChords. RenderLine opens
 * coloured font tags with AppendFont, and LinkChords finds the accords stretches by searching for
 * the exact bytes FontTag builds from the same colour, so both must produce the tag identically.
 * Colours, font size and scroll speed come in as arguments; the returned string is the only
 * output.
 */
#include "song/SongPage.h"

#include <algorithm>
#include <array>

#include "text/Cp1251.h"

namespace varelkon {
namespace {

constexpr std::string_view kCrLf = "\r\n";
// Columns the label or its blank padding fills before a line's content; a longer label is not cut.
constexpr int kLabelWidth = 16;
// Characters of the content that are marks or may start a repeat mark.
constexpr auto kContentMark = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : std::string_view("<>[]/\\}")) table[c] = true;
  return table;
}();

void AppendFont(std::string& page, std::string_view color) {
  page += "<font color=\"";
  page += color;
  page += "\">";
}

// Gives the accords tag as a string so LinkChords can search for the very bytes AppendFont writes.
std::string FontTag(std::string_view color) {
  std::string tag;
  AppendFont(tag, color);
  return tag;
}

// The characters of a text that could make markup become character references.
void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '&': out += "&amp;"; break;
    default: out += c;
  }
}

// Only A to H count among the capitals, so a name such as "Am7" runs through letters, digits and
// "_#/-+" and ends at a space, a bracket or a capital past H.
bool IsChordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'H') || (c >= '0' && c <= '9') || c == '_' ||
         c == '#' || c == '/' || c == '-' || c == '+';
}

bool IsChordStart(char c) { return c >= 'A' && c <= 'H'; }

void AppendLink(std::string& out, std::string_view name) {
  out += "<a href=\"#";
  out += name;
  out += "\">";
  out += name;
  out += "</a>";
}

// Copies a chord stretch, linking each name that starts at A to H and runs through chord
// characters: "(Am7/G) C" gives "(", a link for "Am7/G", ")", " " and a link for "C". Characters
// outside a name are copied unescaped.
void LinkChordText(std::string_view chord, std::string& out) {
  size_t nameStart = 0;
  bool inName = false;
  for (size_t i = 0; i < chord.size(); ++i) {
    const char c = chord[i];
    if (!inName) {
      if (IsChordStart(c)) {
        inName = true;
        nameStart = i;
      } else {
        out += c;
      }
    } else if (!IsChordChar(c)) {
      AppendLink(out, chord.substr(nameStart, i - nameStart));
      out += c;
      inName = false;
    }
  }
  // A name running to the end of the stretch is linked here.
  if (inName) AppendLink(out, chord.substr(nameStart));
}

// The fixed head, lines 1 to 46 and the opening of line 47.
void AppendHead(std::string& page, std::string_view name, const ColorScheme& colors, int fontSize,
                int scrollSpeed) {
  // The scroller's tooltip and its Wingdings pictogram are page bytes in the
  // page's own code page.
  static const std::string kTooltip = *Utf8ToCp1251("Прокрутить песню");
  static const std::string kScrollerGlyph = *Utf8ToCp1251("Ю");

  auto line = [&page](std::string_view text) {
    page += text;
    page += kCrLf;
  };
  line("<html>");
  line("<head>");
  line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
  line("<title>" + EscapeTitle(name) + "</title>");
  line("<style type=\"text/css\"><!--");
  line("a{color:" + std::string(colors.accords) + ";text-decoration:none}");
  line("a:hover{text-decoration:underline}");
  line("--></style>");
  line("</head>");
  line("<body topmargin=\"4\" leftmargin=\"4\">");
  line("<script language=\"JavaScript\" type=\"text/javascript\"><!--");
  line("var ww,x,y,timerScroll,enableScroll=false;");
  line("function setWindowParams() {");
  line("ww=document.body.offsetWidth;");
  line("}");
  line("function setCoordinates() {");
  line("setWindowParams();");
  line("x=ww+document.body.scrollLeft-54; y=document.body.scrollTop+2;");
  line("}");
  line("function moveScroller() {");
  line("document.getElementById(\"scroller\").style.left=x;");
  line("document.getElementById(\"scroller\").style.top=y;");
  line("setCoordinates();");
  line("}");
  line("function movePage() {");
  line("var old=document.body.scrollTop;");
  line("document.body.scrollTop+=1;");
  line("if(old==document.body.scrollTop) startScroll();");
  line("}");
  line("function startScroll() {");
  line("enableScroll=!enableScroll;");
  line("if(enableScroll) {");
  line("timerScroll=setInterval(\"movePage()\"," + std::to_string(ScrollInterval(scrollSpeed)) +
       ");");
  line("} else {");
  line("clearTimeout(timerScroll);");
  line("}");
  line("}");
  line("function printScroller() {");
  line("setCoordinates();");
  line(std::string("document.write(") + "'" +
       "<div id=\"scroller\" style=\"position:absolute;left:" + "'" + "+x+" + "'" + ";top:" + "'" +
       "+y+" + "'" + "\"><a href=\"javascript:startScroll()\" title=\"" + kTooltip + "\">" +
       "<font face=\"wingdings\" size=\"6\" " + "style=\"color:#E0E0E0;text-decoration:none\">" +
       kScrollerGlyph + "</font></a></div>" + "'" + ")");
  line("}");
  line("printScroller();");
  line("var timerSetCoordinates=setInterval(\"moveScroller()\",50);");
  line("// --></script>");
  line("<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">");
  line("<tr><td nowrap=\"true\">");
  // The pre and text-colour font tags get no line end, so the first body line follows them
  // directly; BuildSongPage closes both after the body.
  page += "<p><pre style=\"font-family:Courier New;font-size:";
  page += std::to_string(fontSize);
  page += "\"><font color=\"";
  page += colors.text;
  page += "\">";
}

}  // namespace

// Speed 1 gives 250 ms between one-pixel steps and speed 5 gives 50; a speed of 0 counts as 1 and
// 9 as 5.
int ScrollInterval(int scrollSpeed) {
  // The settings hold 1 to 5; any other speed counts as the nearest of them.
  return (6 - std::clamp(scrollSpeed, 1, 5)) * 50;
}

FirstLine SplitFirstLine(std::string_view text) {
  // Splits only on CR LF, so a lone LF stays inside the line; with no CR LF the rest is empty,
  // which ends BuildSongPage's loop, so a final CR LF adds no empty line.
  const size_t end = text.find(kCrLf);
  if (end == std::string_view::npos) return {text, {}};
  return {text.substr(0, end), text.substr(end + kCrLf.size())};
}

void RenderLine(std::string_view line, std::string& page, const ColorScheme& colors) {
  if (line.empty()) {
    page += kCrLf;
    return;
  }
  // Counts the font tags that only this line's end closes; tags opened by the content marks "<"
  // and "[" are closed by their own partners and are not counted.
  int open = 0;
  size_t i = 0;
  const size_t n = line.size();
  auto skipTabs = [&] {
    while (i < n && line[i] == '\t') ++i;
  };
  const std::string_view blanks(  // the empty label column
      "                ", kLabelWidth);

  // The first byte picks the label column: a tab leaves it blank, "!" and ">" leave it blank and
  // colour the whole line as comment or chords, "-" makes a rule and drops the rest, and anything
  // else starts a label.
  switch (line[0]) {
    case '\t':
      skipTabs();
      page += blanks;
      break;
    case '!':
      ++i;
      skipTabs();
      page += blanks;
      AppendFont(page, colors.comments);
      ++open;
      break;
    case '-':
      page += "<hr>";
      i = n;
      break;
    case '>':
      ++i;
      skipTabs();
      page += blanks;
      AppendFont(page, colors.accords);
      ++open;
      break;
    // The label runs up to and including the first ":" or ")", escaped and in comment colour;
    // "Chorus:" is 7 characters and gets 9 spaces of padding. A line with neither mark becomes all
    // label and has no content.
    default: {
      AppendFont(page, colors.comments);
      int counted = 0;
      while (i < n) {
        const char c = line[i++];
        ++counted;
        AppendEscaped(page, c);
        if (c == ':' || c == ')') break;
      }
      if (counted < kLabelWidth) page.append(static_cast<size_t>(kLabelWidth - counted), ' ');
      skipTabs();
      page += "</font>";
    }
  }

  // Tablature: a string number or name followed by ")" or "|", or a "|".
  if (i + 1 < n) {
    const char c = line[i];
    const bool stringMark = (c >= '1' && c <= '7') || c == 'A' || c == 'D' || c == 'E' ||
                            c == 'G' || c == 'H' || c == '|';
    // "1)", "E|" and a lone "|" start a tab line, while "3" followed by a space does not; two
    // bytes must remain, so a final "|" is plain content.
    if (stringMark && (line[i + 1] == ')' || line[i + 1] == '|' || c == '|')) {
      AppendFont(page, colors.tabs);
      ++open;
    }
  }

  while (i < n) {
    // Ordinary characters go to the page as one run.
    size_t runEnd = i;
    while (runEnd < n && !kContentMark[static_cast<unsigned char>(line[runEnd])]) ++runEnd;
    page.append(line.substr(i, runEnd - i));
    i = runEnd;
    if (i == n) break;
    const char c = line[i++];
    switch (c) {
      // "<" and ">" wrap a chord stretch in accords colour for LinkChords to link; the angle
      // brackets themselves are not shown.
      case '<': AppendFont(page, colors.accords); break;
      case '>': page += "</font>"; break;
      case '[': AppendFont(page, colors.tabs); break;
      case ']': page += "</font>"; break;
      // A loop mark opens the loops colour only after a space, so "C/G" stays plain; that colour
      // lasts to the line end and the mark itself is always shown.
      case '/':
      case '\\':
      case '}':
        if (line[i - 2] == ' ') {  // content never starts at the line's first byte
          AppendFont(page, colors.loops);
          ++open;
        }
        page += c;
        break;
      default: page += c;
    }
  }

  // Closes the whole-line, tab and loop colours opened above, one "</font>" per count.
  for (int k = 0; k < open; ++k) page += "</font>";
  page += kCrLf;
}

std::string LinkChords(std::string_view page, std::string_view accordsColor) {
  // Only the span from the end of the first "<pre" tag through its "</pre>", or to the page end
  // without one, is searched, so the head and script are copied untouched; a page without "<pre"
  // or its ">" comes back unchanged.
  const size_t pre = page.find("<pre");
  if (pre == std::string_view::npos) return std::string(page);
  const size_t tagEnd = page.find('>', pre + 1);
  if (tagEnd == std::string_view::npos) return std::string(page);
  const size_t middleStart = tagEnd + 1;
  const size_t closePre = page.find("</pre>", middleStart);
  // 6 is the length of "</pre>", so the closing tag lies inside the searched span.
  const size_t middleEnd = closePre == std::string_view::npos ? page.size() : closePre + 6;

  const std::string open = FontTag(accordsColor);
  constexpr std::string_view kClose = "</font>";
  std::string out;
  out.reserve(page.size() + page.size() / 4);
  out.append(page.substr(0, middleStart));

  size_t m = middleStart;
  while (true) {
    const size_t t = page.find(open, m);
    // An opening tag that does not fit in the span, or one with no "</font>" after it within the
    // span, ends linking and the rest is copied unchanged.
    if (t == std::string_view::npos || t + open.size() > middleEnd) break;
    out.append(page.substr(m, t + open.size() - m));
    m = t + open.size();
    const size_t close = page.find(kClose, m);
    if (close == std::string_view::npos || close + kClose.size() > middleEnd) break;
    // The stretch ends at the first "</font>" after the opening tag, whichever tag that one
    // closes.
    LinkChordText(page.substr(m, close - m), out);
    out += kClose;
    m = close + kClose.size();
  }
  out.append(page.substr(m));
  return out;
}

std::string BuildSongPage(std::string_view name, std::string_view body, const ColorScheme& colors,
                          int fontSize, int scrollSpeed, const ChordShift& shift) {
  // The transposed body is built by the call with the default shift, so the page links the new
  // chord names.
  if (!shift.None())
    return BuildSongPage(name, TransposeText(body, shift), colors, fontSize, scrollSpeed);
  std::string page;
  page.reserve(4096 + body.size() * 3);
  AppendHead(page, name, colors, fontSize, scrollSpeed);
  while (!body.empty()) {
    const FirstLine split = SplitFirstLine(body);
    RenderLine(split.line, page, colors);
    body = split.rest;
  }
  // Closes the text colour and the pre block opened at the end of the head, then the table and
  // document, with no final CR LF.
  page += "</font></pre></p>\r\n</td></tr>\r\n</table>\r\n</body>\r\n</html>";
  // Linking runs on the finished page so it sees the accords tags RenderLine wrote.
  return LinkChords(page, colors.accords);
}

std::string EscapeTitle(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) AppendEscaped(out, c);
  return out;
}

std::string UnescapeTitle(std::string_view title) {
  std::string out;
  out.reserve(title.size());
  for (size_t i = 0; i < title.size(); ++i) {
    if (title[i] == '&') {
      const std::string_view rest = title.substr(i);
      if (rest.starts_with("&lt;")) {
        out += '<';
        // Skipping 3 here plus the loop's step passes all 4 bytes of "&lt;"; any other "&"
        // sequence is copied unchanged, so "R&amp;B" reads back as "R&B".
        i += 3;
        continue;
      }
      if (rest.starts_with("&gt;")) {
        out += '>';
        i += 3;
        continue;
      }
      if (rest.starts_with("&amp;")) {
        out += '&';
        i += 4;
        continue;
      }
    }
    out += title[i];
  }
  return out;
}

}  // namespace varelkon

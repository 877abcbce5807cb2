// The autoformatter of the song editor: gives every line a label column so the
// lyrics start after 16 character positions, keeps the labels of labelled
// lines, and tidies blanks around punctuation.
//
// The editor's text is UTF-8. Every rule here looks only at ASCII bytes (the
// control characters 0..32, . , ; : ? ! " ' ) > and TAB), and no byte of a
// UTF-8 multibyte sequence is below 0x80, so byte rules are exact for UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace varelkon {

// A line's label column: everything before its first TAB together with the
// whole run of TABs after it; `rest` is what follows. A line that is empty or
// holds no TAB has an empty label and is all `rest`. label + rest == line.
// Both views point into `line`.
struct LabelColumn {
  std::string_view label;
  std::string_view rest;
};
LabelColumn SplitLabelColumn(std::string_view line);

// With its leading characters 0..32 removed, the line starts with "!\t" (a
// comment) or ">\t" (a chord line), or it holds ")\t" (a verse number) or
// ":\t" (a section label) anywhere.
bool IsLabelledLine(std::string_view line);

// Blanks directly before . , ; : ? ! are removed, whole runs of them; after a
// mark followed by anything but a blank, a double quote, an apostrophe or
// another mark, one blank is inserted. Digits get no exception: "3.14" gives
// "3. 14".
std::string FixPunctuationSpacing(std::string_view text);

// The line formatter: leading characters 0..32 removed; a labelled line keeps
// its label column as it is; the rest is trimmed, its TABs become blanks and
// its punctuation is spaced; an unlabelled line that is not empty gets "\t\t"
// in front. Blanks inside the text are kept, so chord lines keep their spacing.
std::string MyFormat(std::string_view line);

// The whole-text autoformat. `text` holds lines separated by "\r\n"; a "\r\n"
// at the very end makes no extra empty line, and an empty text is one empty
// line. The first line (the song's header) stays as it is, every further line
// goes through MyFormat, and every line is followed by "\r\n".
std::string AutoFormatText(std::string_view text);

}  // namespace varelkon

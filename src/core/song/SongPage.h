// The coloured song page: out.html as the viewer shows it.
#pragma once

#include <string>
#include <string_view>

#include "chords/Transpose.h"
#include "colours/ColorScheme.h"

namespace varelkon {

struct FirstLine {
  std::string_view line;  // before the first "\r\n", or the whole text
  std::string_view rest;  // after it, or empty
};
FirstLine SplitFirstLine(std::string_view text);

// Appends the HTML of one body line (given without its line end).
void RenderLine(std::string_view line, std::string& page, const ColorScheme& colors);

// Turns the chord names inside accords-coloured stretches of the page's
// preformatted block into links "#Name".
std::string LinkChords(std::string_view page, std::string_view accordsColor);

// The whole page for a song body (every line followed by "\r\n"). The file
// out.html holds this page followed by one "\r\n". With a shift the body's
// chords are transposed first (TransposeText), so the page shows and links
// the new names; give it SongChordShift of the whole song when the body is
// one page of it. No shift gives the page exactly as without one.
std::string BuildSongPage(std::string_view name, std::string_view body, const ColorScheme& colors,
                          int fontSize, int scrollSpeed, const ChordShift& shift = {});

// Auto-scroll interval in milliseconds for the speeds 1 to 5.
int ScrollInterval(int scrollSpeed);

// The song name in the page's <title>: "<", ">" and "&" become character
// references so that a file name can never inject markup; UnescapeTitle
// undoes exactly that.
std::string EscapeTitle(std::string_view name);
std::string UnescapeTitle(std::string_view title);

}  // namespace varelkon

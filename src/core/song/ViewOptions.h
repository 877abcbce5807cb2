// View options of the song page: page division and hidden chords. Pure text
// operations on a song body (every line followed by "\r\n"), shared by the
// page and by printing.
#pragma once

#include <string>
#include <string_view>

namespace varelkon {

// The number of page breaks ("\r\n-") plus one.
int CountPages(std::string_view body);

// Page `page` (1-based) of the body, without empty lines at its start and
// end; a page beyond the last gives the last page.
std::string SelectPage(std::string_view body, int page);

// The body without chord lines, chords, bracketed fragments and tablature;
// lines that keep nothing but blanks and TABs go, empty lines stay.
std::string RemoveAccords(std::string_view body);

// One line without its chords "<...>", fragments "[...]" and tablature.
std::string StripLine(std::string_view line);

}  // namespace varelkon

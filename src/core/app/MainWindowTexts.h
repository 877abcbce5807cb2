// The texts the main window shows about the library and the song on view:
// its caption and its status panels. Windows-1251, like the names they hold.
#pragma once

#include <string>
#include <string_view>

namespace varelkon {

// "Варелкон", the caption while no song has been shown.
const std::string& ProgramCaption();
// "Варелкон: " + the shown song's display name.
std::string SongCaption(std::string_view songName);

// The first status panel before any song is shown.
const std::string& StartStatus();
// The first status panel for a song: a blank and the header's title part.
std::string SongTitleStatus(std::string_view header);
// The second status panel: the number of songs in the library; before the
// first scan it reads " Песен:".
std::string SongCountStatus(int count);
const std::string& SongCountStatusBeforeScan();

// The shown song's name kept in the page of the previous run: its fourth line
// without the first 7 characters and, when at least 8 remain, the last 8 (the
// "<title>" and "</title>" around it), with the title's escapes undone. `head`
// is the start of the page; lines end with LF or CR LF; missing lines are empty.
std::string SongNameFromPage(std::string_view head);

}  // namespace varelkon

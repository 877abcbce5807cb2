// A song file as the viewer reads it: the header (line 1) and the body lines.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "text/FileIO.h"

namespace varelkon {

struct SongText {
  std::string header;  // line 1, without its line end
  std::string body;    // every further line, each followed by "\r\n"
};

// LF or CR LF end a line; a CR not followed by LF is dropped; a last line
// without a line end still counts. A UTF-8 file is read as its Windows-1251
// text (Utf8SongToCp1251); the bytes of any other are used as they are.
SongText ReadSongForView(std::string_view bytes);

// Reads only the first line of a song file, without its line end, as
// ReadSongForView would give it.
FileResult ReadSongHeader(const std::filesystem::path& path, std::string& header);

// Everything before the first "#!" of the header, untrimmed.
std::string_view TitlePart(std::string_view header);

}  // namespace varelkon

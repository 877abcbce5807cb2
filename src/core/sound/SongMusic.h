// A song's music and the song header's directives: splitting the first line
// of a song into its title part and its "#!" directives, rebuilding it when a
// command changes one of them, and writing it back into the song file.
// Headers are Windows-1251 bytes, as the song file holds them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "text/FileIO.h"

namespace varelkon {

inline constexpr std::string_view kSongDirective = "#!song ";

struct HeaderDirectives {
  std::string title;                    // everything before the first "#!", untrimmed
  std::vector<std::string> directives;  // each from its "#!" up to the next; last first
};

// Cuts the piece from the last "#!" to the end off the line, again and again
// while the line holds a "#!". The pieces come out last first; every command
// that writes the header back joins them in that order, so each rewrite
// reverses the order of the directives in the line.
HeaderDirectives SplitHeaderDirectives(std::string_view header);

// The title part followed by the directives in list order.
std::string JoinHeaderDirectives(const HeaderDirectives& split);

// The header rebuilt with every directive that contains `keyword` replaced by
// `replacement`, or with `replacement` appended when none contains it.
std::string ReplaceHeaderDirective(std::string_view header, std::string_view keyword,
                                   std::string_view replacement);

// "Выбор музыки для песни": every "#!song " directive now names `musicPath`
// (its Windows-1251 bytes), or one is appended.
std::string HeaderWithMusic(std::string_view header, std::string_view musicPath);

// "Удалить музыку из песни": the header without its "#!song " directives.
std::string HeaderWithoutMusic(std::string_view header);

// What the music indicator shows for the song on view. The folder lamp is
// not decided here: a folder has no header.
enum class MusicLamp { NoMusic, Music };

struct MusicTest {
  // A "#!song " anywhere in the line: the green lamp, and play and delete on.
  MusicLamp lamp = MusicLamp::NoMusic;
  // The path of every directive that begins with "#!song ", in the order
  // play tries them: the rest of the piece, blanks included, possibly empty.
  std::vector<std::string> paths;
};

// The decision of TestMusic. A "#!song" without its blank is no music.
MusicTest TestMusic(std::string_view header);

// The song file's bytes with its first line replaced. Every line end becomes
// CR LF, as the program writes songs, and the last line ends with one only if
// it did before; the lines themselves are kept byte for byte. A song stored in
// UTF-8 (as the viewer tells it) gets the header in UTF-8 too, its byte-order
// mark kept, so that it stays readable as a whole.
std::string ReplaceSongHeader(std::string_view fileBytes, std::string_view newHeader);

// Writes the song back with a new first line. The new text goes to a file
// beside the song and is renamed over it, so a failure leaves the song whole;
// the song's permissions are kept and a link is followed to its target.
// Returns the system's text on failure.
FileResult RewriteSongHeader(const std::filesystem::path& path, std::string_view newHeader);

}  // namespace varelkon

/*
 * Splits a song's first line into title and "#!" directives, edits the list and joins it back,
 * then writes the line into the song file. Each split, edit and join reverses the directive order
 * once; RewriteSongHeader reads the file, ReplaceSongHeader rebuilds its bytes and
 * WriteFileReplacing stores them.
 */
#include "sound/SongMusic.h"

#include "editor/EditorText.h"
#include "text/Cp1251.h"

namespace varelkon {

HeaderDirectives SplitHeaderDirectives(std::string_view header) {
  HeaderDirectives split;
  std::string_view rest = header;
  // Worked example: "Title #!a #!b" gives the directives "#!b" then "#!a " (the blank stays with
  // its piece) and the title "Title ".
  for (size_t mark = rest.rfind("#!"); mark != std::string_view::npos; mark = rest.rfind("#!")) {
    split.directives.emplace_back(rest.substr(mark));
    rest = rest.substr(0, mark);
  }
  split.title = rest;
  return split;
}

std::string JoinHeaderDirectives(const HeaderDirectives& split) {
  std::string header = split.title;
  for (const auto& directive : split.directives) header += directive;
  return header;
}

std::string ReplaceHeaderDirective(std::string_view header, std::string_view keyword,
                                   std::string_view replacement) {
  HeaderDirectives split = SplitHeaderDirectives(header);
  bool found = false;
  for (auto& directive : split.directives) {
    // "Contains", not "begins with": a directive can hold the keyword only
    // at its start, as the keyword itself begins with "#!".
    if (directive.find(keyword) == std::string::npos) continue;
    directive = replacement;
    found = true;
  }
  // Appended after the reversed pieces, so a new directive ends the rebuilt line.
  if (!found) split.directives.emplace_back(replacement);
  return JoinHeaderDirectives(split);
}

std::string HeaderWithMusic(std::string_view header, std::string_view musicPath) {
  return ReplaceHeaderDirective(header, kSongDirective,
                                std::string(kSongDirective).append(musicPath));
}

std::string HeaderWithoutMusic(std::string_view header) {
  HeaderDirectives split = SplitHeaderDirectives(header);
  std::erase_if(split.directives, [](const std::string& directive) {
    return directive.find(kSongDirective) != std::string::npos;
  });
  return JoinHeaderDirectives(split);
}

MusicTest TestMusic(std::string_view header) {
  MusicTest test;
  // The lamp looks at the raw line, the paths only at directives that begin with the keyword.
  if (header.find(kSongDirective) != std::string_view::npos) test.lamp = MusicLamp::Music;
  for (const auto& directive : SplitHeaderDirectives(header).directives)
    if (directive.starts_with(kSongDirective))
      test.paths.push_back(directive.substr(kSongDirective.size()));
  return test;
}

std::string ReplaceSongHeader(std::string_view fileBytes, std::string_view newHeader) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::string text = LoadEditorText(fileBytes);
  // The end of the header is sought in the loaded text, which also supplies the lines kept after
  // it.
  const size_t headerEnd = text.find("\r\n");
  std::string out;
  out.reserve(text.size() + newHeader.size() * 2 + kByteOrderMark.size());
  // A file of ASCII bytes only is not taken as UTF-8, so its header is written as the Windows-1251
  // bytes unchanged.
  if (Utf8SongToCp1251(fileBytes)) {
    if (fileBytes.starts_with(kByteOrderMark)) out += kByteOrderMark;
    out += Cp1251ToUtf8(newHeader);
  } else {
    out += newHeader;
  }
  // A file without a line end is its header alone, so nothing of the old text is kept.
  if (headerEnd != std::string::npos) out.append(text, headerEnd);
  return out;
}

FileResult RewriteSongHeader(const std::filesystem::path& path, std::string_view newHeader) {
  std::string bytes;
  if (FileResult read = ReadFileBytes(path, bytes); !read) return read;
  return WriteFileReplacing(path, ReplaceSongHeader(bytes, newHeader));
}

}  // namespace varelkon

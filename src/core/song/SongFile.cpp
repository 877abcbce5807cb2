#include "song/SongFile.h"

#include <algorithm>

#include "text/Cp1251.h"

namespace varelkon {
namespace {

SongText SplitSong(std::string_view bytes) {
  SongText song;
  song.body.reserve(bytes.size() + bytes.size() / 16);
  std::string* target = &song.header;
  bool firstLine = true;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t lf = bytes.find('\n', pos);
    const bool ended = lf != std::string_view::npos;
    if (!ended) lf = bytes.size();
    // Copy the line without its CRs: a CR before the LF belongs to the line
    // end, and a lone CR is dropped.
    std::string_view line = bytes.substr(pos, lf - pos);
    size_t start = 0;
    for (size_t cr = line.find('\r'); cr != std::string_view::npos; cr = line.find('\r', start)) {
      target->append(line.substr(start, cr - start));
      start = cr + 1;
    }
    target->append(line.substr(start));
    if (!firstLine) target->append("\r\n");
    firstLine = false;
    target = &song.body;
    pos = ended ? lf + 1 : bytes.size();
  }
  return song;
}

}  // namespace

SongText ReadSongForView(std::string_view bytes) {
  if (const auto converted = Utf8SongToCp1251(bytes)) return SplitSong(*converted);
  return SplitSong(bytes);
}

FileResult ReadSongHeader(const std::filesystem::path& path, std::string& header) {
  // Most headers fit in the first block. Whether the file is UTF-8 is told by
  // all of it, as the viewer tells it; only an ASCII header reads the same
  // either way, so a longer or non-ASCII header takes the whole file.
  constexpr size_t kBlock = 1 << 16;
  std::string bytes;
  FileResult result = ReadFileHead(path, kBlock, bytes);
  if (result && bytes.size() == kBlock) {
    const auto headerEnd = std::find(bytes.begin(), bytes.end(), '\n');
    if (headerEnd == bytes.end() || std::any_of(bytes.begin(), headerEnd, [](char c) {
          return static_cast<unsigned char>(c) >= 0x80;
        }))
      result = ReadFileBytes(path, bytes);
  }
  if (!result) return result;
  const auto converted = Utf8SongToCp1251(bytes);
  const std::string_view text = converted ? std::string_view(*converted) : bytes;
  const size_t lf = text.find('\n');
  header = SplitSong(text.substr(0, lf == std::string_view::npos ? text.size() : lf + 1)).header;
  return result;
}

std::string_view TitlePart(std::string_view header) {
  const size_t mark = header.find("#!");
  return mark == std::string_view::npos ? header : header.substr(0, mark);
}

}  // namespace varelkon

// A song header's "#!" directives and their rewrites: the music and tempo
// commands rebuild the first line of a song file and write it back. The input
// starts with a music path; the rest is the song file, whose last bytes give
// a tempo.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "FuzzCheck.h"
#include "editor/EditorText.h"
#include "song/SongFile.h"
#include "sound/Metronome.h"
#include "sound/SongMusic.h"
#include "text/Cp1251.h"

namespace varelkon::fuzz {
namespace {

std::vector<std::string> WithoutKeyword(std::vector<std::string> directives,
                                        std::string_view keyword) {
  std::erase_if(directives,
                [&](const std::string& d) { return d.find(keyword) != std::string::npos; });
  return directives;
}

std::vector<std::string> Reversed(std::vector<std::string> list) {
  std::reverse(list.begin(), list.end());
  return list;
}

// The pieces of the split put back in the line's order give the line; the
// title holds no "#!" and each directive only the one it starts with.
void CheckSplit(std::string_view header, const HeaderDirectives& split) {
  CHECK(split.title.find("#!") == std::string::npos);
  CHECK(split.title == TitlePart(header));
  std::string line = split.title;
  for (auto it = split.directives.rbegin(); it != split.directives.rend(); ++it) {
    CHECK(it->starts_with("#!") && it->find("#!", 1) == std::string::npos);
    line += *it;
  }
  CHECK(line == header);
}

// A new first line: read back as the viewer reads the file, it is the header
// given, and the body is the body of the file as the editor's line ends make
// it. A song in UTF-8 stays UTF-8.
void CheckReplacedHeader(std::string_view bytes, const std::string& header) {
  const std::string rewritten = ReplaceSongHeader(bytes, header);
  const bool wasUtf8 = Utf8SongToCp1251(bytes).has_value();
  const bool isUtf8 = Utf8SongToCp1251(rewritten).has_value();
  if (wasUtf8) CHECK(isUtf8 || IsAscii(rewritten));
  const std::string text = LoadEditorText(bytes);
  if (text.find("\r\n") != std::string::npos)
    CHECK(rewritten.ends_with("\r\n") == text.ends_with("\r\n"));
  // Windows-1251 bytes may read as UTF-8 by chance once the old header,
  // the one part that was not, is gone: the file is then read otherwise.
  if (wasUtf8 != isUtf8 && !IsAscii(rewritten)) return;
  const SongText song = ReadSongForView(rewritten);
  CHECK(song.header == header);
  CHECK(song.body == ReadSongForView(text).body);
}

}  // namespace
}  // namespace varelkon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varelkon;
  using namespace varelkon::fuzz;
  FuzzedDataProvider in(data, size);
  const int tempo = in.ConsumeIntegral<int>();
  std::string music = in.ConsumeRandomLengthString(64);
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  const std::string header = ReadSongForView(bytes).header;

  const HeaderDirectives split = SplitHeaderDirectives(header);
  CheckSplit(header, split);
  // Each rewrite reverses the directives: twice gives the line back.
  const std::string joined = JoinHeaderDirectives(split);
  CHECK(SplitHeaderDirectives(joined).title == split.title);
  CHECK(SplitHeaderDirectives(joined).directives == Reversed(split.directives));
  CHECK(JoinHeaderDirectives(SplitHeaderDirectives(joined)) == header);

  // The music command refuses a path with "#!"; a header has no line end.
  std::erase_if(music, [](char c) { return c == '\r' || c == '\n'; });
  if (music.find("#!") == std::string::npos) {
    const std::string withMusic = HeaderWithMusic(header, music);
    const MusicTest test = TestMusic(withMusic);
    CHECK(test.lamp == MusicLamp::Music && !test.paths.empty());
    for (const std::string& path : test.paths) CHECK(path == music);
    const HeaderDirectives after = SplitHeaderDirectives(withMusic);
    CHECK(after.title == split.title);
    CHECK(WithoutKeyword(after.directives, kSongDirective) ==
          Reversed(WithoutKeyword(split.directives, kSongDirective)));
    CheckReplacedHeader(bytes, withMusic);
  }

  const std::string withoutMusic = HeaderWithoutMusic(header);
  const MusicTest none = TestMusic(withoutMusic);
  CHECK(none.lamp == MusicLamp::NoMusic && none.paths.empty());

  const auto stored = TempoFromHeader(header);
  if (stored) CHECK(*stored >= kTempoMin && *stored <= kTempoMax);
  const std::string withTempo = HeaderWithTempo(header, tempo);
  CHECK(TempoFromHeader(withTempo) == ClampTempo(tempo));
  const int interval = MetronomeIntervalMs(ClampTempo(tempo));
  CHECK(interval >= 260 && interval <= 1250);
  CheckReplacedHeader(bytes, withTempo);
  return 0;
}

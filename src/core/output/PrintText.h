// The text that goes onto paper: the song without its header, markup and
// colours, the label column laid out with blanks for a monospaced font.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varelkon {

struct PrintOptions {
  bool pageMode = false;  // "Страничная разбивка": only `page` is printed
  int page = 1;
  bool hideChords = false;  // "Скрыть аккорды"
  // Chords moved by this many semitones (shift minus capo), spelled by the
  // key of the whole song, as the page shows them.
  int semitones = 0;
};

// `songText` is the song file as the viewer reads it, every line followed by
// "\r\n". The header line (title and directives) is never printed; every
// printed line is followed by "\r\n".
std::string PreparePrintText(std::string_view songText, const PrintOptions& options);

// The lines of a print text, without their line ends.
std::vector<std::string> PrintLines(std::string_view printText);

}  // namespace varelkon

/*
 * Builds the main window's caption and status-panel texts, all in Windows-1251, and recovers the
 * last shown song's name from a saved page. Fixed texts are converted once into function-local
 * statics and handed out by reference; the caption and song-count texts are built on top of them.
 */
#include "app/MainWindowTexts.h"

#include "song/SongFile.h"
#include "song/SongPage.h"
#include "text/Cp1251.h"

namespace varelkon {
const std::string& ProgramCaption() {
  static const std::string text = Utf8ToCp1251Lossy("Варелкон");
  return text;
}

std::string SongCaption(std::string_view songName) {
  std::string caption = ProgramCaption() + ": ";
  caption += songName;
  return caption;
}

const std::string& StartStatus() {
  static const std::string text = Utf8ToCp1251Lossy(
      " Перед началом работы с программой, настоятельно рекомендую прочитать справку!");
  return text;
}

std::string SongTitleStatus(std::string_view header) {
  std::string status = " ";
  status += TitlePart(header);
  return status;
}

std::string SongCountStatus(int count) {
  return SongCountStatusBeforeScan() + " " + std::to_string(count);
}

const std::string& SongCountStatusBeforeScan() {
  static const std::string text = Utf8ToCp1251Lossy(" Песен:");
  return text;
}

std::string SongNameFromPage(std::string_view head) {
  size_t start = 0;
  // Each pass skips one line. Setting start to head.size() + 1 marks a missing line, so a head
  // with fewer than three LFs yields an empty fourth line.
  for (int line = 1; line < 4 && start <= head.size(); ++line) {
    const size_t lf = head.find('\n', start);
    start = lf == std::string_view::npos ? head.size() + 1 : lf + 1;
  }
  std::string_view fourth;
  if (start <= head.size()) {
    fourth = head.substr(start);
    if (const size_t lf = fourth.find('\n'); lf != std::string_view::npos)
      fourth = fourth.substr(0, lf);
    if (!fourth.empty() && fourth.back() == '\r') fourth.remove_suffix(1);
  }
  // For example, "<title>X</title>" loses 7 characters and then 8, leaving "X".
  fourth.remove_prefix(std::min<size_t>(7, fourth.size()));
  if (fourth.size() >= 8) fourth.remove_suffix(8);
  return UnescapeTitle(fourth);
}

}  // namespace varelkon

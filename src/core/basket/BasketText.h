// The drop basket: links dragged in from a web browser wait in a queue and are
// downloaded one at a time, in drop order; each song is filed under its own
// title in one library folder. These are its text rules; the window and the
// HTTP client live in the UI.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "output/ImportText.h"

namespace varelkon {

// The library folder downloaded songs are filed in, as its node text
// (Windows-1251 bytes of "С сервера песен").
std::string BasketFolderName();

// What a drop hands over: the dropped text's bytes. Rules, in order:
// 1. a first byte NUL is removed; 2. the text is cut at its first NUL (slack
// after the text goes); 3. it is a link only when it contains "http://" or
// "https://" (anywhere, lower case, as is); otherwise nothing comes back.
// The text is otherwise not trimmed or examined.
std::optional<std::string> DroppedLinkText(std::string_view dropped);

// The pending links, in drop order, joined by "|" (a "|" inside a dropped
// text splits it into two entries).
class UrlQueue {
 public:
  // Queue empty: it becomes the text; else queue + "|" + text.
  void Append(std::string_view text);
  // The text before the first "|" (removed with it), or the whole queue;
  // nothing when empty.
  std::optional<std::string> TakeFirst();
  bool Empty() const { return text_.empty(); }
  const std::string& Text() const { return text_; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

// The title a downloaded song (its Windows-1251 bytes) is filed under.
// First line = the body up to its first LF, without it; a CR ending a
// non-empty first line goes. When that line contains "#!title ", everything up
// to and including the first "#!title " goes, and the rest is cut at its first
// "#!". The name is what remains, untrimmed. Nothing comes back when there is
// no "#!title ", or when the name is unsafe as a file name: empty, ".", "..",
// starting with "." (hidden), containing "/" or "\", or refused by IsValidName
// / IsLibraryName. The title comes from a web server: it must never reach
// outside the basket folder.
std::optional<std::string> DownloadedSongTitle(std::string_view body);

// "Noname" followed by the number in decimal ("Noname2056").
std::string DefaultSongName(unsigned number);

// `name` when it is free, else "name (2)", "name (3)", ... the first that is
// free. `taken` says whether a name (Windows-1251) is taken.
std::string FreeSongName(std::string_view name, const std::function<bool(std::string_view)>& taken);

// The proxy port of the network settings: the text as a decimal number when
// it is not empty and every character is a digit 0-9; 0 otherwise, and 0 when
// the number does not fit 0..65535 (the field takes 5 digits, but a longer
// text may come from config.ini).
int ProxyPort(std::string_view text);

// A downloaded text, decoded. The charset parameter of the response's
// Content-Type header decides when it names a converter ICU knows
// ("text/plain; charset=utf-8", "text/html; charset=\"windows-1251\"", the
// parameter name in any letter case); otherwise the bytes are decoded exactly
// as an imported file (DecodeImportedText). A byte-order mark still wins over
// the header. Windows-1251 bytes, named so or guessed, come back with cp1251
// true so they can be filed as they are.
DecodedText DecodeDownloadedText(std::string_view bytes, std::string_view contentType);

}  // namespace varelkon

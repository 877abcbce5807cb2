/*
 * Turns dropped bytes into links, queues them, derives a file name from a downloaded song's first
 * line, and decodes downloaded bytes. Unless a byte-order mark is present, decoding first tries
 * the charset named in the Content-Type header through an ICU converter. A converter that ICU
 * names as Windows-1251 goes through the program's own table, so the result can be filed as its
 * bytes. Anything else falls back to the import decoder.
 */
#include "basket/BasketText.h"

#include <unicode/ucnv.h>

#include <strings.h>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "library/LibraryTree.h"
#include "text/Cp1251.h"
#include "text/IcuText.h"

namespace varelkon {
namespace {

constexpr std::string_view kTitleDirective = "#!title ";
constexpr std::string_view kDirective = "#!";

using ConverterPtr = IcuConverter;

ConverterPtr OpenConverter(const std::string& name) { return OpenIcuConverter(name); }

// Only blanks and tabs are removed; an all-blank string becomes empty.
std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The value of the header's charset parameter, quotes removed; empty when it
// has none. The media type before the first ";" is not looked at.
std::string CharsetParameter(std::string_view contentType) {
  // Each pass starts just after a ";". For example, in "text/html; q; charset=\"koi8-r\"" the
  // parameter "q" is skipped because its next ";" comes before the next "=", and koi8-r is then
  // read from inside the quotes.
  size_t at = contentType.find(';');
  while (at != std::string_view::npos) {
    ++at;
    const size_t equals = contentType.find('=', at);
    const size_t semicolon = contentType.find(';', at);
    if (equals == std::string_view::npos) return {};
    if (semicolon < equals) {  // a parameter without a value
      at = semicolon;
      continue;
    }
    const std::string_view name = Trim(contentType.substr(at, equals - at));
    const size_t valueStart = contentType.find_first_not_of(" \t", equals + 1);
    std::string_view value;
    if (valueStart != std::string_view::npos && contentType[valueStart] == '"') {
      const size_t close = contentType.find('"', valueStart + 1);
      value = contentType.substr(valueStart + 1, close == std::string_view::npos
                                                     ? std::string_view::npos
                                                     : close - valueStart - 1);
      // With an unclosed quote, the value runs to the end of the header and the loop ends after
      // this parameter.
      at = close == std::string_view::npos ? close : contentType.find(';', close);
    } else {
      value = Trim(contentType.substr(equals + 1, semicolon == std::string_view::npos
                                                      ? std::string_view::npos
                                                      : semicolon - equals - 1));
      at = semicolon;
    }
    // The name is matched in any letter case, and the first charset parameter found wins.
    if (name.size() == 7 && strncasecmp(name.data(), "charset", 7) == 0) return std::string(value);
  }
  return {};
}

bool HasByteOrderMark(std::string_view bytes) {
  return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
         bytes.starts_with("\xFE\xFF");
}

// How DecodedText reports a charset: its MIME or IANA name ("KOI8-R").
std::string ReportedName(UConverter* converter) {
  UErrorCode status = U_ZERO_ERROR;
  const char* canonical = ucnv_getName(converter, &status);
  // Falls back to ICU's canonical name when neither standard has a name for the converter.
  for (const char* standard : {"MIME", "IANA"}) {
    UErrorCode s = U_ZERO_ERROR;
    if (const char* name = ucnv_getStandardName(canonical, standard, &s); name && U_SUCCESS(s))
      return name;
  }
  return canonical;
}

bool IsWindows1251(UConverter* converter) {
  // The canonical name of ICU's windows-1251 converter is looked up once. If that converter cannot
  // be opened, the name stays empty and no converter ever matches.
  static const std::string kCanonical = [] {
    const ConverterPtr cp1251 = OpenConverter("windows-1251");
    UErrorCode status = U_ZERO_ERROR;
    return cp1251 ? std::string(ucnv_getName(cp1251.get(), &status)) : std::string();
  }();
  UErrorCode status = U_ZERO_ERROR;
  return !kCanonical.empty() && kCanonical == ucnv_getName(converter, &status);
}

}  // namespace

std::string BasketFolderName() {
  return "\xD1 \xF1\xE5\xF0\xE2\xE5\xF0\xE0 \xEF\xE5\xF1\xE5\xED";  // "С сервера песен"
}

std::optional<std::string> DroppedLinkText(std::string_view dropped) {
  // Only one leading NUL is removed; without this step, a text starting with NUL would be cut to
  // nothing at the next line.
  if (dropped.starts_with('\0')) dropped.remove_prefix(1);
  dropped = dropped.substr(0, dropped.find('\0'));
  if (dropped.find("http://") == std::string_view::npos &&
      dropped.find("https://") == std::string_view::npos)
    return std::nullopt;
  return std::string(dropped);
}

void UrlQueue::Append(std::string_view text) {
  // No separator goes before the first entry, so a queue with one entry hands that entry back
  // whole.
  if (!text_.empty()) text_ += '|';
  text_ += text;
}

std::optional<std::string> UrlQueue::TakeFirst() {
  if (text_.empty()) return std::nullopt;
  const size_t bar = text_.find('|');
  // For the last entry, the queue is emptied and its whole text is returned.
  if (bar == std::string::npos) return std::exchange(text_, {});
  std::string first = text_.substr(0, bar);
  text_.erase(0, bar + 1);
  return first;
}

std::optional<std::string> DownloadedSongTitle(std::string_view body) {
  std::string_view line = body.substr(0, body.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  const size_t title = line.find(kTitleDirective);
  if (title == std::string_view::npos) return std::nullopt;
  std::string_view name = line.substr(title + kTitleDirective.size());
  // Cutting at the first "#!" drops any further directives on the same line.
  name = name.substr(0, name.find(kDirective));
  // The name comes from a web server and becomes a file name in the basket
  // folder: nothing may lead out of it or hide the file. "." and ".." start
  // with a "."; IsValidName refuses "/" and "\" too, checked here all the same.
  if (name.empty() || name.starts_with('.') ||
      name.find_first_of("/\\") != std::string_view::npos || !IsLibraryName(name) ||
      !IsValidName(name))
    return std::nullopt;
  return std::string(name);
}

std::string DefaultSongName(unsigned number) { return "Noname" + std::to_string(number); }

std::string FreeSongName(std::string_view name,
                         const std::function<bool(std::string_view)>& taken) {
  if (!taken(name)) return std::string(name);
  // Counts up from 2 with no bound, so the loop ends only when `taken` reports a candidate as
  // free.
  for (unsigned n = 2;; ++n) {
    std::string candidate = std::string(name) + " (" + std::to_string(n) + ")";
    if (!taken(candidate)) return candidate;
  }
}

int ProxyPort(std::string_view text) {
  if (text.empty()) return 0;
  int port = 0;
  for (const char c : text) {
    // Any character that is not a digit, including a sign or a blank, gives 0.
    if (c < '0' || c > '9') return 0;
    port = port * 10 + (c - '0');
    // The limit is checked after each digit, so a long digit string cannot overflow int; "70000"
    // reaches 70000 at its fifth digit and gives 0.
    if (port > 65535) return 0;
  }
  return port;
}

DecodedText DecodeDownloadedText(std::string_view bytes, std::string_view contentType) {
  if (!HasByteOrderMark(bytes)) {
    // When no converter opens for the header's charset, decoding falls through to
    // DecodeImportedText.
    if (const ConverterPtr named = OpenConverter(CharsetParameter(contentType))) {
      // The same table as the rest of the program, so the text matches the bytes filed.
      if (IsWindows1251(named.get())) return {"windows-1251", true, Cp1251ToUtf8(bytes)};
      return {ReportedName(named.get()), false, IcuToUtf8(named.get(), bytes)};
    }
  }
  return DecodeImportedText(bytes);
}

}  // namespace varelkon

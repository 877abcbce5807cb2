// The drop basket's text rules: what a browser drops, the queue of links, the
// name a downloaded song is filed under, the proxy port, and the decoding of
// a download by its Content-Type. The input starts with a Content-Type
// header; the rest is the dropped text, and also the downloaded body.
#include <fuzzer/FuzzedDataProvider.h>

#include <set>

#include "FuzzCheck.h"
#include "basket/BasketText.h"
#include "library/LibraryTree.h"
#include "text/Cp1251.h"

namespace varelkon::fuzz {
namespace {

namespace fs = std::filesystem;

void CheckDroppedLink(std::string_view dropped) {
  const auto link = DroppedLinkText(dropped);
  if (link) {
    CHECK(link->find('\0') == std::string::npos);
    CHECK(link->find("http://") != std::string::npos ||
          link->find("https://") != std::string::npos);
    CHECK(dropped.find(*link) != std::string_view::npos);
  }
  if (dropped.find('\0') == std::string_view::npos) {
    const bool isLink = dropped.find("http://") != std::string_view::npos ||
                        dropped.find("https://") != std::string_view::npos;
    CHECK(link.has_value() == isLink);
    if (link) CHECK(*link == dropped);
  }
}

// Links go out one at a time, in the order they came, "|" splitting them;
// only an empty entry at the very end is lost with the queue's last "|".
void CheckQueue(std::string_view text, size_t pieces) {
  UrlQueue queue;
  const size_t step = pieces == 0 ? text.size() + 1 : text.size() / pieces + 1;
  for (size_t at = 0; at < text.size(); at += step) queue.Append(text.substr(at, step));
  const std::string all = queue.Text();
  CHECK(Without(all, "|") == Without(text, "|"));
  std::string joined;
  size_t taken = 0;
  while (const auto first = queue.TakeFirst()) {
    CHECK(first->find('|') == std::string::npos);
    if (taken++ > 0) joined += '|';
    joined += *first;
    CHECK(taken <= Count(all, "|") + 1);
  }
  CHECK(queue.Empty() && !queue.TakeFirst());
  CHECK(joined + (all.ends_with('|') ? "|" : "") == all);
}

// A title from a web server never leads out of the basket folder, hides the
// file, or makes a name the library refuses.
void CheckDownloadedTitle(std::string_view body) {
  const auto title = DownloadedSongTitle(body);
  if (!title) return;
  CHECK(!title->empty() && !title->starts_with('.'));
  CHECK(IsValidName(*title) && IsLibraryName(*title));
  CHECK(title->find("#!") == std::string::npos);
  const std::string_view firstLine = body.substr(0, body.find('\n'));
  CHECK(firstLine.find("#!title " + *title) != std::string_view::npos);
  const fs::path basket = fs::path("/songs") / Cp1251ToUtf8(BasketFolderName());
  const fs::path file = basket / (Cp1251ToUtf8(*title) + ".txt");
  CHECK(file.lexically_normal().parent_path() == basket);
  CHECK(file.filename() == Cp1251ToUtf8(*title) + ".txt");
}

void CheckFreeName(const std::string& name, size_t chain) {
  // `name`, "name (2)" ... "name (chain)" are taken, and one name further on.
  std::set<std::string> taken;
  if (chain > 0) taken.insert(name);
  for (size_t n = 2; n <= chain; ++n) taken.insert(name + " (" + std::to_string(n) + ")");
  taken.insert(name + " (" + std::to_string(chain + 2) + ")");
  const std::string free =
      FreeSongName(name, [&](std::string_view s) { return taken.contains(std::string(s)); });
  CHECK(!taken.contains(free));
  CHECK(free == (chain == 0 ? name : name + " (" + std::to_string(chain + 1) + ")"));
}

void CheckProxyPort(std::string_view text) {
  const int port = ProxyPort(text);
  CHECK(port >= 0 && port <= 65535);
  const bool digits =
      !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  if (!digits) CHECK(port == 0);
  if (port > 0) CHECK(text.ends_with(std::to_string(port)) && std::stoul(std::string(text)) ==
                                                                  static_cast<unsigned>(port));
}

bool HasCharset(std::string_view contentType) {
  std::string lower(contentType);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower.find("charset") != std::string::npos;
}

void CheckDecoding(std::string_view bytes, std::string_view contentType) {
  const DecodedText decoded = DecodeDownloadedText(bytes, contentType);
  CHECK(IsValidUtf8(decoded.utf8));
  if (decoded.cp1251) {
    CHECK(decoded.encoding == "windows-1251");
    CHECK(decoded.utf8 == Cp1251ToUtf8(bytes));
    CHECK(SongFileBytes(bytes, decoded) == bytes);
  }
  // Without a charset the header says nothing; a byte-order mark outweighs it.
  const bool mark = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
                    bytes.starts_with("\xFE\xFF");
  if (mark || !HasCharset(contentType)) {
    const DecodedText imported = DecodeImportedText(bytes);
    CHECK(decoded.encoding == imported.encoding && decoded.cp1251 == imported.cp1251 &&
          decoded.utf8 == imported.utf8);
  }
}

}  // namespace
}  // namespace varelkon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varelkon;
  using namespace varelkon::fuzz;
  FuzzedDataProvider in(data, size);
  const auto pieces = in.ConsumeIntegralInRange<size_t>(0, 8);
  const auto chain = in.ConsumeIntegralInRange<size_t>(0, 12);
  const std::string contentType = in.ConsumeRandomLengthString(80);
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  CheckDroppedLink(bytes);
  CheckQueue(bytes, pieces);
  CheckDownloadedTitle(bytes);
  CheckFreeName(bytes.substr(0, 40), chain);
  CheckProxyPort(contentType);
  CheckDecoding(bytes, contentType);
  return 0;
}

// The INI store: an INI text loaded, compared with a plain reading of the
// same text, saved, loaded again; one value changed and the store saved and
// loaded once more. The input is the text; its last bytes choose the change,
// and for one input in 256 (by a hash of all of it, so that the mutations of
// such an input are seldom such inputs again and large texts stay a small
// share of the work) repeat the text to 256 KB or more: every run of the
// target reads large files too, and a reading far from linear would run into
// libFuzzer's timeout there. libFuzzer makes large inputs itself with
// -max_len=1048576 -len_control=0.
#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <optional>
#include <unordered_map>

#include "FuzzCheck.h"
#include "settings/KLViniFile.h"

namespace varelkon::fuzz {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
using Sections = std::vector<std::pair<std::string, Entries>>;

// A header is "[" name "]" with a name of at least one character; a key line
// holds "="; everything else is passed over. Keys before any header belong
// to "Unknown". Sections and keys keep the place where they were first met,
// a repeated key takes the last value.
Sections PlainReading(std::string_view text) {
  Sections sections;
  std::unordered_map<std::string, size_t> sectionAt;
  std::vector<std::unordered_map<std::string, size_t>> keyAt;
  std::string section = "Unknown";
  for (const std::string_view line : FileLines(text)) {
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    auto [s, newSection] = sectionAt.try_emplace(section, sections.size());
    if (newSection) {
      sections.emplace_back(section, Entries{});
      keyAt.emplace_back();
    }
    Entries& entries = sections[s->second].second;
    const std::string key(line.substr(0, eq));
    auto [k, newKey] = keyAt[s->second].try_emplace(key, entries.size());
    if (newKey) entries.emplace_back(key, "");
    entries[k->second].second = line.substr(eq + 1);
  }
  return sections;
}

void CheckSameAs(const TKLViniFile& ini, const Sections& expected) {
  const auto& sections = ini.Sections();
  CHECK(sections.size() == expected.size());
  for (size_t s = 0; s < sections.size(); ++s) {
    CHECK(sections[s].name == expected[s].first);
    const auto& entries = sections[s].entries;
    CHECK(entries.size() == expected[s].second.size());
    CHECK(sections[s].index.size() == entries.size());
    for (size_t k = 0; k < entries.size(); ++k) {
      CHECK(entries[k].key == expected[s].second[k].first);
      CHECK(entries[k].value == expected[s].second[k].second);
      const auto at = sections[s].index.find(entries[k].key);
      CHECK(at != sections[s].index.end() && at->second == static_cast<int32_t>(k));
    }
  }
}

// The integer rule, read anew: blanks, a sign, at least one digit and
// nothing else, within 32 bits.
std::optional<int32_t> PlainInteger(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  bool negative = false;
  if (text.starts_with('+') || text.starts_with('-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  if (text.size() > 10) return std::nullopt;
  int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace
}  // namespace varelkon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varelkon;
  using namespace varelkon::fuzz;
  uint32_t hash = 2166136261u;  // FNV-1a
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  FuzzedDataProvider in(data, size);
  const auto pick = in.ConsumeIntegral<uint32_t>();
  const auto valueFrom = in.ConsumeIntegral<uint16_t>();
  const auto valueLength = in.ConsumeIntegralInRange<uint16_t>(0, 40);
  const auto number = in.ConsumeIntegral<int32_t>();
  std::string text = in.ConsumeRemainingBytesAsString();
  if ((hash & 0xFF) == 0 && !text.empty()) {
    const std::string once = text + "\n";
    while (text.size() < (256u << 10)) text += once;
  }

  TKLViniFile ini("unused.ini");
  ini.LoadText(text);
  CheckSameAs(ini, PlainReading(text));

  // What the save writes is read back as the same store, and saves the same.
  const std::string saved = ini.SaveText();
  TKLViniFile again("unused.ini");
  again.LoadText(saved);
  CHECK(again.SaveText() == saved);
  CheckSameAs(again, PlainReading(text));

  // One value changed. A line "[x=y]" is a header, so a key that begins with
  // "[" cannot get a value that ends with "]"; a value has no line end (LF
  // or CR).
  if (!ini.Sections().empty()) {
    const auto& section = ini.Sections()[pick % ini.Sections().size()];
    const std::string sectionName = section.name;
    const std::string key = section.entries[(pick >> 8) % section.entries.size()].key;
    std::string value;
    if (!text.empty()) value = text.substr(valueFrom % text.size(), valueLength);
    std::erase(value, '\n');
    std::erase(value, '\r');
    while (key.starts_with('[') && value.ends_with(']')) value.pop_back();
    ini.WriteString(sectionName, key, value);
    const std::string numberKey = key == "fuzz-number" ? "fuzz-number-2" : "fuzz-number";
    ini.WriteInteger(sectionName, numberKey, number);
    const std::string changed = ini.SaveText();
    TKLViniFile reread("unused.ini");
    reread.LoadText(changed);
    CHECK(reread.SaveText() == changed);
    if (value != TKLViniFile::kNull) CHECK(reread.ReadString(sectionName, key, "?") == value);
    CHECK(reread.ReadInteger(sectionName, numberKey, 0) == number);
    CHECK(reread.Sections().size() == ini.Sections().size());
  }

  // The integer rule on the text's first line, and on a number written.
  const std::string_view firstLine = std::string_view(text).substr(0, text.find('\n'));
  int32_t parsed = 0;
  const auto plain = PlainInteger(firstLine);
  CHECK(ParseInteger(firstLine, parsed) == plain.has_value());
  if (plain) CHECK(parsed == *plain);
  CHECK(ParseInteger(std::to_string(number), parsed) && parsed == number);
  return 0;
}

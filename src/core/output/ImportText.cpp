#include "output/ImportText.h"

#include <uchardet/uchardet.h>
#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <strings.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "editor/EditorText.h"
#include "text/Cp1251.h"
#include "text/IcuText.h"

namespace varelkon {
namespace {

using ConverterPtr = IcuConverter;

ConverterPtr OpenConverter(const char* name) {
  ConverterPtr converter = OpenIcuConverter(name);
  if (!converter) throw std::runtime_error(std::string("ICU has no converter ") + name);
  return converter;
}

std::string IcuToUtf8(const char* from, std::string_view bytes) {
  return varelkon::IcuToUtf8(OpenConverter(from).get(), bytes);
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto length = static_cast<int64_t>(bytes.size());
  for (int64_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

// UTF-16 written without a mark: the high byte of Latin and Cyrillic text is
// 00 or 04 in nearly every unit, while its low bytes hardly ever are. A
// Windows-1251 text with a stray NUL looks nothing like that.
const char* MarklessUtf16(std::string_view bytes) {
  if (bytes.size() < 4 || bytes.size() % 2 != 0 || bytes.find('\0') == std::string_view::npos)
    return nullptr;
  std::array<size_t, 2> zeroOrFour{};  // at even and at odd offsets
  const size_t units = bytes.size() / 2;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x00 || b == 0x04) ++zeroOrFour[i % 2];
  }
  const auto most = [units](size_t n) { return n * 4 >= units * 3; };
  const auto few = [units](size_t n) { return n * 4 <= units; };
  if (most(zeroOrFour[1]) && few(zeroOrFour[0])) return "UTF-16LE";
  if (most(zeroOrFour[0]) && few(zeroOrFour[1])) return "UTF-16BE";
  return nullptr;
}

// --- the four Russian code pages ----------------------------------------------

// How a byte above 0x7F reads in one code page, for the Russian-text score.
struct ByteReading {
  float weight = 0;  // log-likelihood of the character in Russian text
  bool upper = false;
  bool lower = false;
};

struct CodePage {
  const char* name;                // as DecodedText reports it; also ICU's and uchardet's name
  std::array<char32_t, 128> high;  // the characters of the bytes 0x80..0xFF
  std::array<ByteReading, 128> reading;
};

// Letter frequencies of Russian text, per mille, а..я; ё apart.
constexpr std::array<double, 32> kLetterFrequency = {
    80.1, 15.9, 45.4, 17.0, 29.8, 84.5, 9.4, 16.5, 73.5, 12.1, 34.9, 44.0, 32.1, 67.0, 109.7, 28.1,
    47.3, 54.7, 62.6, 26.2, 2.6,  9.7,  4.8, 14.4, 7.3,  3.6,  0.4,  19.0, 17.4, 3.2,  6.4,   20.1};
constexpr double kYoFrequency = 2.0;
// A capital right after a small letter ("чП РПМЕ": KOI8-R read as
// Windows-1251) is almost never Russian.
constexpr double kMidWordCapital = -6;
// Box drawing, control codes, letters of other Cyrillic alphabets: what a
// wrong reading produces.
constexpr double kForeign = -12;

ByteReading Read(char32_t c) {
  const auto logOf = [](double perMille) { return static_cast<float>(std::log(perMille / 1000)); };
  if (c >= U'А' && c <= U'Я') return {logOf(kLetterFrequency[c - U'А']), true, false};
  if (c >= U'а' && c <= U'я') return {logOf(kLetterFrequency[c - U'а']), false, true};
  if (c == U'Ё') return {logOf(kYoFrequency), true, false};
  if (c == U'ё') return {logOf(kYoFrequency), false, true};
  // Typography a song may hold is neutral.
  constexpr std::u32string_view kTypography = U"«»—–…№“”„‘’\u00A0°";
  if (kTypography.find(c) != std::u32string_view::npos) return {};
  return {static_cast<float>(kForeign), false, false};
}

CodePage MakeCodePage(const char* name) {
  CodePage page{name, {}, {}};
  if (std::string_view(name) == "windows-1251") {
    // Our own table: it keeps 0x98, so every byte string survives the way back.
    for (int b = 0x80; b < 0x100; ++b)
      page.high[b - 0x80] = Cp1251ByteToCodePoint(static_cast<unsigned char>(b));
  } else {
    // Only the upper half comes from ICU: its IBM866 table swaps 0x1A, 0x1C
    // and 0x7F as IBM's PC code pages do, which a text file never means.
    const ConverterPtr converter = OpenConverter(name);
    for (int b = 0x80; b < 0x100; ++b) {
      const char byte = static_cast<char>(b);
      UChar unit[2];
      UErrorCode status = U_ZERO_ERROR;
      ucnv_reset(converter.get());
      const int32_t n = ucnv_toUChars(converter.get(), unit, 2, &byte, 1, &status);
      page.high[b - 0x80] = U_SUCCESS(status) && n == 1 ? unit[0] : U'\uFFFD';
    }
  }
  for (int i = 0; i < 128; ++i) page.reading[i] = Read(page.high[i]);
  return page;
}

const std::array<CodePage, 4>& CodePages() {
  // Windows-1251 first: it wins a tie, being what the library keeps.
  static const std::array<CodePage, 4> pages = {MakeCodePage("windows-1251"),
                                                MakeCodePage("KOI8-R"), MakeCodePage("IBM866"),
                                                MakeCodePage("ISO-8859-5")};
  return pages;
}

std::string UchardetGuess(std::string_view bytes) {
  const std::unique_ptr<uchardet, decltype(&uchardet_delete)> detector(uchardet_new(),
                                                                       uchardet_delete);
  if (!detector || uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0) return {};
  uchardet_data_end(detector.get());
  std::string guess = uchardet_get_charset(detector.get());
  if (strcasecmp(guess.c_str(), "CP866") == 0) guess = "IBM866";
  return guess;
}

// Which code page a text with bytes above 0x7F is in. Each of the four
// readings is scored as Russian: the log-frequency of every letter, a penalty
// for a capital inside a word and a heavy one for box drawing and other
// characters no song holds; the best reading wins. Only when another reading
// comes within kNearTie of it (a word or two of text) does uchardet decide
// between them.
//
// Why not uchardet first: on short texts it is often wrong, and wrong most on
// Windows-1251, which decides whether a file is copied byte for byte.
// Measured with the four code pages of each text:
//   227 one- to three-line fragments of 17 folk songs with chord lines:
//     uchardet 859 of 908 (it calls Windows-1251 lines MAC-CYRILLIC, and the
//     capital title "ВО САДУ ЛИ, В ОГОРОДЕ" KOI8-R); uchardet where it names
//     one of the four, else the score: 906; this score: 908.
//   6,000 texts of 40 to 300 bytes from Russian message catalogues:
//     uchardet 23,899 of 24,000; this score: 24,000.
//   5,000 strings of 3 to 25 characters: uchardet 89%, the score alone 98.4%,
//     the score with uchardet settling near ties 99.1%.
constexpr double kNearTie = 3;

const CodePage& DetectCodePage(std::string_view bytes) {
  const auto& pages = CodePages();
  std::array<double, 4> score{};
  std::array<bool, 4> afterSmallLetter{};
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      afterSmallLetter.fill(false);
      continue;
    }
    for (size_t k = 0; k < pages.size(); ++k) {
      const ByteReading& r = pages[k].reading[b - 0x80];
      score[k] += r.weight;
      if (r.upper && afterSmallLetter[k]) score[k] += kMidWordCapital;
      afterSmallLetter[k] = r.lower;
    }
  }
  const size_t best =
      static_cast<size_t>(std::max_element(score.begin(), score.end()) - score.begin());
  const auto nearBest = [&](size_t k) { return score[best] - score[k] < kNearTie; };
  bool nearTie = false;
  for (size_t k = 0; k < pages.size(); ++k) nearTie = nearTie || (k != best && nearBest(k));
  if (nearTie) {
    const std::string guess = UchardetGuess(bytes);
    for (size_t k = 0; k < pages.size(); ++k)
      if (nearBest(k) && strcasecmp(guess.c_str(), pages[k].name) == 0) return pages[k];
  }
  return pages[best];
}

std::string DecodeSingleByte(const CodePage& page, std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out.push_back(ch);
      continue;
    }
    uint8_t units[U8_MAX_LENGTH];
    int32_t n = 0;
    U8_APPEND_UNSAFE(units, n, page.high[b - 0x80]);
    out.append(reinterpret_cast<const char*>(units), static_cast<size_t>(n));
  }
  return out;
}

}  // namespace

DecodedText DecodeImportedText(std::string_view bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
  constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

  if (bytes.starts_with(kUtf8Mark)) {
    const auto text = bytes.substr(kUtf8Mark.size());
    return {"UTF-8", false, IsValidUtf8(text) ? std::string(text) : IcuToUtf8("UTF-8", text)};
  }
  if (bytes.starts_with(kUtf16LeMark))
    return {"UTF-16LE", false, IcuToUtf8("UTF-16LE", bytes.substr(kUtf16LeMark.size()))};
  if (bytes.starts_with(kUtf16BeMark))
    return {"UTF-16BE", false, IcuToUtf8("UTF-16BE", bytes.substr(kUtf16BeMark.size()))};
  if (const char* utf16 = MarklessUtf16(bytes)) return {utf16, false, IcuToUtf8(utf16, bytes)};

  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return {"windows-1251", true, std::string(bytes)};
  // A few IBM866 words are valid UTF-8 by chance ("той" is E2 AE A9), but a
  // line of song never is: a capital or a word starting а..п breaks it.
  if (IsValidUtf8(bytes)) return {"UTF-8", false, std::string(bytes)};

  const CodePage& page = DetectCodePage(bytes);
  if (&page == &CodePages()[0]) return {page.name, true, Cp1251ToUtf8(bytes)};
  return {page.name, false, DecodeSingleByte(page, bytes)};
}

std::string ImportTitle(std::string_view fileName) {
  if (const auto slash = fileName.rfind('/'); slash != std::string_view::npos)
    fileName.remove_prefix(slash + 1);
  if (const auto dot = fileName.rfind('.'); dot != std::string_view::npos)
    fileName = fileName.substr(0, dot);
  return std::string(fileName);
}

ExportKinds ExportKindsFor(std::string_view fileName) {
  std::string lower(fileName);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return {lower.find(".txt") != std::string::npos, lower.find(".html") != std::string::npos};
}

std::string SongFileBytes(std::string_view original, const DecodedText& decoded) {
  return decoded.cp1251 ? std::string(original) : Utf8ToCp1251Lossy(decoded.utf8);
}

std::vector<std::string> CharactersLost(const DecodedText& decoded) {
  return decoded.cp1251 ? std::vector<std::string>{} : CharactersOutsideCp1251(decoded.utf8);
}

}  // namespace varelkon

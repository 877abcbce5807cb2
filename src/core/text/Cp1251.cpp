#include "text/Cp1251.h"

#include <algorithm>
#include <array>

namespace varelkon {
namespace {

// Code points of the bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

// Every code point the code page holds lies below U+2123 (the trade mark
// sign): one byte per code point up to there, 0 for none.
constexpr char32_t kReverseSize = 0x2123;
constexpr std::array<unsigned char, kReverseSize> kReverse = [] {
  std::array<unsigned char, kReverseSize> table{};
  for (int i = 0; i < 128; ++i) table[kHigh[static_cast<size_t>(i)]] = static_cast<unsigned char>(0x80 + i);
  return table;
}();

// The byte for a code point above U+007F, or 0 when the code page has none.
unsigned char ReverseByte(char32_t cp) { return cp < kReverseSize ? kReverse[cp] : 0; }

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at `i`; returns false on a malformed one.
bool DecodeUtf8(std::string_view s, size_t& i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra;
  if (b0 < 0x80) {
    cp = b0;
    extra = 0;
  } else if ((b0 & 0xE0) == 0xC0) {
    cp = b0 & 0x1F;
    extra = 1;
  } else if ((b0 & 0xF0) == 0xE0) {
    cp = b0 & 0x0F;
    extra = 2;
  } else if ((b0 & 0xF8) == 0xF0) {
    cp = b0 & 0x07;
    extra = 3;
  } else {
    return false;
  }
  if (i + extra >= s.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += extra + 1;
  return true;
}

}  // namespace

char32_t Cp1251ByteToCodePoint(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : char32_t{kHigh[byte - 0x80]};
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (char c : cp1251) AppendUtf8(out, Cp1251ByteToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::u16string Cp1251ToUtf16(std::string_view cp1251) {
  std::u16string out;
  out.reserve(cp1251.size());
  for (char c : cp1251)
    out.push_back(static_cast<char16_t>(Cp1251ByteToCodePoint(static_cast<unsigned char>(c))));
  return out;
}

namespace {
template <bool Strict>
bool ConvertUtf8(std::string_view utf8, std::string& out, int& lost) {
  // Every character takes at least one byte of UTF-8 and exactly one of
  // Windows-1251: the text never grows, so it is written straight into room
  // made once.
  const size_t start = out.size();
  out.resize(start + utf8.size());
  char* const begin = out.data() + start;
  char* to = begin;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      *to++ = static_cast<char>(b);
      ++i;
      continue;
    }
    char32_t cp;
    if (!DecodeUtf8(utf8, i, cp)) {
      if (Strict) return false;
      ++lost;
      *to++ = '?';
      ++i;
      continue;
    }
    const unsigned char byte = ReverseByte(cp);
    if (byte == 0) {
      if (Strict) return false;
      ++lost;
      *to++ = '?';
      continue;
    }
    *to++ = static_cast<char>(byte);
  }
  out.resize(start + static_cast<size_t>(to - begin));
  return true;
}
}  // namespace

std::optional<std::string> Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  int lost = 0;
  if (!ConvertUtf8<true>(utf8, out, lost)) return std::nullopt;
  return out;
}

bool Utf8ToCp1251(std::string_view utf8, std::string& out) {
  out.clear();
  int lost = 0;
  return ConvertUtf8<true>(utf8, out, lost);
}

std::string Utf8ToCp1251Lossy(std::string_view utf8, int* lost) {
  std::string out;
  int count = 0;
  ConvertUtf8<false>(utf8, out, count);
  if (lost) *lost = count;
  return out;
}

std::optional<std::string> Utf8SongToCp1251(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  const auto firstHigh = std::find_if_not(bytes.begin(), bytes.end(), isAscii);
  if (firstHigh == bytes.end()) return std::nullopt;  // ASCII reads the same either way
  // One pass: convert while checking, and give up at the first byte that is
  // not UTF-8; a Windows-1251 text fails at once, at its first letter.
  size_t i = static_cast<size_t>(firstHigh - bytes.begin());
  std::string out;
  out.reserve(bytes.size());
  if (bytes.starts_with(kByteOrderMark))
    i = kByteOrderMark.size();
  else
    out.append(bytes.substr(0, i));
  while (i < bytes.size()) {
    const size_t run = i;
    while (i < bytes.size() && isAscii(bytes[i])) ++i;
    out.append(bytes.substr(run, i - run));
    if (i == bytes.size()) break;
    char32_t cp;
    if (!DecodeUtf8(bytes, i, cp)) return std::nullopt;
    const unsigned char byte = ReverseByte(cp);
    out.push_back(byte == 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

}  // namespace varelkon

/*
 * Checks the Windows-1251 conversions: every byte survives a trip to UTF-8 and back, each assigned
 * byte decodes to the code point ICU gives, strict conversion from UTF-8 refuses what the code
 * page cannot hold or what is not valid UTF-8, and lossy conversion puts '?' in place of each lost
 * character and counts them.
 */
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include "text/Cp1251.h"

namespace varelkon {
namespace {

TEST(Cp1251, EveryByteSurvivesTheRoundTripThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // All 256 bytes must come back, 0x98 included, so even the unassigned byte is turned into UTF-8
  // that converts back to it.
  const auto back = Utf8ToCp1251(Cp1251ToUtf8(all));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
}

TEST(Cp1251, AgreesWithIcuOnEveryAssignedByte) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* icu = ucnv_open("windows-1251", &status);
  ASSERT_TRUE(U_SUCCESS(status));
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;  // unassigned in the code page
    const char byte = static_cast<char>(b);
    UChar unit[4];
    status = U_ZERO_ERROR;
    // Each byte of this code page decodes to one UTF-16 unit, so anything other than n == 1 is a
    // failure.
    const int32_t n = ucnv_toUChars(icu, unit, 4, &byte, 1, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(Cp1251ByteToCodePoint(static_cast<unsigned char>(b)), char32_t{unit[0]})
        << "byte " << b;
  }
  ucnv_close(icu);
}

TEST(Cp1251, StrictConversionRefusesWhatTheCodePageCannotHold) {
  struct Case {
    const char* utf8;
    bool convertible;
  };
  const Case cases[] = {
      {"Ёлка №5 «ёж» — €", true},
      {"plain ascii", true},
      {"日本", false},
      {"\xff", false},          // not UTF-8
      {"\xC0\x80", false},      // overlong
      {"\xD0", false},          // cut short
      {"\xED\xA0\x80", false},  // a surrogate
      {"caf\xC3\xA9", false},   // é is not in Windows-1251
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1251(c.utf8).has_value(), c.convertible) << c.utf8;
  EXPECT_EQ(*Utf8ToCp1251("Ёё"), "\xA8\xB8");
}

TEST(Cp1251, LossyConversionMarksAndCountsWhatIsLost) {
  int lost = 0;
  // A lost character counts once whatever its length: the three bytes of 日 give one '?', the stray
  // 0xFF another, so lost is 2.
  EXPECT_EQ(Utf8ToCp1251Lossy("Я日\xffz", &lost), "\xDF??z");
  EXPECT_EQ(lost, 2);
}

}  // namespace
}  // namespace varelkon

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/EditorText.h"

namespace varelkon {
namespace {

TEST(LoadEditorText, EveryLineEndBecomesCrLf) {
  struct Case {
    std::string file, text;
  };
  const Case cases[] = {
      {"", ""},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\rb\r", "a\r\nb\r\n"},
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\r\nb", "a\r\nb"},  // no line end after the last line: none added
      {"a\nb\rc\r\nd", "a\r\nb\r\nc\r\nd"},
      {"\n\r", "\r\n\r\n"},  // LF then CR: two bare ends
      {"\r\r\n", "\r\n\r\n"},
      {"\r\n\n", "\r\n\r\n"},
      {"\r", "\r\n"},
      {"Ёлка\tёж\n", "Ёлка\tёж\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadEditorText(c.file), c.text) << c.file;
}

TEST(LoadEditorText, AlreadyLoadedTextStaysAsItIs) {
  const std::string loaded = LoadEditorText("x\ry\n\nz\r\n\r");
  EXPECT_EQ(LoadEditorText(loaded), loaded);
}

TEST(CharactersOutsideCp1251, ListsEachOnceInOrder) {
  struct Case {
    std::string text;
    std::vector<std::string> outside;
  };
  const Case cases[] = {
      {"", {}},
      {"Ёлка — ёж… «№5» €™", {}},  // the em dash is 0x97 there, the ellipsis 0x85
      {"Припев:\t\tAm\r\n", {}},
      {"Grüße", {"ü", "ß"}},
      {"日本日本", {"日", "本"}},
      {"ля 🎸 ля 🎸!", {"🎸"}},
      {"é, ü, é", {"é", "ü"}},
      {"a\xffz\xc3_", {"\xEF\xBF\xBD"}},   // bytes that are not UTF-8, listed once
      {"\xED\xA0\x80", {"\xEF\xBF\xBD"}},  // an encoded surrogate is not UTF-8 either
      {"\xEF\xBF\xBD a\xff", {"\xEF\xBF\xBD"}},  // a real U+FFFD and broken bytes: one entry
  };
  for (const auto& c : cases) EXPECT_EQ(CharactersOutsideCp1251(c.text), c.outside) << c.text;
}

TEST(CharactersOutsideCp1251, LargeText) {
  std::string text;
  while (text.size() < (4u << 20)) text += "Степь да степь кругом — путь далёк лежит.\r\n";
  EXPECT_TRUE(CharactersOutsideCp1251(text).empty());
  text += "ü";
  text += "Я";
  text += "ü";
  EXPECT_EQ(CharactersOutsideCp1251(text), std::vector<std::string>{"ü"});
}

}  // namespace
}  // namespace varelkon

// The library tree's order does not depend on the user's locale. ctest runs
// this program (with the tests of LibraryTreeTest.cpp) twice: under
// ru_RU.UTF-8 and under C. Like the program, which takes the locale from the
// environment at start, main sets the process locale from LANG and LC_ALL
// before any test runs; the first test proves that this locale took effect.
#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestText.h"
#include "library/LibraryTree.h"

namespace varelkon {
namespace {

std::string g_setlocaleResult;  // what setlocale(LC_ALL, "") gave; "(null)" for a failure

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

TEST(LibraryLocale, TheLocaleOfTheEnvironmentIsInEffect) {
  const std::string lang = Env("LANG");
  ASSERT_TRUE(lang == "ru_RU.UTF-8" || lang == "C") << "LANG=" << lang;
  ASSERT_EQ(Env("LC_ALL"), lang);
  // A missing locale fails here: scripts/install-deps installs locales-all.
  ASSERT_EQ(g_setlocaleResult, lang) << "locale " << lang << " is not available";

  // The C library sorts by the locale now: "а" (U+0430, bytes D0 B0) before
  // "Б" (U+0411, bytes D0 91) in Russian, the other way round in C.
  const int coll = std::strcoll("а", "Б");
  if (lang == "C") {
    EXPECT_STREQ(nl_langinfo(CODESET), "ANSI_X3.4-1968");
    EXPECT_GT(coll, 0);
  } else {
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
    EXPECT_LT(coll, 0);
  }
}

// The same order under every locale: Russian rules, Cyrillic before Latin,
// digits first; "ё" sorts as "е" and comes after it when all else is equal;
// case decides only between otherwise equal names, lower case first.
TEST(LibraryLocale, TreeOrderIsFixed) {
  const std::vector<std::string> folders = {"Вишня", "Ж"};
  const std::vector<std::string> songs = {"Zebra", "Ёлка", "б",      "Apple", "ель",
                                          "А",     "9",    "Ёж",     "а",     "еж",
                                          "apple", "Б",    "Яблоко", "ёж",    "10"};
  test::TempDir dir;
  for (const auto& f : folders) dir.Folder("songs/" + f);
  for (const auto& s : songs) dir.Write("songs/" + s + ".txt");
  LibraryTree tree(dir.path());
  ASSERT_EQ(tree.Rescan(), static_cast<int>(songs.size()));
  std::string order;
  for (int i = 0; i < tree.TopLevelCount(); ++i)
    order += Cp1251ToUtf8(tree.TopLevel(i)->Text()) + (tree.TopLevel(i)->IsFolder() ? "/ " : " ");
  EXPECT_EQ(order, "10 9 а А б Б Вишня/ еж ёж Ёж Ёлка ель Ж/ Яблоко apple Apple Zebra ");
}

}  // namespace
}  // namespace varelkon

int main(int argc, char** argv) {
  const char* result = std::setlocale(LC_ALL, "");
  varelkon::g_setlocaleResult = result ? result : "(null)";
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

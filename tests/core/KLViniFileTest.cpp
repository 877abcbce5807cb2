/*
 * Tests TKLViniFile, a store of INI sections that loads text, answers typed reads and writes, and
 * saves as text or to its file. Most cases load text, then compare SaveText, so they check both
 * how odd lines are read and the form written back: CR LF line ends, a blank line between
 * sections, and sections without keys dropped. A read that misses stores its default, so a save
 * after reads shows what was found. The file tests use a TempDir and cover replacing a file, a
 * save that fails and a folder where a file should be.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "settings/KLViniFile.h"

namespace varelkon {
namespace {

using test::TempDir;

// Loads `input` (LF line ends for readability), runs `use` on the store and
// returns what the save writes.
template <typename F>
std::string RoundTrip(const std::string& input, F use) {
  // Only LoadText and SaveText are used, so the store's file name plays no part.
  TKLViniFile ini("unused.ini");
  ini.LoadText(input);
  use(ini);
  return ini.SaveText();
}

TEST(KLViniFile, FileSyntaxCases) {
  struct Case {
    const char* name;
    std::string input;
    std::string saved;
  };
  const Case cases[] = {
      {"blanks around = belong to key and value", "[s]\nkey = value\n", "[s]\r\nkey = value\r\n"},
      {"keys before the first header go to Unknown", "a=1\n[s]\nb=2\n",
       "[Unknown]\r\na=1\r\n\r\n[s]\r\nb=2\r\n"},
      {"[] is neither header nor key", "[]\nx=1\n", "[Unknown]\r\nx=1\r\n"},
      {"[a=b] is a header", "[a=b]\nk=v\n", "[a=b]\r\nk=v\r\n"},
      {"= at the start gives the empty key", "[s]\n=v\n", "[s]\r\n=v\r\n"},
      {"further = belong to the value", "[s]\nk=a=b\n", "[s]\r\nk=a=b\r\n"},
      {"comments without = are dropped, with = become keys", "[s]\n;note\n;a=b\n",
       "[s]\r\n;a=b\r\n"},
      {"sections differ by case", "[View]\nk=1\n[view]\nk=2\n",
       "[View]\r\nk=1\r\n\r\n[view]\r\nk=2\r\n"},
      {"a header without keys disappears", "[empty]\n[s]\nk=v\n[gone]\n", "[s]\r\nk=v\r\n"},
      {"a repeated header adds to the first; a repeated key keeps place, takes last value",
       "[a]\nx=1\ny=2\n[b]\nz=3\n[a]\nx=9\nw=4\n",
       "[a]\r\nx=9\r\ny=2\r\nw=4\r\n\r\n[b]\r\nz=3\r\n"},
      {"CR LF and LF both end lines; blank lines are skipped", "[s]\r\n\r\nk=v\r\n\n\nj=w",
       "[s]\r\nk=v\r\nj=w\r\n"},
      {"header blanks are kept", "[ a b ]\nk=v\n", "[ a b ]\r\nk=v\r\n"},
      {"binary junk without = or headers leaves nothing", std::string("\x01\xff\0junk\n", 9), ""},
  };
  // The callback does nothing, so each row checks parsing and saving alone.
  for (const auto& c : cases) EXPECT_EQ(RoundTrip(c.input, [](TKLViniFile&) {}), c.saved) << c.name;
}

TEST(KLViniFile, ReadingStoresDefaultsAndNullCountsAsMissing) {
  TKLViniFile ini("unused.ini");
  // "key =x" stores the key "key " with its blank, and "__NULL__" is a value that counts as
  // missing.
  ini.LoadText("[s]\nkey =x\nnull=__NULL__\nn=abc\nm= -12\nbig=2147483648\nplus=+7\n");
  EXPECT_EQ(ini.ReadString("s", "key", "d"), "d");  // "key " is another key
  EXPECT_EQ(ini.ReadString("s", "null", "d2"), "d2");
  EXPECT_EQ(ini.ReadInteger("s", "n", 5), 5);    // abc gives the default
  EXPECT_EQ(ini.ReadInteger("s", "m", 5), -12);  // leading blanks and sign
  // A failed integer read writes its default in place of the text, as n=5 and big=5 in the save
  // show; successful reads keep the text as written, as " -12" and "+7".
  EXPECT_EQ(ini.ReadInteger("s", "big", 5), 5);  // outside 32 bits
  EXPECT_EQ(ini.ReadInteger("s", "plus", 5), 7);
  EXPECT_EQ(ini.ReadInteger("new", "k", -3), -3);
  ini.WriteInteger("new", "w", 42);
  // A key read but missing is appended to the end of its section; a new section goes at the end of
  // the file.
  EXPECT_EQ(ini.SaveText(),
            "[s]\r\nkey =x\r\nnull=d2\r\nn=5\r\nm= -12\r\nbig=5\r\nplus=+7\r\nkey=d\r\n"
            "\r\n[new]\r\nk=-3\r\nw=42\r\n");
}

TEST(KLViniFile, IntegerRule) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  // Accepted: leading blanks, an optional sign and decimal digits within 32 bits; rejected:
  // trailing blanks, tabs, hex, a lone sign and empty text.
  const Case cases[] = {
      {"0", true, 0},
      {"  15", true, 15},
      {"-2147483648", true, INT32_MIN},
      {"2147483647", true, INT32_MAX},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"-", false, 0},
      {"12 ", false, 0},
      {"1a", false, 0},
      {"0x10", false, 0},
      {"\t3", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    int32_t value = 0;
    EXPECT_EQ(ParseInteger(c.text, value), c.ok) << c.text;
    // The value is only checked when parsing succeeds.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(KLViniFile, SavingReplacesTheFileWholeAndKeepsItOnFailure) {
  TempDir dir;
  const auto file = dir.Write("config.ini", "[old]\nk=v\n");
  FileResult result;
  auto ini = TKLViniFile::CreateFromFile(file, result);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(ini->ReadString("old", "k", ""), "v");
  ini->WriteString("new", "x", "1");
  ASSERT_TRUE(ini->Save());
  std::string bytes;
  ReadFileBytes(file, bytes);
  // The file was written with LF, but the save uses CR LF throughout.
  EXPECT_EQ(bytes, "[old]\r\nk=v\r\n\r\n[new]\r\nx=1\r\n");

  // A store whose file cannot be written: the old file stays, the store too.
  std::filesystem::create_directory(dir.path() / "taken.ini");  // a folder in the way
  TKLViniFile blocked(dir.path() / "taken.ini");
  blocked.WriteString("s", "k", "v");
  const FileResult failed = blocked.Save();
  EXPECT_FALSE(failed.ok);
  EXPECT_FALSE(failed.error.empty());
  // After the failed save the store keeps its contents.
  EXPECT_EQ(blocked.SaveText(), "[s]\r\nk=v\r\n");
}

TEST(KLViniFile, MissingAndUnreadableFiles) {
  TempDir dir;
  FileResult result;
  auto missing = TKLViniFile::CreateFromFile(dir.path() / "none.ini", result);
  // A missing file is no error: the store just starts empty.
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(missing->Sections().empty());

  std::filesystem::create_directory(dir.path() / "dir.ini");
  auto unreadable = TKLViniFile::CreateFromFile(dir.path() / "dir.ini", result);
  EXPECT_FALSE(result.ok);
  // An unreadable file gives an error text and still returns a store, which is empty.
  EXPECT_EQ(result.error, "Is a directory");
  EXPECT_TRUE(unreadable->Sections().empty());
}

TEST(KLViniFile, HugeFileOfDistinctKeysLoadsInOnePass) {
  std::string text = "[s]\n";
  for (int i = 0; i < 500000; ++i)
    text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  TKLViniFile ini("unused.ini");
  ini.LoadText(text);
  ASSERT_EQ(ini.Sections().size(), 1u);
  EXPECT_EQ(ini.Sections()[0].entries.size(), 500000u);
  EXPECT_EQ(ini.ReadInteger("s", "key499999", 0), 499999);
}

// A damaged file: a huge section name, then many key lines, then the same
// section again. The keys land in the one section, in order.
TEST(KLViniFile, HugeSectionNameWithManyKeys) {
  const std::string name(1 << 16, 's');
  std::string text = "[" + name + "]\n";
  // Each pass adds the empty key and one of k0, k1 or k2, so the 40000 lines give only four
  // distinct keys; x follows, and y, after the repeated header, joins the same section.
  for (int i = 0; i < 20000; ++i) text += "=\nk" + std::to_string(i % 3) + "=v\n";
  text += "x=1\n[" + name + "]\ny=2\n";
  TKLViniFile ini("unused.ini");
  ini.LoadText(text);
  ASSERT_EQ(ini.Sections().size(), 1u);
  const auto& entries = ini.Sections()[0].entries;
  ASSERT_EQ(entries.size(), 6u);  // "", k0, k1, k2, x, y
  EXPECT_EQ(entries[0].key, "");
  EXPECT_EQ(entries[3].key, "k2");
  EXPECT_EQ(ini.ReadString(name, "x", ""), "1");
  EXPECT_EQ(ini.ReadString(name, "y", ""), "2");
}

}  // namespace
}  // namespace varelkon

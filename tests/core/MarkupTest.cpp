/*
 * Checks the line-editing rules of the song markup through table-driven cases, each calling one
 * markup function on a line and comparing the whole result. The functions take a line and return a
 * new string, so every case stands alone and no state is shared. The last two tests feed every
 * byte value and lines of a hundred thousand characters, to show that the same rules hold on input
 * no song holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/Markup.h"

namespace varelkon {
namespace {

TEST(MyInsert, ReplacesTheLabelColumn) {
  struct Case {
    std::string line, label, result;
  };
  // In the first row, "(2)" and the two TABs after it are dropped and "Припев:\t\t" takes their
  // place. Only the first run of TABs ends the label column, so later TABs stay, as the "Соло:"
  // row shows. The label's first "&" is taken out, so "&&" leaves one "&".
  const Case cases[] = {
      {"(2)\t\tТекст", "Припев:\t\t", "Припев:\t\tТекст"},
      {"Текст", "Припев:\t\t", "Припев:\t\tТекст"},  // no TAB: all the text stays
      {"", "Припев:\t\t", "Припев:\t\t"},
      {"\t\t\tТекст", "Соло:\t\t", "Соло:\t\tТекст"},  // the whole run of TABs goes
      {"Соло:\tтекст\tещё", "Аккорды:\t", "Аккорды:\tтекст\tещё"},
      {"x", "&Аккорды:\t", "Аккорды:\tx"},
      {"x", "a&&b\t", "a&b\tx"},  // only the first "&" is an accelerator mark
      {"(1)\tтекст", "", "текст"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyInsert(c.line, c.label), c.result) << c.line;
}

// Each of the sixteen verse captions, written with two TABs, turns the line into "(i)" for i from
// 1 to 16; the captions' "&" marks never reach the line.
TEST(MyInsert, VerseNumbersWriteTheirLabels) {
  const std::vector<std::string> captions = VerseCaptions();
  ASSERT_EQ(captions.size(), 16u);
  for (size_t i = 0; i < captions.size(); ++i)
    EXPECT_EQ(MyInsert("(2)\t\tТекст", captions[i] + "\t\t"),
              "(" + std::to_string(i + 1) + ")\t\tТекст")
        << captions[i];
  // The tenth caption carries its mark inside the number, and dropping it gives "(10)"; a label
  // without any "&" is written as it stands.
  EXPECT_EQ(captions[9], "(1&0)");
  EXPECT_EQ(MyInsert("", "(1&0)\t\t"), "(10)\t\t");
  EXPECT_EQ(MyInsert("", "(12)\t\t"), "(12)\t\t");
}

// As the every-byte test shows with "&2 раза", the caption loses its "&" and is appended after a
// blank. On an empty line only that appended text remains.
TEST(RepeatCount, AppendsTheCaptionWithoutItsMark) {
  const std::vector<std::string> appended = {" 2 раза", " 3 раза", " 4 раза", " 5 раз",
                                             " 6 раз",  " 7 раз",  " 8 раз",  " много раз"};
  const std::vector<std::string> captions = RepeatCaptions();
  ASSERT_EQ(captions.size(), appended.size());
  for (size_t i = 0; i < captions.size(); ++i) {
    EXPECT_EQ(AppendRepeatCount("\t\tТекст }", captions[i]), "\t\tТекст }" + appended[i]);
    EXPECT_EQ(AppendRepeatCount("", captions[i]), appended[i]);
  }
}

// The line commands of the "Сервис" menu, each on its own examples.
TEST(LineCommands, Examples) {
  using Command = std::string (*)(std::string_view);
  struct Case {
    const char* command;
    // Every command takes a view of the line and returns the new line, so one table can hold all
    // five.
    Command run;
    std::string line, result;
  };
  // AccordsInBrackets puts "<" after the last TAB and ">" at the end. A line without a TAB first
  // gets "\t\t", loses its outer blanks and has commas spaced, so " Am,Dm " becomes "<Am, Dm>"; an
  // all-blank line gives "". MakeChordLine keeps the text and puts ">" before it, adding "\t\t"
  // unless the line starts with a TAB; a line that already starts with ">" is left alone.
  const Case cases[] = {
      {"brackets", AccordsInBrackets, "", ""},
      {"brackets", AccordsInBrackets, "Am  Dm", "\t\t<Am  Dm>"},
      {"brackets", AccordsInBrackets, "Припев:\t\tAm", "Припев:\t\t<Am>"},
      {"brackets", AccordsInBrackets, "\t\t<Am>", "\t\t<<Am>>"},
      {"brackets", AccordsInBrackets, "   ", ""},
      {"brackets", AccordsInBrackets, " Am,Dm ", "\t\t<Am, Dm>"},               // formatted first
      {"brackets", AccordsInBrackets, "Припев:\tAm ,Dm", "Припев:\t<Am ,Dm>"},  // not formatted
      {"brackets", AccordsInBrackets, "Припев:\tAm\tDm", "Припев:\tAm\t<Dm>"},  // the last TAB
      {"brackets", AccordsInBrackets, "Соло:\t\t", "Соло:\t\t<>"},

      {"chord line", MakeChordLine, "", ">\t\t"},
      {"chord line", MakeChordLine, "Am   Dm", ">\t\tAm   Dm"},
      {"chord line", MakeChordLine, "\t\tAm", ">\t\tAm"},
      {"chord line", MakeChordLine, ">\t\tAm", ">\t\tAm"},
      {"chord line", MakeChordLine, "Припев:\tAm", ">\t\tПрипев:\tAm"},
      {"chord line", MakeChordLine, "\tAm", ">\tAm"},
      {"chord line", MakeChordLine, ">Am", ">Am"},

      {"comment", MakeCommentLine, "", "!\t\t"},
      {"comment", MakeCommentLine, "Текст", "!\t\tТекст"},
      {"comment", MakeCommentLine, "Припев:\t\tТекст", "!\t\tТекст"},
      {"comment", MakeCommentLine, "!\t\tТекст", "!\t\tТекст"},
      {"comment", MakeCommentLine, "!Текст", "!Текст"},
      {"comment", MakeCommentLine, "Припев:\t\t", "!\t\t"},
      {"comment", MakeCommentLine, "\t\tТекст", "!\t\tТекст"},
      {"comment", MakeCommentLine, "!\tТекст", "!\t\tТекст"},
      {"comment", MakeCommentLine, "Текст\tещё", "!\t\tещё"},  // before a TAB is a label
      {"comment", MakeCommentLine, "a\t!b", "!b"},

      {"delete chords", DeleteAccordMarks, ">\t\t<Am> <Dm>", "\t\tAm Dm"},
      {"delete chords", DeleteAccordMarks, "<<>>", ""},
      {"delete chords", DeleteAccordMarks, "a->b", "a-b"},

      {"erase comments", EraseComments, "!\t\tкомментарий", "\t\tкомментарий"},
      {"erase comments", EraseComments, "Соло:\t\tтекст", "\t\tтекст"},
      {"erase comments", EraseComments, "(3)\tтекст", "\t\tтекст"},
      {"erase comments", EraseComments, ">\t\tAm", "\t\tAm"},
      {"erase comments", EraseComments, "текст", "\t\tтекст"},
      {"erase comments", EraseComments, "", "\t\t"},
  };
  // MakeCommentLine drops the label before the first TAB, together with that TAB run, and writes
  // "!\t\t" before the rest, so "a\t!b" keeps only "!b", which starts with "!" already.
  // EraseComments drops the label the same way and writes "\t\t". DeleteAccordMarks removes every
  // "<" and ">", so "<<>>" gives "".
  for (const auto& c : cases) EXPECT_EQ(c.run(c.line), c.result) << c.command << ": " << c.line;
}

// InsertedComment gives the caption the "!\t\t" shape that MakeCommentLine writes.
TEST(InsertedComment, IsACommentLineOfTheCaption) {
  EXPECT_EQ(InsertedComment("Припев"), "!\t\tПрипев");
  EXPECT_EQ(InsertedComment("Проигрыш"), "!\t\tПроигрыш");
}

// For two blocks, the heading row has a "1" at the second place of each 15-wide block. Five equal
// grid rows behind two TABs follow, then one empty line.
TEST(ChordGrid, TwoBlocks) {
  const std::string grid = "\t\t|---+---+---   |---+---+---";
  const std::vector<std::string> expected = {
      "Аккорды:\t 1              1          ", grid, grid, grid, grid, grid, ""};
  EXPECT_EQ(ChordGridTemplate(2), expected);
}

TEST(ChordGrid, WidthGrowsByFifteenPerBlock) {
  const std::string head = "Аккорды:\t";
  for (int n : {1, 5}) {
    const std::vector<std::string> lines = ChordGridTemplate(n);
    ASSERT_EQ(lines.size(), 7u) << n;
    // Blocks are 12 wide and parted by 3 blanks, so one block spans 12 places and five span 72;
    // the last block has no blanks after it.
    const size_t width = 12 * static_cast<size_t>(n) + 3 * static_cast<size_t>(n - 1);
    ASSERT_TRUE(lines[0].starts_with(head)) << n;
    const std::string digits = lines[0].substr(head.size());
    EXPECT_EQ(digits.size(), width) << n;
    for (size_t i = 0; i < digits.size(); ++i)  // a "1" at the second place of every block
      EXPECT_EQ(digits[i], i % 15 == 1 ? '1' : ' ') << n << " at " << i;
    for (int row = 1; row <= 5; ++row) {
      EXPECT_EQ(lines[static_cast<size_t>(row)].size(), 2 + width) << n;
      EXPECT_EQ(lines[static_cast<size_t>(row)], lines[1]) << n;
    }
    // Index i % 15 picks the expected character from the repeating pattern; the row's first two
    // characters are the TABs.
    for (size_t i = 0; i < width; ++i)
      EXPECT_EQ(lines[1][2 + i], "|---+---+---   "[i % 15]) << n << " at " << i;
    EXPECT_EQ(lines[6], "") << n;
  }
  EXPECT_EQ(ChordGridTemplate(1)[1], "\t\t|---+---+---");
  // The menu offers 1 to 5; anything else is held to that range.
  EXPECT_EQ(ChordGridTemplate(0), ChordGridTemplate(1));
  EXPECT_EQ(ChordGridTemplate(-7), ChordGridTemplate(1));
  EXPECT_EQ(ChordGridTemplate(9), ChordGridTemplate(5));
}

// --- input no song holds -----------------------------------------------------

TEST(MarkupBadInput, EveryByteValue) {
  // Byte 9 is the only TAB, so bytes 0 to 8 form the label column and content starts at byte 10.
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string afterTab = all.substr(10);  // byte 9 is the only TAB
  EXPECT_EQ(MyInsert(all, "(1)\t\t"), "(1)\t\t" + afterTab);
  EXPECT_EQ(EraseComments(all), "\t\t" + afterTab);
  // The line has a TAB, so the content after it is bracketed as it stands, without being
  // formatted.
  EXPECT_EQ(AccordsInBrackets(all), all.substr(0, 10) + "<" + afterTab + ">");
  // The line starts with byte 0, neither ">" nor TAB, so all of it stays behind ">\t\t".
  EXPECT_EQ(MakeChordLine(all), ">\t\t" + all);
  EXPECT_EQ(MakeCommentLine(all), "!\t\t" + afterTab);
  std::string noMarks = all;
  std::erase(noMarks, '<');
  std::erase(noMarks, '>');
  EXPECT_EQ(DeleteAccordMarks(all), noMarks);
  EXPECT_EQ(AppendRepeatCount(all, "&2 раза"), all + " 2 раза");
}

TEST(MarkupBadInput, LinesOfAHundredThousandCharacters) {
  const std::string tabs(100000, '\t');
  // The whole line is one TAB run, so MyInsert and MakeCommentLine leave no content,
  // AccordsInBrackets adds "<>" after the last TAB, and MakeChordLine, seeing a leading TAB, adds
  // only ">".
  EXPECT_EQ(MyInsert(tabs, "(1)\t\t"), "(1)\t\t");
  EXPECT_EQ(EraseComments(tabs + "x"), "\t\tx");
  EXPECT_EQ(AccordsInBrackets(tabs), tabs + "<>");
  EXPECT_EQ(MakeChordLine(tabs), ">" + tabs);
  EXPECT_EQ(MakeCommentLine(tabs), "!\t\t");

  std::string chords;
  while (chords.size() < 100000) chords += "Am Dm ";
  // The chords have no TAB, so bracketing trims the final blank; MakeCommentLine keeps it.
  const std::string trimmed = chords.substr(0, chords.size() - 1);
  EXPECT_EQ(AccordsInBrackets(chords), "\t\t<" + trimmed + ">");
  EXPECT_EQ(MakeCommentLine(chords), "!\t\t" + chords);

  std::string cells;
  while (cells.size() < 100000) cells += "a\t";
  // The label "a" and its TAB go; the line ends in a TAB, so bracketing appends "<>" at the very
  // end.
  EXPECT_EQ(MakeCommentLine(cells), "!\t\t" + cells.substr(2));
  EXPECT_EQ(AccordsInBrackets(cells), cells + "<>");

  std::string bracketed, bare;
  for (int i = 0; i < 25000; ++i) {
    bracketed += "<Am>";
    bare += "Am";
  }
  EXPECT_EQ(DeleteAccordMarks(bracketed), bare);
}

}  // namespace
}  // namespace varelkon

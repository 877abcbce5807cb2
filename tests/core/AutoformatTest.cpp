#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "editor/Autoformat.h"

namespace varelkon {
namespace {

struct LineCase {
  std::string before;
  std::string after;
};

// The autoformatter's own worked examples, each with the line it must give.
const std::vector<LineCase>& WorkedExamples() {
  static const std::vector<LineCase> cases = {
      {"Текст песни ,тут", "\t\tТекст песни, тут"},
      {"   Текст", "\t\tТекст"},
      {"\t\tТекст", "\t\tТекст"},
      {"Припев:\t\t  Текст\tдальше  ", "Припев:\t\tТекст дальше"},
      {"Припев:\tТекст,текст", "Припев:\tТекст, текст"},
      {"(1)\tЯ иду", "(1)\tЯ иду"},
      {"  !\tкомментарий,тут", "!\tкомментарий, тут"},
      {">\tAm\tDm", ">\tAm Dm"},
      {">\t\tAm   Dm", ">\t\tAm   Dm"},
      {"Am     Dm", "\t\tAm     Dm"},
      {"1) -8-7-5---", "\t\t1) -8-7-5---"},
      {"Припев:", "\t\tПрипев:"},
      {"!комментарий", "\t\t! комментарий"},
      {"abc\tdef:\tghi", "abc\tdef: ghi"},
      {"Соло:\t\t", "Соло:\t\t"},
      {"   ", ""},
      {"\t\t", ""},
  };
  return cases;
}

TEST(MyFormat, WorkedExamples) {
  for (const auto& c : WorkedExamples()) EXPECT_EQ(MyFormat(c.before), c.after) << c.before;
}

TEST(MyFormat, EdgeCases) {
  const LineCase cases[] = {
      {"a , , b", "\t\ta,, b"},
      {"\"Нет\",сказал он.", "\t\t\"Нет\", сказал он."},
      {"Да...да", "\t\tДа... да"},
      {"3.14", "\t\t3. 14"},
      {"12:30", "\t\t12: 30"},
      {"Текст     !", "\t\tТекст!"},                  // a whole run of blanks before a mark goes
      {"Текст \t , дальше", "\t\tТекст, дальше"},     // a TAB becomes a blank first
      {"\x01\x1f Текст\x7f\x02", "\t\tТекст\x7f"},    // 0..32 trimmed, DEL is text
      {"\t\t(2)\tТекст", "(2)\tТекст"},               // the label is found after the lead is gone
      {"Припев:\t\tA\x01\tB", "Припев:\t\tA\x01 B"},  // inner control characters stay
  };
  for (const auto& c : cases) EXPECT_EQ(MyFormat(c.before), c.after) << c.before;
}

// A formatted line formats to itself when it is unlabelled or its label column
// is a comment mark, a chord mark, or text ending in ":" or ")".
TEST(MyFormat, FormattedLinesAreStable) {
  const char* lines[] = {
      "\t\tТекст песни, тут",
      "Припев:\tТекст, текст",
      "Припев:\t\tТекст дальше",
      "(1)\tЯ иду",
      "(12)\t\tЯ иду",
      "!\tкомментарий, тут",
      ">\t\tAm   Dm",
      "Соло:\t\t",
      "\t\t! комментарий",
      "",
  };
  for (const char* line : lines) EXPECT_EQ(MyFormat(line), line) << line;
  for (const auto& c : WorkedExamples()) {
    if (c.before == "abc\tdef:\tghi") continue;  // see the next test
    EXPECT_EQ(MyFormat(c.after), c.after) << c.before;
  }
}

// Labelled only because ":\t" stands after the first TAB: the label column is
// "a\t", so the next run no longer sees a label.
TEST(MyFormat, LineLabelledBehindItsFirstTabIsNotStable) {
  const std::string once = MyFormat("a\tb:\tc");
  EXPECT_EQ(once, "a\tb: c");
  const std::string twice = MyFormat(once);
  EXPECT_EQ(twice, "\t\ta b: c");
  EXPECT_EQ(MyFormat(twice), twice);
}

TEST(LabelColumn, SplitAtTheFirstTabRun) {
  struct Case {
    std::string line, label, rest;
  };
  const Case cases[] = {
      {"", "", ""},
      {"Текст без таба", "", "Текст без таба"},
      {"Припев:\t\tТекст\tещё", "Припев:\t\t", "Текст\tещё"},
      {"(1)\tЯ", "(1)\t", "Я"},
      {"\t\tТекст", "\t\t", "Текст"},
      {"Соло:\t\t", "Соло:\t\t", ""},
      {"\t", "\t", ""},
      {"a \tb", "a \t", "b"},
  };
  for (const auto& c : cases) {
    const LabelColumn split = SplitLabelColumn(c.line);
    EXPECT_EQ(split.label, c.label) << c.line;
    EXPECT_EQ(split.rest, c.rest) << c.line;
  }
}

TEST(LabelColumn, LabelledLines) {
  struct Case {
    const char* line;
    bool labelled;
  };
  const Case cases[] = {
      {"!\tкомментарий", true},   {"  \x01!\tкомментарий", true},
      {">\t\tAm", true},          {"x(1)\tтекст", true},
      {"abc\tdef:\tghi", true},   {"Припев:\t", true},
      {"!комментарий", false},    {"! \tкомментарий", false},
      {">Am\tDm", false},         {"Припев:", false},
      {"Припев: \tтекст", false}, {"\t\tтекст", false},
      {"x!\tтекст", false},       {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsLabelledLine(c.line), c.labelled) << c.line;
}

TEST(FixPunctuationSpacing, Rules) {
  const LineCase cases[] = {
      {"", ""},
      {"a,b", "a, b"},
      {"a ,b", "a, b"},
      {"a    .", "a."},
      {"a  . ,  ;b", "a.,; b"},  // blanks between marks go too
      {"3.14 12:30", "3. 14 12: 30"},
      {"Да...да", "Да... да"},
      {"Что?!Да", "Что?! Да"},
      {"a.\"b\" c.'d'", "a.\"b\" c.'d'"},  // quotes and apostrophes follow a mark directly
      {"a.\tb", "a. \tb"},                 // only a blank counts as one
      {"a. b", "a. b"},
      {" .a", ". a"},           // a leading run before a mark goes as well
      {"a  b", "a  b"},         // other blanks stay
      {"Ну,ёлки", "Ну, ёлки"},  // the blank goes before the whole letter
      {"!", "!"},
      {"a ", "a "},
  };
  for (const auto& c : cases) EXPECT_EQ(FixPunctuationSpacing(c.before), c.after) << c.before;
}

// The rules applied one change at a time until nothing changes; the function
// must give the same text in one go.
std::string FixPunctuationByRepetition(std::string text) {
  const auto isMark = [](char c) {
    return std::string_view(".,;:?!").find(c) != std::string_view::npos;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i + 1 < text.size() && !changed; ++i) {
      if (text[i] == ' ' && isMark(text[i + 1])) {
        text.erase(i, 1);
        changed = true;
      } else if (isMark(text[i]) && text[i + 1] != ' ' && text[i + 1] != '"' &&
                 text[i + 1] != '\'' && !isMark(text[i + 1])) {
        text.insert(i + 1, 1, ' ');
        changed = true;
      }
    }
  }
  return text;
}

TEST(FixPunctuationSpacing, SameAsApplyingTheRulesUntilNothingChanges) {
  constexpr std::string_view kAlphabet = " .,;:?!\"'a1\t";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) text.push_back(kAlphabet[pick(random)]);
    const std::string fixed = FixPunctuationSpacing(text);
    ASSERT_EQ(fixed, FixPunctuationByRepetition(text)) << '[' << text << ']';
    ASSERT_EQ(FixPunctuationSpacing(fixed), fixed) << '[' << text << ']';
  }
}

TEST(AutoFormatText, HeaderStaysAndEveryOtherLineIsFormatted) {
  const std::string header = "  Автор\t-\tПесня ,тут:\tx";
  std::string text = header;
  std::string expected = header + "\r\n";
  for (const auto& c : WorkedExamples()) {
    text += "\r\n" + c.before;
    expected += c.after + "\r\n";
  }
  EXPECT_EQ(AutoFormatText(text), expected);
  EXPECT_EQ(AutoFormatText(text + "\r\n"), expected);  // the last line end adds no line
}

TEST(AutoFormatText, LineEnds) {
  const LineCase cases[] = {
      {"", "\r\n"},
      {"\r\n", "\r\n"},
      {"\r\n\r\n", "\r\n\r\n"},
      {"Заголовок", "Заголовок\r\n"},
      {"Заголовок\r\n", "Заголовок\r\n"},
      {"Заголовок\r\n\r\n", "Заголовок\r\n\r\n"},  // one empty line after the header
      {"Заголовок\r\nтекст\r\n\r\n", "Заголовок\r\n\t\tтекст\r\n\r\n"},
      {"\r\n a", "\r\n\t\ta\r\n"},  // an empty header is still the header
      {"h\r\n\r\n\r\na,b", "h\r\n\r\n\r\n\t\ta, b\r\n"},
      {"h\r\na\rb\nc", "h\r\n\t\ta\rb\nc\r\n"},  // only CR LF ends a line
  };
  for (const auto& c : cases) EXPECT_EQ(AutoFormatText(c.before), c.after) << c.before;
}

TEST(AutoFormatText, SecondRunChangesOnlyALineLabelledBehindItsFirstTab) {
  std::string text = "Заголовок:\t1";
  for (const auto& c : WorkedExamples()) text += "\r\n" + c.before;
  const std::string once = AutoFormatText(text);
  std::string stableOnce;  // the one line that is not stable formatted once more
  for (const auto& c : WorkedExamples())
    stableOnce += (c.before == "abc\tdef:\tghi" ? "\t\tabc def: ghi" : c.after) + "\r\n";
  EXPECT_EQ(AutoFormatText(once), "Заголовок:\t1\r\n" + stableOnce);
}

// --- input no song holds: it must come through whole and right --------------

TEST(AutoformatBadInput, TenMegabytesOfPastedSong) {
  std::string block, formatted;
  for (const auto& c : WorkedExamples()) {
    block += c.before + "\r\n";
    formatted += c.after + "\r\n";
  }
  std::string text = "Заголовок\r\n", expected = "Заголовок\r\n";
  while (text.size() < (10u << 20)) {
    text += block;
    expected += formatted;
  }
  EXPECT_TRUE(AutoFormatText(text) == expected);  // EXPECT_EQ would print 10 MB
}

TEST(AutoformatBadInput, EveryByteValue) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // 0..32 go, TAB among them; the marks , . ; ? are followed by a non-mark and
  // get a blank, ! and : are followed by " and ; and get none.
  std::string expected = "\t\t";
  for (int b = 33; b < 256; ++b) {
    expected.push_back(static_cast<char>(b));
    if (b == ',' || b == '.' || b == ';' || b == '?') expected.push_back(' ');
  }
  EXPECT_EQ(MyFormat(all), expected);
  EXPECT_EQ(MyFormat(expected), expected);

  const std::string text = all + "\r\n" + all + "\r\n" + all;
  EXPECT_EQ(AutoFormatText(text), all + "\r\n" + expected + "\r\n" + expected + "\r\n");
}

// Random bytes, TABs and marks: a second run must be the last one to change a
// line (a label column found behind the first TAB is lost once, see above),
// and what is left after a label column holds no TAB and no blank before a mark.
TEST(AutoformatBadInput, RandomBytesSettleAfterTwoRuns) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255), kind(0, 3), length(0, 40);
  constexpr std::string_view kSyntax = "\t\t :)>!.,";
  for (int round = 0; round < 5000; ++round) {
    std::string line;
    for (int n = length(random); n > 0; --n)
      line.push_back(kind(random) == 0
                         ? static_cast<char>(byte(random))
                         : kSyntax[static_cast<size_t>(byte(random)) % kSyntax.size()]);
    const std::string once = MyFormat(line), twice = MyFormat(once);
    ASSERT_EQ(MyFormat(twice), twice) << '[' << line << ']';
    const std::string_view rest = SplitLabelColumn(once).rest;
    ASSERT_EQ(rest.find('\t'), std::string_view::npos) << '[' << line << ']';
    for (const char* blankMark : {" .", " ,", " ;", " :", " ?", " !"})
      ASSERT_EQ(rest.find(blankMark), std::string_view::npos) << '[' << line << ']';
  }
}

TEST(AutoformatBadInput, LinesOfAHundredThousandCharacters) {
  std::string commas, spaced;
  for (int i = 0; i < 50000; ++i) commas += "я,";
  for (int i = 0; i < 50000; ++i) spaced += i + 1 < 50000 ? "я, " : "я,";
  EXPECT_TRUE(MyFormat(commas) == "\t\t" + spaced);

  const std::string blanks(100000, ' ');
  EXPECT_EQ(MyFormat("x" + blanks + "."), "\t\tx.");
  EXPECT_EQ(MyFormat("x" + blanks + "y"), "\t\tx" + blanks + "y");
  EXPECT_EQ(MyFormat(blanks), "");

  const std::string tabs(100000, '\t');
  EXPECT_EQ(MyFormat(tabs), "");
  EXPECT_EQ(MyFormat("Припев:" + tabs + "x" + tabs), "Припев:" + tabs + "x");
  EXPECT_EQ(MyFormat("a" + tabs + "b"), "\t\ta" + std::string(100000, ' ') + "b");
}

TEST(AutoformatBadInput, TextOfOnlyTabs) {
  const std::string tabs(100000, '\t');
  EXPECT_EQ(AutoFormatText(tabs), tabs + "\r\n");  // all header
  EXPECT_EQ(AutoFormatText(tabs + "\r\n" + tabs + "\r\n" + tabs), tabs + "\r\n\r\n\r\n");
}

}  // namespace
}  // namespace varelkon

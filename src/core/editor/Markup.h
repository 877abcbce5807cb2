// The markup commands of the song editor's "Вставка" and "Сервис" menus: pure
// text operations on the caret line that write labels, comment and chord marks,
// chords in angle brackets, repeat counts and the chord-grid template.
// UTF-8 in and out; the rules look only at ASCII bytes (see Autoformat.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varelkon {

// Each of these returns the new caret line; `line` has no line end.

// The label column of `line` (see SplitLabelColumn) is replaced by `label`,
// whose first "&" (a menu accelerator mark) is removed. A line without a TAB
// keeps all its text after the label.
std::string MyInsert(std::string_view line, std::string_view label);

// Chords in angle brackets: a line without a TAB is first formatted with
// MyFormat; then "<" goes right after its last TAB and ">" at its end. An
// empty or blank line comes back empty. Brackets already there are not seen:
// "\t\t<Am>" gives "\t\t<<Am>>".
std::string AccordsInBrackets(std::string_view line);

// Chord line: empty gives ">\t\t"; otherwise "\t\t" goes in front unless the
// line starts with ">" or TAB, and then ">" unless it starts with ">".
std::string MakeChordLine(std::string_view line);

// Comment line: empty gives "!\t\t"; a line with a TAB loses its label column
// (and becomes "!\t\t" when nothing is left); then "\t\t" goes in front unless
// it starts with "!" or TAB, and "!" unless it starts with "!".
std::string MakeCommentLine(std::string_view line);

// Every "<" and ">" removed.
std::string DeleteAccordMarks(std::string_view line);

// The label column, whatever it held, becomes "\t\t": MyInsert(line, "\t\t").
std::string EraseComments(std::string_view line);

// line + " " + caption, the caption's leading "&" dropped: "&2 раза" appends
// " 2 раза".
std::string AppendRepeatCount(std::string_view line, std::string_view caption);

// The comment line inserted above the caret line by the "Переход", "Припев",
// "Проигрыш" and "Соло" entries: "!\t\t" + caption.
std::string InsertedComment(std::string_view caption);

// The seven lines inserted above the caret line by "Аккорды" > "N аккорд(а/ов)":
// "Аккорды:\t" with N blocks " 1" + 10 blanks, five grid lines "\t\t" with N
// blocks "|---+---+---", and an empty line; blocks are joined by three blanks.
// `blocks` is taken into 1..5, the range of the menu.
std::vector<std::string> ChordGridTemplate(int blocks);

// Menu captions with their "&": the verse numbers "(&1)".."(&9)", "(1&0)",
// "(11)".."(16)", inserted as MyInsert(line, caption + "\t\t"), and the repeat
// counts "&2 раза".."&8 раз", "&много раз" (the menu has a separator before
// the last one).
std::vector<std::string> VerseCaptions();
std::vector<std::string> RepeatCaptions();

}  // namespace varelkon

/*
 * Checks the rules behind the song's sound features: how a header's "#!" directives are split and
 * rebuilt, which music paths a header names, the metronome tempo and tick, the tuning menu's
 * states and the rewrite of a song file's first line. Most tests are tables of inputs and expected
 * results. The tuning tests follow one TuningState through a sequence of clicks and end reports,
 * and the rewrite tests work on files in a fresh temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "TempDir.h"
#include "TestText.h"
#include "sound/Metronome.h"
#include "sound/SongMusic.h"
#include "sound/Tuning.h"
#include "text/FileIO.h"

namespace varelkon {
namespace {

using test::TempDir;
using test::W;

TEST(SongHeader, SplitsDirectivesLastFirstAndKeepsTheTitleUntrimmed) {
  struct Case {
    std::string header, title;
    std::vector<std::string> directives;
  };
  // The title is everything before the first "#!", blanks kept. Each directive runs from one "#!"
  // to the next and the list is last first, so "A##!x #!" gives the title "A#" and the directives
  // "#!", then "#!x ".
  const Case cases[] = {
      {W("Песня#!song a.mid#!metronome 120#!x"),
       W("Песня"),
       {"#!x", "#!metronome 120", "#!song a.mid"}},
      {W("Песня"), W("Песня"), {}},
      {"", "", {}},
      {"#!song a.mid", "", {"#!song a.mid"}},
      {W("Песня #!a#!b"), W("Песня "), {"#!b", "#!a"}},
      {"A#!#!", "A", {"#!", "#!"}},
      {"A##!x #!", "A#", {"#!", "#!x "}},
      {"A#!!x", "A", {"#!!x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.header));
    const auto split = SplitHeaderDirectives(c.header);
    EXPECT_EQ(split.title, c.title);
    EXPECT_EQ(split.directives, c.directives);
  }
}

TEST(SongHeader, CommandsRebuildTheHeaderReversingItsDirectives) {
  const auto select = [](std::string path) {
    return [path](std::string_view h) { return HeaderWithMusic(h, W(path)); };
  };
  const auto remove = [](std::string_view h) { return HeaderWithoutMusic(h); };
  const auto tempo = [](int t) {
    return [t](std::string_view h) { return HeaderWithTempo(h, t); };
  };
  struct Case {
    const char* what;
    std::string before;
    std::function<std::string(std::string_view)> command;
    std::string after;
  };
  // A command rebuilds the header as the title plus the directives in split order, reversing them.
  // "Песня#!metronome 60#!song C:\\old.mid" splits into the song directive, then the metronome
  // one, so the new header puts "#!song" first. Only "#!song " and "#!metronome " with their blank
  // are matched; every match is replaced in place, and the new directive is appended only when
  // none matched.
  const Case cases[] = {
      {"select on a bare title", "Песня", select("C:\\M\\a.mid"), "Песня#!song C:\\M\\a.mid"},
      {"select replaces the old music", "Песня#!metronome 60#!song C:\\old.mid",
       select("C:\\new.mid"), "Песня#!song C:\\new.mid#!metronome 60"},
      {"select a path with blanks", "Песня", select("C:\\My Music\\a b.mid"),
       "Песня#!song C:\\My Music\\a b.mid"},
      {"select replaces every song directive", "Т#!song a#!x#!song b", select("N"),
       "Т#!song N#!x#!song N"},
      {"select keeps \"#!song\" without its blank and appends", "Песня#!song", select("a.mid"),
       "Песня#!song#!song a.mid"},
      {"select on a header without a title part", "#!metronome 60#!song a", select("b"),
       "#!song b#!metronome 60"},
      {"delete keeps the rest", "Песня#!song C:\\a.mid#!metronome 60", remove,
       "Песня#!metronome 60"},
      {"delete keeps the title's trailing blank", "Песня #!song C:\\a.mid", remove, "Песня "},
      {"delete drops every song directive", "Т#!song a#!x#!song b#!metronome 5", remove,
       "Т#!metronome 5#!x"},
      {"delete leaves \"#!song\" without its blank", "Песня#!song", remove, "Песня#!song"},
      {"delete without directives", "Песня", remove, "Песня"},
      {"delete on a header without a title part", "#!song a#!y#!x", remove, "#!x#!y"},
      {"tempo appended", "Песня", tempo(50), "Песня#!metronome 50"},
      {"tempo replaced", "Песня#!metronome 60#!song C:\\a.mid", tempo(70),
       "Песня#!song C:\\a.mid#!metronome 70"},
      {"tempo among other directives", "Песня#!song a.mid#!metronome 120#!x", tempo(90),
       "Песня#!x#!metronome 90#!song a.mid"},
      {"the same tempo still reverses", "Т#!a#!metronome 50", tempo(50), "Т#!metronome 50#!a"},
      {"tempo replaces a value that is no number", "Т#!metronome abc ", tempo(1), "Т#!metronome 1"},
      {"\"#!metronome\" without its blank stays", "Т#!metronome", tempo(100),
       "Т#!metronome#!metronome 100"},
      {"tempo on a header without a title part", "#!song a#!metronome 3", tempo(4),
       "#!metronome 4#!song a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.command(W(c.before)), W(c.after));
  }
}

TEST(SongMusic, TestMusicTellsTheLampAndThePathsPlayTries) {
  struct Case {
    std::string header;
    MusicLamp lamp;
    std::vector<std::string> paths;
  };
  // The lamp shows Music when any directive starts "#!song " with its blank. The paths are the
  // rest of each such directive, in split order and untrimmed, so "Т#!song a#!x#!song b" tries "b"
  // before "a", and an empty path still counts.
  const Case cases[] = {
      {"Песня", MusicLamp::NoMusic, {}},
      {"", MusicLamp::NoMusic, {}},
      {"Песня#!song", MusicLamp::NoMusic, {}},
      {"Песня#!songs x", MusicLamp::NoMusic, {}},
      {"Песня#!metronome 60", MusicLamp::NoMusic, {}},
      {"Песня#!song C:\\My Music\\a b.mid", MusicLamp::Music, {"C:\\My Music\\a b.mid"}},
      {"Песня#!song a.mid#!metronome 60", MusicLamp::Music, {"a.mid"}},
      {"Песня#!song a.mid #!x", MusicLamp::Music, {"a.mid "}},
      {"#!song /музыка/а.mid", MusicLamp::Music, {"/музыка/а.mid"}},
      {"Песня#!song ", MusicLamp::Music, {""}},
      {"Т#!song a#!x#!song b", MusicLamp::Music, {"b", "a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const auto test = TestMusic(W(c.header));
    EXPECT_EQ(test.lamp, c.lamp);
    std::vector<std::string> paths;
    for (const auto& p : c.paths) paths.push_back(W(p));
    EXPECT_EQ(test.paths, paths);
  }
}

TEST(Metronome, TempoFromTheHeaderIsClampedAndOnlyAPlainInteger) {
  struct Case {
    std::string header;
    std::optional<int> tempo;
  };
  // The value must be an optional sign followed by digits only; any blank fails it. Results are
  // held to 1..100, and an overlong number counts as 100. In "Т#!metronome 30#!x#!metronome 70",
  // the split gives 70 first and 30 last, so 30 is what remains.
  const Case cases[] = {
      {"Песня", std::nullopt},
      {"", std::nullopt},
      {"Песня#!metronome 60", 60},
      {"#!song a.mid#!metronome 30", 30},
      {"Т#!metronome 150", 100},
      {"Т#!metronome 0", 1},
      {"Т#!metronome 1", 1},
      {"Т#!metronome 100", 100},
      {"Т#!metronome -5", 1},
      {"Т#!metronome +7", 7},
      {"Т#!metronome 99999999999999999999999", 100},
      {"Т#!metronome 060", 60},
      {"Т#!metronome 60 ", std::nullopt},
      {"Т#!metronome 60 #!song a", std::nullopt},
      {"Т#!metronome  60", std::nullopt},
      {"Т#!metronome 6x", std::nullopt},
      {"Т#!metronome -", std::nullopt},
      {"Т#!metronome ", std::nullopt},
      {"Т#!metronome60", std::nullopt},
      {"Т#!metronome", std::nullopt},
      // Each sets the tempo in the split's order: the first in the line wins.
      {"Т#!metronome 30#!x#!metronome 70", 30},
      {"Т#!metronome 30#!metronome bad", 30},
      {"Т#!metronome bad#!metronome 30", 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(TempoFromHeader(W(c.header)), c.tempo);
  }
}

TEST(Metronome, TickIntervalGrowsWithTheTempo) {
  // The interval is 250 ms plus 10 ms per tempo step: 1 gives 260 and 100 gives 1250.
  const std::pair<int, int> cases[] = {{1, 260}, {2, 270}, {50, 750}, {99, 1240}, {100, 1250}};
  for (const auto& [tempo, ms] : cases) EXPECT_EQ(MetronomeIntervalMs(tempo), ms) << tempo;
}

using Kind = TuningAction::Kind;
using Actions = std::vector<TuningAction>;

TEST(Tuning, EachStringHasItsNoteFile) {
  const char* files[] = {"tuning_e.mid", "tuning_h.mid", "tuning_g.mid",
                         "tuning_d.mid", "tuning_a.mid", "tuning.mid"};
  // Strings 1 to 6 each have a file; numbers outside that range throw out_of_range.
  for (int k = 1; k <= kTuningStrings; ++k) EXPECT_EQ(TuningFileName(k), files[k - 1]) << k;
  EXPECT_THROW(TuningFileName(0), std::out_of_range);
  EXPECT_THROW(TuningFileName(7), std::out_of_range);
}

// Click returns the actions for the caller to carry out. NotifyArmed tells whether the next end
// report belongs to the note now playing. Switching from string 5 to 2 disarms it, because the cut
// note of 5 will still report its end.
TEST(Tuning, ClickingAnotherItemCutsTheNoteOffAndIgnoresItsLateEndReport) {
  TuningState tuning;
  EXPECT_TRUE(tuning.NotifyArmed());
  EXPECT_EQ(tuning.Click(5), (Actions{{Kind::Check, 5}, {Kind::PlayNote, 5}}));
  EXPECT_EQ(tuning.String(), 5);

  EXPECT_EQ(tuning.Click(2),
            (Actions{{Kind::StopNote}, {Kind::Uncheck, 5}, {Kind::Check, 2}, {Kind::PlayNote, 2}}));
  EXPECT_EQ(tuning.String(), 2);
  EXPECT_FALSE(tuning.NotifyArmed());
  EXPECT_FALSE(tuning.Checked(5));
  EXPECT_TRUE(tuning.Checked(2));

  // The stopped note of string 5 reports its end only now.
  EXPECT_EQ(tuning.EndReport(), Actions{});
  EXPECT_TRUE(tuning.Checked(2));
  EXPECT_TRUE(tuning.NotifyArmed());

  // String 2's own end unchecks it; 5 stays unchecked.
  EXPECT_EQ(tuning.EndReport(), (Actions{{Kind::Uncheck, 2}}));
  for (int k = 1; k <= kTuningStrings; ++k) EXPECT_FALSE(tuning.Checked(k)) << k;
}

TEST(Tuning, ClickingThePlayingItemStopsItAndANoteEndingUnchecksIt) {
  TuningState tuning;
  tuning.Click(3);
  // Clicking the playing item unchecks it before stopping it and leaves the state armed, so the
  // end report of that stop finds nothing checked.
  EXPECT_EQ(tuning.Click(3), (Actions{{Kind::Uncheck, 3}, {Kind::StopNote}}));
  EXPECT_FALSE(tuning.Checked(3));
  EXPECT_TRUE(tuning.NotifyArmed());
  // The stop's end report finds the item unchecked already.
  tuning.EndReport();
  EXPECT_FALSE(tuning.Checked(3));

  // Started again, it is not taken for the playing item.
  EXPECT_EQ(tuning.Click(3), (Actions{{Kind::Check, 3}, {Kind::PlayNote, 3}}));
  EXPECT_EQ(tuning.EndReport(), (Actions{{Kind::Uncheck, 3}}));
  EXPECT_EQ(tuning.Click(6), (Actions{{Kind::Check, 6}, {Kind::PlayNote, 6}}));
}

TEST(Tuning, AnEndReportBeforeAnyNoteDoesNothing) {
  TuningState tuning;
  // An end report with no note playing returns no actions and keeps the state armed; string
  // numbers outside 1..6 throw.
  EXPECT_EQ(tuning.EndReport(), Actions{});
  EXPECT_TRUE(tuning.NotifyArmed());
  EXPECT_THROW(tuning.Click(0), std::out_of_range);
  EXPECT_THROW(tuning.Click(7), std::out_of_range);
}

std::string Contents(const std::filesystem::path& path) {
  std::string out;
  // A failed read gives a text no file here holds, so the failure shows in the comparison instead
  // of looking like an empty file.
  if (!ReadFileBytes(path, out)) return "<unreadable>";
  return out;
}

std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  // Names are sorted so the comparison does not depend on the order of the directory listing.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RewriteSongHeader, ReplacesTheFirstLineAndKeepsEveryOtherLine) {
  const std::string header = W("Новая#!song C:\\My Music\\a b.mid");
  const std::string body = W("Припев:\t\t<Am> текст } 2 раза") + "\x98\t";
  struct Case {
    const char* what;
    std::string before, after;
  };
  // Every line end after the header becomes CR LF, lone CR included. A file that ended without a
  // line end still does. The header gets a CR LF only when something followed it. A UTF-8 file is
  // written back in UTF-8, its byte-order mark kept.
  const Case cases[] = {
      {"CR LF", W("Песня\r\n") + body + "\r\n\r\n-\r\n", header + "\r\n" + body + "\r\n\r\n-\r\n"},
      {"LF", W("Песня\n") + body + "\n\nx\n", header + "\r\n" + body + "\r\n\r\nx\r\n"},
      {"lone CR", W("Песня\r") + body + "\rx", header + "\r\n" + body + "\r\nx"},
      {"no line end at the end", W("Песня\r\n") + body, header + "\r\n" + body},
      {"only a header", W("Песня#!song old.mid"), header},
      {"only a header and its line end", W("Песня\n"), header + "\r\n"},
      {"empty", "", header},
      {"empty header", "\r\n" + body + "\r\n", header + "\r\n" + body + "\r\n"},
      {"UTF-8", "Песня\nтекст ё\n", "Новая#!song C:\\My Music\\a b.mid\r\nтекст ё\r\n"},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFПесня\r\nтекст",
       "\xEF\xBB\xBFНовая#!song C:\\My Music\\a b.mid\r\nтекст"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto song = dir.Write(W("Песня.txt"), c.before);
    const FileResult result = RewriteSongHeader(song, header);
    EXPECT_TRUE(result) << result.error;
    EXPECT_EQ(Contents(song), c.after);
    // Only the song remains in the folder, so no new file is left beside it.
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{W("Песня.txt")});
  }
}

TEST(RewriteSongHeader, RewritesALinksTargetAndKeepsItsMode) {
  TempDir dir;
  const auto target = dir.Write("songs/a.txt", "T\r\nbody\r\n");
  std::filesystem::permissions(target, std::filesystem::perms(0640));
  const auto link = dir.path() / "link.txt";
  std::filesystem::create_symlink("songs/a.txt", link);

  // The link stays a link, and the rewrite goes to its target, whose 0640 mode is kept.
  ASSERT_TRUE(RewriteSongHeader(link, "N#!metronome 5"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Contents(target), "N#!metronome 5\r\nbody\r\n");
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
}

TEST(RewriteSongHeader, FailsWholeWhenTheSongIsAFolder) {
  TempDir dir;
  const auto folder = dir.Folder("song.txt");
  dir.Write("song.txt/inside.txt", "x\r\n");

  // The call fails with a message, and the folder and its contents stay as they were.
  const FileResult result = RewriteSongHeader(folder, "N");
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(Contents(folder / "inside.txt"), "x\r\n");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"song.txt"});
}

TEST(RewriteSongHeader, FailsWholeWhenTheNewFileCannotBeMadeBesideTheSong) {
  // A name of the longest length a folder allows reads well, but the new file
  // beside it, named after it with a suffix, cannot exist; root included.
  TempDir dir;
  // 251 characters plus ".txt" make a name of 255.
  const std::string name(255 - 4, 'a');
  const std::string before = "T#!song a.mid\r\nbody\n";
  const auto song = dir.Write(name + ".txt", before);
  ASSERT_EQ(Contents(song), before);

  const FileResult result = RewriteSongHeader(song, "N");
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(Contents(song), before);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{name + ".txt"});
}

}  // namespace
}  // namespace varelkon

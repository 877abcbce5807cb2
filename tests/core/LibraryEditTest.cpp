/*
 * Tests the library's file edits against a fresh temporary folder for each case: moving a song by
 * paste (line breaks rewritten as CRLF) or by drag (bytes copied as they are), renaming, deleting
 * a song or a whole song folder, and creating a folder. Each test writes files through TempDir,
 * calls one edit function, then checks the EditResult outcome and error text together with file
 * bytes and a full listing. This way a leftover temporary file or a touched neighbour fails a test
 * as surely as a wrong result. kMoves runs the shared move cases once per move function.
 */
#include "library/LibraryEdit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "text/FileIO.h"

namespace varelkon {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A marker stands in for a missing or unreadable file, so the failing EXPECT_EQ message shows it
// instead of an empty string; no expected content here equals that marker.
std::string Bytes(const fs::path& file) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes)) return "<unreadable>";
  return bytes;
}

// Every entry below `dir`, as relative paths, folders marked with "/": shows
// a file that should not be there (a temporary one left behind) as well as
// one that is missing.
std::set<std::string> Listing(const fs::path& dir) {
  // The std::set keeps names sorted, so two listings compare equal whatever order the iterator
  // visits entries in; the iterator throws if dir does not exist.
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    names.insert(fs::relative(entry.path(), dir).string() + (entry.is_directory() ? "/" : ""));
  return names;
}

// A song folder's Windows-1251 text: "Ёлка" and a 0x98 byte, which no
// conversion may touch.
const std::string kCp1251Text = "\xA8\xEB\xEA\xE0 \x98";

TEST(LibraryEdit, PasteMakesEveryLineBreakCrLfAndAddsNone) {
  struct Case {
    std::string source, target;
  };
  // Each lone "\n", each lone "\r" and each "\r\n" counts as one break; for example "a\r\r\nb" is
  // a lone "\r" then a "\r\n", so it gives two breaks, "a\r\n\r\nb". No break is added at the end
  // when the source has none.
  const Case cases[] = {
      {"a\nb", "a\r\nb"},
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\rb\r", "a\r\nb\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\n\r\nb", "a\r\n\r\nb"},
      {"a\r\r\nb", "a\r\n\r\nb"},
      {"\n", "\r\n"},
      {"", ""},
      {kCp1251Text + "\n" + kCp1251Text, kCp1251Text + "\r\n" + kCp1251Text},
  };
  for (const auto& c : cases) {
    // PrintToString escapes the control characters, so a failure names the source that caused it.
    SCOPED_TRACE(testing::PrintToString(c.source));
    TempDir dir;
    const auto source = dir.Write("songs/A/Сон.txt", c.source);
    const auto target = dir.Folder("songs/B") / "Сон.txt";
    const EditResult result = MoveSongAsText(source, target);
    EXPECT_EQ(result.outcome, EditOutcome::Done) << result.error;
    EXPECT_EQ(Bytes(target), c.target);
    // songs/A/ stays but its song is gone: a move removes the source file and keeps its folder.
    EXPECT_EQ(Listing(dir.path()),
              (std::set<std::string>{"songs/", "songs/A/", "songs/B/", "songs/B/Сон.txt"}));
  }
}

TEST(LibraryEdit, DragCopiesTheBytesUnchanged) {
  // The two-argument constructor is needed to keep the NUL byte, since a plain literal would end
  // at it; the bytes mix every break form, Windows-1251 text and a NUL.
  const std::string bytes = "a\nb\rc\r\n" + kCp1251Text + std::string("\0z", 2);
  TempDir dir;
  const auto source = dir.Write("songs/A/Сон.txt", bytes);
  const auto target = dir.Folder("songs/B") / "Сон.txt";
  const EditResult result = MoveSongFile(source, target);
  EXPECT_EQ(result.outcome, EditOutcome::Done) << result.error;
  EXPECT_EQ(Bytes(target), bytes);
  EXPECT_EQ(Listing(dir.path()),
            (std::set<std::string>{"songs/", "songs/A/", "songs/B/", "songs/B/Сон.txt"}));
}

struct MoveKind {
  const char* name;
  // Both move functions share this signature, which lets one table drive the common cases.
  EditResult (*move)(const fs::path&, const fs::path&);
};
const MoveKind kMoves[] = {{"paste", MoveSongAsText}, {"drag", MoveSongFile}};

// A song of that title in the target folder, there before the command or
// made just before the file is written: neither song may be touched.
TEST(LibraryEdit, MovesNeverReplaceASongOfTheSameTitle) {
  for (const auto& kind : kMoves) {
    SCOPED_TRACE(kind.name);
    TempDir dir;
    const auto source = dir.Write("songs/A/Сон.txt", "moved\n");
    const auto target = dir.Write("songs/B/Сон.txt", "stays\r\n");
    const EditResult result = kind.move(source, target);
    // A title clash is reported as Exists, not Failed; the listing check also proves no temporary
    // file was left in songs/B.
    EXPECT_EQ(result.outcome, EditOutcome::Exists);
    EXPECT_EQ(Bytes(source), "moved\n");
    EXPECT_EQ(Bytes(target), "stays\r\n");
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"songs/", "songs/A/", "songs/A/Сон.txt",
                                                          "songs/B/", "songs/B/Сон.txt"}));
  }
}

// Whatever makes a move fail, the source stays as it was and nothing new is
// left anywhere: no target, no temporary file.
TEST(LibraryEdit, AFailedMoveLeavesEverythingAsItWas) {
  struct Case {
    const char* what;
    std::string target;              // relative to the temporary folder
    std::vector<std::string> setup;  // files to make first; a trailing "/" makes a folder
  };
  // A missing parent folder, a parent that is a regular file, and a folder sitting at the target's
  // name.
  const Case cases[] = {
      {"target folder missing", "songs/Нет/Сон.txt", {}},
      {"target folder is a file", "songs/B/Сон.txt", {"songs/B"}},
      {"a folder in the target's place", "songs/B/Сон.txt", {"songs/B/Сон.txt/"}},
  };
  for (const auto& kind : kMoves) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
      TempDir dir;
      const auto source = dir.Write("songs/A/Сон.txt", "song\n");
      for (const auto& s : c.setup)
        s.ends_with("/") ? (void)dir.Folder(s) : (void)dir.Write(s, "other");
      // The snapshot is taken after setup, so only changes made by the move are compared.
      const auto before = Listing(dir.path());
      const EditResult result = kind.move(source, dir.path() / c.target);
      EXPECT_EQ(result.outcome, EditOutcome::Failed);
      EXPECT_FALSE(result.error.empty());
      EXPECT_EQ(Bytes(source), "song\n");
      EXPECT_EQ(Listing(dir.path()), before);
    }
  }
}

TEST(LibraryEdit, AMoveOfAMissingSourceCreatesNothing) {
  for (const auto& kind : kMoves) {
    SCOPED_TRACE(kind.name);
    TempDir dir;
    const auto target = dir.Folder("songs/B") / "Сон.txt";
    // The source was never created, and even its folder songs/A must not appear.
    const EditResult result = kind.move(dir.path() / "songs/A/Сон.txt", target);
    EXPECT_EQ(result.outcome, EditOutcome::Failed);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"songs/", "songs/B/"}));
  }
}

TEST(LibraryEdit, Rename) {
  struct Case {
    const char* what;
    std::string to;
    std::vector<std::string> setup;  // besides songs/A/Сон.txt; a trailing "/" makes a folder
    EditOutcome outcome;
    // Files are listed as "path=bytes", and folders only when empty, so a folder holding files is
    // implied by their paths.
    std::set<std::string> after;  // the files of songs/ afterwards, with their bytes
  };
  const Case cases[] = {
      {"new title", "songs/A/Явь.txt", {}, EditOutcome::Done, {"A/Явь.txt=old"}},
      {"letter case only", "songs/A/сон.txt", {}, EditOutcome::Done, {"A/сон.txt=old"}},
      {"the same title", "songs/A/Сон.txt", {}, EditOutcome::Done, {"A/Сон.txt=old"}},
      {"a song of that title",
       "songs/A/Явь.txt",
       {"songs/A/Явь.txt"},
       EditOutcome::Exists,
       {"A/Сон.txt=old", "A/Явь.txt=other"}},
      {"target folder missing", "songs/Нет/Явь.txt", {}, EditOutcome::Failed, {"A/Сон.txt=old"}},
      {"target folder is a file",
       "songs/B/Явь.txt",
       {"songs/B"},
       EditOutcome::Failed,
       {"A/Сон.txt=old", "B=other"}},
      {"a folder in the way",
       "songs/A/Явь.txt",
       {"songs/A/Явь.txt/"},
       EditOutcome::Failed,
       {"A/Сон.txt=old", "A/Явь.txt/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto from = dir.Write("songs/A/Сон.txt", "old");
    for (const auto& s : c.setup)
      s.ends_with("/") ? (void)dir.Folder(s) : (void)dir.Write(s, "other");
    const EditResult result = RenameSong(from, dir.path() / c.to);
    EXPECT_EQ(result.outcome, c.outcome);
    // Only a Failed outcome carries error text; Done and Exists leave it empty.
    EXPECT_EQ(result.error.empty(), c.outcome != EditOutcome::Failed) << result.error;
    std::set<std::string> after;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path() / "songs")) {
      const std::string name = fs::relative(entry.path(), dir.path() / "songs").string();
      if (entry.is_directory()) {
        // The "a folder in the way" case relies on this: the empty folder shows as "A/Явь.txt/".
        if (fs::is_empty(entry.path())) after.insert(name + "/");
      } else {
        after.insert(name + "=" + Bytes(entry.path()));
      }
    }
    EXPECT_EQ(after, c.after);
  }
}

TEST(LibraryEdit, RenameOfAMissingSongFails) {
  TempDir dir;
  const auto folder = dir.Folder("songs");
  const EditResult result = RenameSong(folder / "Нет.txt", folder / "Явь.txt");
  EXPECT_EQ(result.outcome, EditOutcome::Failed);
  EXPECT_FALSE(result.error.empty());
  // The folder stays empty, so the failed rename made no file.
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST(LibraryEdit, DeleteSong) {
  TempDir dir;
  const auto song = dir.Write("songs/Сон.txt", "x");
  const auto neighbour = dir.Write("songs/Явь.txt", "y");
  EXPECT_EQ(DeleteSong(song).outcome, EditOutcome::Done);
  // The listing is taken relative to songs, so the neighbour shows as "Явь.txt".
  EXPECT_EQ(Listing(dir.path() / "songs"), std::set<std::string>{"Явь.txt"});

  const EditResult missing = DeleteSong(song);
  EXPECT_EQ(missing.outcome, EditOutcome::Failed);
  EXPECT_FALSE(missing.error.empty());

  // The name ends in .txt, so the failure shows that DeleteSong goes by the kind of entry, not by
  // its extension.
  const auto folder = dir.Folder("songs/Папка.txt");  // a folder is not deleted as a song
  const EditResult notAFile = DeleteSong(folder);
  EXPECT_EQ(notAFile.outcome, EditOutcome::Failed);
  EXPECT_FALSE(notAFile.error.empty());
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(Bytes(neighbour), "y");
}

TEST(LibraryEdit, DeleteSongFolder) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // in the folder; a trailing "/" makes a folder
    // A multiset is used, so a song announced twice would show up as a duplicate.
    std::multiset<std::string> deleted;
    bool folderRemoved;
    std::set<std::string> left;
  };
  // Songs are ".txt" files in any letter case, hidden ones and ".txt" itself included;
  // "a.txt.bak", "txt", subfolders and a folder named "Папка.txt" are not. When anything else is
  // left, the songs are still deleted and announced, but the folder stays.
  const Case cases[] = {
      {"only songs", {"Сон.txt", "Явь.txt"}, {"Сон.txt", "Явь.txt"}, true, {}},
      {"empty", {}, {}, true, {}},
      {"any letter case, hidden songs",
       {"a.TXT", "b.Txt", ".x.txt", ".txt"},
       {"a.TXT", "b.Txt", ".x.txt", ".txt"},
       true,
       {}},
      {"songs and another file",
       {"Сон.txt", "index.html", "a.txt.bak", "txt", "Явь.txt"},
       {"Сон.txt", "Явь.txt"},
       false,
       {"index.html", "a.txt.bak", "txt"}},
      {"a subfolder's songs stay",
       {"Сон.txt", "Вложенная/Явь.txt"},
       {"Сон.txt"},
       false,
       {"Вложенная/", "Вложенная/Явь.txt"}},
      {"a folder named like a song", {"Сон.txt", "Папка.txt/"}, {"Сон.txt"}, false, {"Папка.txt/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto folder = dir.Folder("songs/Папка");
    for (const auto& f : c.files)
      f.ends_with("/") ? (void)dir.Folder("songs/Папка/" + f) : (void)dir.Write("songs/Папка/" + f);
    std::multiset<std::string> announced;
    // The callback receives each deleted song's file name, as the expected multisets list them.
    const FolderDeletion result =
        DeleteSongFolder(folder, [&announced](const std::string& name) { announced.insert(name); });
    EXPECT_EQ(result.songsDeleted, static_cast<int>(c.deleted.size()));
    EXPECT_EQ(result.folderRemoved, c.folderRemoved);
    // A folder that is kept always comes with an error explaining why.
    EXPECT_EQ(result.error.empty(), c.folderRemoved) << result.error;
    EXPECT_EQ(announced, c.deleted);
    // The folder must be gone exactly when the result says it was removed.
    EXPECT_EQ(fs::exists(folder), !c.folderRemoved);
    if (!c.folderRemoved) {
      EXPECT_EQ(Listing(folder), c.left);
    }
  }
}

TEST(LibraryEdit, DeleteOfAMissingSongFolderFails) {
  TempDir dir;
  int calls = 0;
  const FolderDeletion result =
      DeleteSongFolder(dir.path() / "songs/Нет", [&calls](const std::string&) { ++calls; });
  EXPECT_EQ(result.songsDeleted, 0);
  EXPECT_FALSE(result.folderRemoved);
  EXPECT_FALSE(result.error.empty());
  // A missing folder reports an error without a single announcement.
  EXPECT_EQ(calls, 0);
}

TEST(LibraryEdit, CreateSongFolder) {
  struct Case {
    const char* what;
    std::string folder;
    EditOutcome outcome;
  };
  const Case cases[] = {
      {"new, with its parents", "songs/Новая/Вложенная", EditOutcome::Done},
      {"there already", "songs/Есть", EditOutcome::Exists},
      {"a file of that name", "songs/Файл", EditOutcome::Failed},
      {"below a file", "songs/Файл/Новая", EditOutcome::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // Each case starts with an existing folder and a regular file named Файл under songs.
    dir.Folder("songs/Есть");
    dir.Write("songs/Файл", "song");
    const auto before = Listing(dir.path());
    const EditResult result = CreateSongFolder(dir.path() / c.folder);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.error.empty(), c.outcome != EditOutcome::Failed) << result.error;
    if (c.outcome == EditOutcome::Done) {
      EXPECT_TRUE(fs::is_directory(dir.path() / c.folder));
    } else {
      // For Exists and Failed nothing changes on disk, and the file's bytes are kept.
      EXPECT_EQ(Listing(dir.path()), before);
      EXPECT_EQ(Bytes(dir.path() / "songs/Файл"), "song");
    }
  }
}

}  // namespace
}  // namespace varelkon

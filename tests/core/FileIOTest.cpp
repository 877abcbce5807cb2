/*
 * Checks the file helpers: reading whole files or their first bytes, and replacing a file, by
 * writing bytes or by copying another file, so that it ends up whole or untouched. Each replacing
 * test runs both ways through Replacers and uses Entries to show that no temporary file is left
 * behind. The cases cover modes kept from the old file or taken from the umask, symbolic links
 * that are followed and left in place, dangling or looping links, a target on another file system,
 * the system's error texts, faults injected by path and, when a script provides them, real full
 * and read-only file systems. A replacement umask counts calls so that the writer can be shown
 * never to change it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <functional>

#include "TempDir.h"
#include "text/FileIO.h"

namespace varelkon::test {
// Calls to umask from anywhere in this program. The umask is shared by every
// thread, so the writer must find a new file's mode without ever changing it.
std::atomic<int> umaskCalls{0};
}  // namespace varelkon::test

// With C linkage this definition takes the place of the C library's umask for calls made in this
// program, so every call is counted.
extern "C" mode_t umask(mode_t mask) noexcept {
  ++varelkon::test::umaskCalls;
  // The raw system call sets the mask; calling umask here would call this function again.
  return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace varelkon {
namespace {

using test::TempDir;

// Sets the umask for a test without counting as a call, and restores it.
class UmaskScope {
 public:
  // The raw system call keeps the test's own change out of the count and returns the old mask to
  // restore later.
  explicit UmaskScope(mode_t mask) : old_(static_cast<mode_t>(::syscall(SYS_umask, mask))) {}
  // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
  ~UmaskScope() { ::syscall(SYS_umask, old_); }
  // A copy would restore the old mask a second time.
  UmaskScope(const UmaskScope&) = delete;
  UmaskScope& operator=(const UmaskScope&) = delete;

 private:
  mode_t old_;
};

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st {};
  // No real mode exceeds 07777, so the all-ones value cannot be mistaken for a real file's mode.
  if (::stat(path.c_str(), &st) != 0) return static_cast<mode_t>(-1);
  // The file-type bits are dropped, so the result compares directly with values such as 0640.
  return st.st_mode & 07777;
}

std::string Contents(const std::filesystem::path& path) {
  std::string out;
  // A marker shows up in the failure message instead of whatever out held before.
  if (!ReadFileBytes(path, out)) return "<unreadable>";
  return out;
}

// The names in a folder, sorted, to catch a temporary file left behind.
std::string Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  // Directory iteration order is unspecified, so the sort makes the listing comparable; each name
  // is followed by one blank, as in "config.ini ".
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& name : names) out += name + " ";
  return out;
}

// Both ways of replacing a file: writing bytes and copying another file's.
using Replace = std::function<FileResult(const std::filesystem::path&, const std::string&)>;
// The copy replacer first writes the bytes to source/from.html inside dir and copies that file
// onto the target; it captures dir by reference, so dir must outlive the returned functions.
std::vector<std::pair<const char*, Replace>> Replacers(const TempDir& dir) {
  return {
      {"write", [](const auto& to, const auto& bytes) { return WriteFileReplacing(to, bytes); }},
      {"copy",
       [&dir](const auto& to, const auto& bytes) {
         return CopyFileReplacing(dir.Write("source/from.html", bytes), to);
       }},
  };
}

TEST(FileIO, ReadsBytesAndReportsTheSystemsText) {
  TempDir dir;
  // The length is given so the embedded NUL stays in the string.
  const std::string bytes("a\0\xff\r\nb", 6);
  const auto file = dir.Write("f.txt", bytes);
  std::string out;
  ASSERT_TRUE(ReadFileBytes(file, out));
  EXPECT_EQ(out, bytes);

  const FileResult missing = ReadFileBytes(dir.path() / "none.txt", out);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "No such file or directory");
  // A folder is refused as a file to read.
  EXPECT_FALSE(ReadFileBytes(dir.path(), out));

  // A FIFO is refused at once instead of blocking the reader.
  ASSERT_EQ(::mkfifo((dir.path() / "fifo.txt").c_str(), 0600), 0);
  EXPECT_FALSE(ReadFileBytes(dir.path() / "fifo.txt", out));

  // Only the first 3 bytes are read.
  ASSERT_TRUE(ReadFileHead(file, 3, out));
  EXPECT_EQ(out, bytes.substr(0, 3));
}

TEST(FileIO, ReplacingWritesWholeOrNotAtAll) {
  TempDir dir;
  const auto file = dir.Write("out.html", "old");
  ASSERT_TRUE(WriteFileReplacing(file, "new page"));
  std::string out;
  ReadFileBytes(file, out);
  EXPECT_EQ(out, "new page");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);  // no temporary file is left behind

  // Root ignores the folder's permission bits, so this part would not fail for it.
  if (::geteuid() != 0) {  // root writes anywhere
    // Read and search only: nothing can be created in the folder, so the write must fail and leave
    // the old page in place.
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const FileResult failed = WriteFileReplacing(file, "lost");
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, "Permission denied");
    ReadFileBytes(file, out);
    EXPECT_EQ(out, "new page");
  }
  const FileResult noFolder = WriteFileReplacing(dir.path() / "none" / "out.html", "x");
  EXPECT_FALSE(noFolder.ok);
  EXPECT_FALSE(noFolder.error.empty());
}

TEST(FileIO, ReplacingKeepsTheFilesPermissions) {
  TempDir dir;
  const auto file = dir.Write("song.txt", "a");
  // The file is set to 0600 so that the mode after replacing shows it was taken from the old file.
  std::filesystem::permissions(
      file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(WriteFileReplacing(file, "b"));
  EXPECT_EQ(std::filesystem::status(file).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(FileIO, NewFileTakesItsModeFromTheUmaskWithoutChangingIt) {
  struct Case {
    mode_t umask;
    int existing;  // the old file's mode, or -1 for a new file
    mode_t mode;
  };
  // The last two: a replaced file keeps its mode whatever the umask.
  const Case cases[] = {
      {027, -1, 0640}, {077, -1, 0600}, {0, -1, 0666}, {027, 0664, 0664}, {077, 0604, 0604},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::oct << "umask " << c.umask << " existing " << c.existing);
    UmaskScope scope(c.umask);
    TempDir dir;
    const auto file = dir.path() / "config.ini";
    if (c.existing >= 0) {
      dir.Write("config.ini", "old");
      ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(c.existing)), 0);
    }
    // The count must not change, so the writer finds the umask without calling umask.
    const int callsBefore = test::umaskCalls;
    ASSERT_TRUE(WriteFileReplacing(file, "new"));
    EXPECT_EQ(test::umaskCalls, callsBefore);
    EXPECT_EQ(ModeOf(file), c.mode);
    EXPECT_EQ(Contents(file), "new");
    // Only config.ini may remain, so no temporary file is left.
    EXPECT_EQ(Entries(dir.path()), "config.ini ");
  }
}

TEST(FileIO, ReplacingThroughALinkWritesItsTargetAndKeepsTheLink) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> link;  // makes program/config.ini
  };
  const Case cases[] = {
      {"absolute",
       [](const TempDir& dir) {
         std::filesystem::create_symlink(dir.path() / "elsewhere/config.ini",
                                         dir.path() / "program/config.ini");
       }},
      {"relative",
       [](const TempDir& dir) {
         std::filesystem::create_symlink("../elsewhere/config.ini",
                                         dir.path() / "program/config.ini");
       }},
      {"chain of two",
       [](const TempDir& dir) {
         std::filesystem::create_symlink("../elsewhere/config.ini",
                                         dir.path() / "program/middle.ini");
         std::filesystem::create_symlink("middle.ini", dir.path() / "program/config.ini");
       }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    for (const auto& [how, replace] : Replacers(dir)) {
      SCOPED_TRACE(std::string(c.name) + ", " + how);
      // Dir is reused by both replacers, so the target is rewritten and set to 0604 for each, and
      // the old links are removed before new ones are made.
      const auto target = dir.Write("elsewhere/config.ini", "old");
      ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
      const auto program = dir.Folder("program");
      const auto link = program / "config.ini";
      std::filesystem::remove(program / "middle.ini");
      std::filesystem::remove(link);
      c.link(dir);
      const std::string before = Entries(program);
      // Kept to check afterwards that the link still points the same way and was not replaced by a
      // regular file.
      const auto pointsTo = std::filesystem::read_symlink(link);

      ASSERT_TRUE(replace(link, "new"));
      EXPECT_TRUE(std::filesystem::is_symlink(link));
      std::error_code ec;
      EXPECT_EQ(std::filesystem::read_symlink(link, ec), pointsTo);
      EXPECT_EQ(Contents(target), "new");
      EXPECT_EQ(ModeOf(target), 0604u);
      // The link's folder is unchanged and the target's folder holds only the target, so no
      // temporary file stayed beside either.
      EXPECT_EQ(Entries(program), before);
      EXPECT_EQ(Entries(dir.path() / "elsewhere"), "config.ini ");
    }
  }
}

TEST(FileIO, ReplacingThroughADanglingLinkCreatesWhereItPoints) {
  // With umask 022 the file created where the link points must get 0644.
  UmaskScope scope(022);
  TempDir dir;
  for (const auto& [how, replace] : Replacers(dir)) {
    SCOPED_TRACE(how);
    const auto program = dir.Folder("program");
    const auto link = program / "out.html";
    std::filesystem::remove(link);
    std::filesystem::remove_all(dir.path() / "pages");
    dir.Folder("pages");
    // The link points into pages, which exists, at a file that does not, so the link dangles.
    std::filesystem::create_symlink("../pages/out.html", link);

    ASSERT_TRUE(replace(link, "page"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Contents(dir.path() / "pages/out.html"), "page");
    EXPECT_EQ(ModeOf(dir.path() / "pages/out.html"), 0644u);
    EXPECT_EQ(Entries(program), "out.html ");
    EXPECT_EQ(Entries(dir.path() / "pages"), "out.html ");
  }
}

TEST(FileIO, ReplacingFailsWholeAndLeavesNoTemporaryFile) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> make;  // makes program/out.html
    const char* error;
  };
  const Case cases[] = {
      {"link into a missing folder",
       [](const TempDir& dir) {
         std::filesystem::create_symlink("../none/out.html", dir.path() / "program/out.html");
       },
       "No such file or directory"},
      {"links in a loop",
       [](const TempDir& dir) {
         std::filesystem::create_symlink("loop.html", dir.path() / "program/out.html");
         std::filesystem::create_symlink("out.html", dir.path() / "program/loop.html");
       },
       "Too many levels of symbolic links"},
      {"a folder in the way",  // fails at the rename, after the new file is written
       [](const TempDir& dir) { dir.Write("program/out.html/inside.txt"); }, "Is a directory"},
      {"link to a folder",
       [](const TempDir& dir) {
         dir.Write("pages/inside.txt");
         std::filesystem::create_symlink("../pages", dir.path() / "program/out.html");
       },
       "Is a directory"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    for (const auto& [how, replace] : Replacers(dir)) {
      SCOPED_TRACE(std::string(c.name) + ", " + how);
      const auto program = dir.Folder("program");
      // The program folder is emptied and made again for each replacer, so one case leaves nothing
      // for the next.
      std::filesystem::remove_all(program);
      dir.Folder("program");
      std::filesystem::remove_all(dir.path() / "pages");
      c.make(dir);
      const std::string before = Entries(program);

      const FileResult result = replace(program / "out.html", "lost");
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.error, c.error);
      // The folder listing must match the one taken before, so a failed replace creates nothing
      // and removes nothing.
      EXPECT_EQ(Entries(program), before);
      // Pages exists only in the link-to-folder case, and its one file must still be there.
      if (std::filesystem::exists(dir.path() / "pages")) {
        EXPECT_EQ(Entries(dir.path() / "pages"), "inside.txt ");
      }
    }
  }
}

TEST(FileIO, ReplacingThroughALinkToAnotherFileSystemWorks) {
  // The new file is made beside the link's target, not beside the link: a
  // rename cannot cross file systems.
  TempDir dir;
  // Mkdtemp fills in the XXXXXX in place, so the pattern must be a writable string.
  std::string pattern = "/dev/shm/varelkon-XXXXXX";
  struct stat here {};
  struct stat there {};
  // The test is skipped unless /dev/shm is on a different device than the temporary folder and a
  // folder can be made there.
  if (::stat(dir.path().c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 ||
      here.st_dev == there.st_dev || !::mkdtemp(pattern.data()))
    GTEST_SKIP() << "no second file system at /dev/shm";
  const std::filesystem::path other = pattern;
  // The destructor removes the folder on /dev/shm, also when an ASSERT leaves the test early.
  struct Cleanup {
    std::filesystem::path path;
    ~Cleanup() { std::filesystem::remove_all(path); }
  } cleanup{other};

  for (const auto& [how, replace] : Replacers(dir)) {
    SCOPED_TRACE(how);
    std::ofstream(other / "config.ini", std::ios::binary) << "old";
    const auto link = dir.path() / "config.ini";
    std::filesystem::remove(link);
    std::filesystem::create_symlink(other / "config.ini", link);
    ASSERT_TRUE(replace(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Contents(other / "config.ini"), "new");
    EXPECT_EQ(Entries(other), "config.ini ");
  }
}

// The faults a test can inject act on the writes they name and on no other,
// as the system's would: a write that fails leaves the old file whole.
TEST(FileIO, InjectedFaultsFailOnlyTheWritesTheyName) {
  struct Case {
    const char* name;
    FileFaults faults;
    const char* error;
  };
  const Case cases[] = {
      {"read-only folder", {"config.ini", EROFS, -1}, "Read-only file system"},
      {"disk full at once", {"config.ini", 0, 0}, "No space left on device"},
      {"disk full in the middle", {"config.ini", 0, 3}, "No space left on device"},
      {"every file", {"", EACCES, -1}, "Permission denied"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    for (const auto& [how, replace] : Replacers(dir)) {
      SCOPED_TRACE(std::string(c.name) + ", " + how);
      const auto file = dir.Write("program/config.ini", "old");
      const auto other = dir.path() / "program/out.html";
      std::filesystem::remove(other);
      // Faults are cleared right after the two writes and before any check, so the retry below and
      // later tests run without them.
      InjectFileFaults(c.faults);
      const FileResult result = replace(file, "new settings");
      const FileResult otherResult = replace(other, "page");
      InjectFileFaults(std::nullopt);
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.error, c.error);
      EXPECT_EQ(Contents(file), "old");
      // An empty path part hits every file, so the page write fails too; otherwise only config.ini
      // is hit and out.html is written.
      EXPECT_EQ(otherResult.ok, c.faults.pathPart[0] != '\0');
      EXPECT_EQ(Entries(dir.path() / "program"),
                otherResult.ok ? "config.ini out.html " : "config.ini ");
      // With the faults cleared the same replace succeeds, so the earlier failure came from them
      // alone.
      ASSERT_TRUE(replace(file, "new settings"));  // faults gone
      EXPECT_EQ(Contents(file), "new settings");
    }
  }
}

// The same on real file systems: tests/smoke/real_disk_faults.sh mounts a
// 64 KB one and a read-only one and names them here.
TEST(FileIORealDisk, AFullDiskKeepsTheOldFileWhole) {
  // The script sets this variable to the folder on the full file system; without it the test is
  // skipped.
  const char* full = std::getenv("VARELKON_FULL_FS");
  if (!full) GTEST_SKIP() << "run by real_disk_faults.sh";
  const std::filesystem::path file = std::filesystem::path(full) / "config.ini";
  // The 8 KB old file fits on the 64 KB file system, the 128 KB one does not, and 16 KB still fits
  // while the old 8 KB is on disk.
  const std::string old(8 * 1024, 'o');
  ASSERT_TRUE(WriteFileReplacing(file, old));
  const FileResult result = WriteFileReplacing(file, std::string(128 * 1024, 'n'), true);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "No space left on device");
  EXPECT_EQ(Contents(file), old);
  EXPECT_EQ(Entries(full), "config.ini ");
  // What still fits is written whole.
  ASSERT_TRUE(WriteFileReplacing(file, std::string(16 * 1024, 'n'), true));
  EXPECT_EQ(Contents(file), std::string(16 * 1024, 'n'));
}

TEST(FileIORealDisk, AReadOnlyFolderKeepsTheOldFileWhole) {
  const char* readOnly = std::getenv("VARELKON_READONLY_FS");
  if (!readOnly) GTEST_SKIP() << "run by real_disk_faults.sh";
  const std::filesystem::path file = std::filesystem::path(readOnly) / "config.ini";
  const std::string old = Contents(file);
  // The script must have put a non-empty config.ini on the read-only file system, or nothing would
  // show that it stayed whole.
  ASSERT_FALSE(old.empty());
  // The copy replacer needs a writable folder for its source file, which the read-only file system
  // cannot give.
  const TempDir sources;
  for (const auto& [how, replace] : Replacers(sources)) {
    SCOPED_TRACE(how);
    const FileResult result = replace(file, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Read-only file system");
    EXPECT_EQ(Contents(file), old);
    EXPECT_EQ(Entries(readOnly), "config.ini ");
  }
}

}  // namespace
}  // namespace varelkon

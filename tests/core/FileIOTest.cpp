#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TempDir.h"
#include "text/FileIO.h"

namespace varelkon {
namespace {

using test::TempDir;

TEST(FileIO, ReadsBytesAndReportsTheSystemsText) {
  TempDir dir;
  const std::string bytes("a\0\xff\r\nb", 6);
  const auto file = dir.Write("f.txt", bytes);
  std::string out;
  ASSERT_TRUE(ReadFileBytes(file, out));
  EXPECT_EQ(out, bytes);

  const FileResult missing = ReadFileBytes(dir.path() / "none.txt", out);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "No such file or directory");
  EXPECT_FALSE(ReadFileBytes(dir.path(), out));

  // A FIFO is refused at once instead of blocking the reader.
  ASSERT_EQ(::mkfifo((dir.path() / "fifo.txt").c_str(), 0600), 0);
  EXPECT_FALSE(ReadFileBytes(dir.path() / "fifo.txt", out));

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

  if (::geteuid() != 0) {  // root writes anywhere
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
  std::filesystem::permissions(
      file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(WriteFileReplacing(file, "b"));
  EXPECT_EQ(std::filesystem::status(file).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace varelkon

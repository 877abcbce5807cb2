// Whole-file reading and replacing, with the system's text on failure.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varelkon {

struct FileResult {
  bool ok = true;
  std::string error;  // the system's text (UTF-8) when !ok
  explicit operator bool() const { return ok; }
};

// Reads the whole file as bytes. Only regular files are read: a folder, a
// FIFO or a device is refused rather than blocking or returning junk.
FileResult ReadFileBytes(const std::filesystem::path& path, std::string& out);

// Reads at most the first `maxBytes` bytes of a file; used
// where only a file's head matters.
FileResult ReadFileHead(const std::filesystem::path& path, size_t maxBytes, std::string& out);

// Replaces the file whole: the bytes go to a new file beside it, which is then
// renamed over the old one, so a failed write never leaves half a file.
// A symbolic link is followed: its target gets the bytes and the link stays
// (a dangling link's target is created). The old file's permissions are kept;
// a new file gets 0666 less the umask. `sync` flushes the data to the disk
// before the rename.
FileResult WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes,
                              bool sync = false);

// Creates a new, empty file beside `target` under a name no other file has
// (its name is `target` + "." + 8 letters, never ending in ".txt"), made with
// 0666 so that the kernel applies the umask. Gives the open descriptor, or -1
// with errno set.
int CreateFileBeside(const std::string& target, std::string& temp);

// Writes all the bytes to an open file; 0, or the error that stopped it.
// `target` is the file the bytes are meant for (see InjectFileFaults).
int WriteBytes(int fd, std::string_view bytes, const std::string& target);

// Faults that the writes of this layer meet as if the system gave them, so
// that tests can show what a full disk or a read-only folder does to a save.
// They hold for every write whose target path contains `pathPart` (every
// write when it is empty), until InjectFileFaults(std::nullopt).
struct FileFaults {
  std::string pathPart;
  int createError = 0;  // making the new file fails with this (EROFS, EACCES...)
  // The disk is full after this many more bytes (ENOSPC); -1: room enough.
  long long spaceLeft = -1;
};
void InjectFileFaults(std::optional<FileFaults> faults);

// Copies a file's bytes over another, replacing it (or a link's target) the
// same way.
FileResult CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace varelkon

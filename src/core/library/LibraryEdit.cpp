#include "library/LibraryEdit.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

#include "editor/EditorText.h"
#include "text/FileIO.h"

namespace varelkon {
namespace {

EditResult Failed(int err) { return {EditOutcome::Failed, std::strerror(err)}; }
EditResult Failed(std::string error) { return {EditOutcome::Failed, std::move(error)}; }

// Something is at `path` already. A song file (or anything else a file name
// can stand for) is a title that is taken; a folder of that name is not a
// song, so telling the user the title exists would mislead.
EditResult ExistsOrFailed(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Failed(EISDIR);
  return {EditOutcome::Exists, {}};
}

// Moves `from` to `to` unless something is at `to`: returns 0 or the error,
// EEXIST when `to` is taken. renameat2 decides that in one step; on a file
// system that cannot (NFS, for one) a hard link does the same, as link()
// never replaces either.
int MoveWithoutReplacing(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  if (::link(from, to) != 0) return errno;
  if (::unlink(from) != 0) {
    const int err = errno;
    ::unlink(to);
    return err;
  }
  return 0;
}


// Writes the bytes to a file beside `target`, flushed to the disk, and moves
// it into place without replacing anything: once this returns 0 the whole
// new song is there, so the old one may go. On failure nothing is left.
int WriteNewFile(const std::string& target, std::string_view bytes) {
  std::string temp;
  const int fd = CreateFileBeside(target, temp);
  if (fd < 0) return errno;
  int err = WriteBytes(fd, bytes, target);
  // The source is deleted right after: without the flush a crash could leave
  // neither song on the disk.
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0) err = MoveWithoutReplacing(temp.c_str(), target.c_str());
  if (err != 0) ::unlink(temp.c_str());
  return err;
}

EditResult MoveSong(const std::filesystem::path& source, const std::filesystem::path& target,
                    bool crLf) {
  std::string bytes;
  if (const FileResult read = ReadFileBytes(source, bytes); !read) return Failed(read.error);
  if (crLf) bytes = LoadEditorText(bytes);  // the editor's rule for line breaks
  // No check beforehand: the move into place alone decides whether the title
  // is taken, so a song that appears at any moment before is never replaced.
  if (const int err = WriteNewFile(target.string(), bytes); err != 0)
    return err == EEXIST ? ExistsOrFailed(target) : Failed(err);
  if (::unlink(source.c_str()) != 0) {
    // Both songs would remain: take the new one back so the move either
    // happened or did not.
    const int err = errno;
    ::unlink(target.c_str());
    return Failed(err);
  }
  return {};
}

bool EndsWithTxt(std::string_view name) {
  constexpr std::string_view kExtension = ".txt";
  if (name.size() < kExtension.size()) return false;
  const std::string_view tail = name.substr(name.size() - kExtension.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kExtension[i]) return false;
  }
  return true;
}

}  // namespace

EditResult MoveSongAsText(const std::filesystem::path& source,
                          const std::filesystem::path& target) {
  return MoveSong(source, target, true);
}

EditResult MoveSongFile(const std::filesystem::path& source, const std::filesystem::path& target) {
  return MoveSong(source, target, false);
}

EditResult RenameSong(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (from == to) return {};
  if (const int err = MoveWithoutReplacing(from.c_str(), to.c_str()); err != 0)
    return err == EEXIST ? ExistsOrFailed(to) : Failed(err);
  return {};
}

EditResult DeleteSong(const std::filesystem::path& file) {
  if (::unlink(file.c_str()) != 0) return Failed(errno);
  return {};
}

FolderDeletion DeleteSongFolder(const std::filesystem::path& folder,
                                const std::function<void(const std::string&)>& deleting) {
  FolderDeletion result;
  auto note = [&result](int err) {
    if (result.error.empty()) result.error = std::strerror(err);
  };
  // The names are gathered first: deleting while the folder is listed may
  // make the listing skip or repeat entries.
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    note(errno);
    return result;
  }
  while (true) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (!entry) {
      if (errno != 0) note(errno);
      break;
    }
    const std::string_view name(entry->d_name);
    if (!EndsWithTxt(name)) continue;  // "." and ".." too
    bool isDir = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      isDir = ::lstat((folder / name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    if (!isDir) names.emplace_back(name);  // a folder named "x.txt" is not a song
  }
  ::closedir(dir);

  for (const std::string& name : names) {
    if (deleting) deleting(name);
    if (::unlink((folder / name).c_str()) == 0)
      ++result.songsDeleted;
    else
      note(errno);
  }
  if (::rmdir(folder.c_str()) == 0)
    result.folderRemoved = true;
  else
    note(errno);
  return result;
}

EditResult CreateSongFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return {EditOutcome::Exists, {}};
  std::filesystem::create_directories(folder, ec);
  if (ec) return Failed(ec.message());
  return {};
}

}  // namespace varelkon

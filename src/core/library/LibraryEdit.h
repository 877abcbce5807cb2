// The file side of the library's editing commands: moving, renaming and
// deleting songs, deleting and adding folders. Each says what happened and
// leaves the messages to the caller; the tree side is LibraryTree's.
//
// None of them ever replaces an existing file: a song that stands in the way
// is reported as Exists and both files stay as they were (a folder that has
// the song's file name is no song: Failed, "Is a directory"). A failure leaves
// things as they were before the call (DeleteSongFolder aside, which deletes
// as far as it gets).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace varelkon {

enum class EditOutcome { Done, Exists, Failed };

struct EditResult {
  EditOutcome outcome = EditOutcome::Done;
  std::string error;  // the system's text (UTF-8) when Failed
};

// Paste: the song at `source` goes to `target` (both full file paths) as
// text: every line break becomes CR LF (a lone CR or LF included), and no
// line end is added after the last line. The target is written whole beside
// its place and then moved in; the source is deleted only once the target is
// in place. Exists when a song file of that name is already there.
EditResult MoveSongAsText(const std::filesystem::path& source, const std::filesystem::path& target);

// Drag and drop: the same move with the bytes copied unchanged.
EditResult MoveSongFile(const std::filesystem::path& source, const std::filesystem::path& target);

// Renames `from` to `to`; Exists when `to` is there already. The same path
// for both is Done with nothing changed.
EditResult RenameSong(const std::filesystem::path& from, const std::filesystem::path& to);

EditResult DeleteSong(const std::filesystem::path& file);

struct FolderDeletion {
  int songsDeleted = 0;
  bool folderRemoved = false;
  std::string error;  // the first failure's system text; empty when all went well
};

// Deletes every file directly in `folder` whose name ends with ".txt" (letter
// case ignored, hidden files included), calling `deleting` with the file's
// name (UTF-8) before each, then removes the folder. Other files and
// subfolders stay, and then so does the folder.
FolderDeletion DeleteSongFolder(
    const std::filesystem::path& folder,
    const std::function<void(const std::string& fileNameUtf8)>& deleting = {});

// Creates the folder and any missing folders above it. Exists when it is a
// folder already; anything else in the way is Failed.
EditResult CreateSongFolder(const std::filesystem::path& folder);

}  // namespace varelkon

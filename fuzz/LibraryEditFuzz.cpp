// The file side of the library's editing commands on a folder of this process:
// songs moved as text and as bytes, renamed and deleted, folders made and
// emptied, with song names and song bytes from the input. Checked: what each
// command reports is what is on the disk, a song in the way is never
// replaced, a move as text writes the editor's line ends, and no file of the
// commands' own is left behind.
#include <fuzzer/FuzzedDataProvider.h>

#include <fstream>
#include <set>

#include "FuzzCheck.h"
#include "editor/EditorText.h"
#include "library/LibraryEdit.h"
#include "library/LibraryTree.h"
#include "text/Cp1251.h"
#include "text/FileIO.h"

namespace varelkon::fuzz {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

Names Listing(const fs::path& folder) {
  Names names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

std::string Read(const fs::path& file) {
  std::string bytes;
  CHECK(ReadFileBytes(file, bytes).ok);
  return bytes;
}

void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  CHECK(out.good());
}

// A song's file name as the rename dialog makes it: a name the library
// accepts, in UTF-8, with ".txt"; a fixed one for a name it refuses.
std::string SongFileName(const std::string& cp1251, std::string_view fallback) {
  if (cp1251.empty() || !IsValidName(cp1251)) return std::string(fallback) + ".txt";
  return Cp1251ToUtf8(cp1251) + ".txt";
}

// The editor's line ends: CR LF only, nothing else changed, and a second
// pass changes nothing.
void CheckEditorText(std::string_view bytes, std::string_view text) {
  CHECK(OnlyCrLfLineEnds(text));
  CHECK(Without(text, "\r\n") == Without(bytes, "\r\n"));
  CHECK(Count(text, "\r\n") == Count(bytes, "\n") + Count(bytes, "\r") - Count(bytes, "\r\n"));
  CHECK(text.ends_with("\r\n") == (bytes.ends_with('\r') || bytes.ends_with('\n')));
  CHECK(LoadEditorText(text) == text);
}

bool EndsWithTxtAnyCase(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name.ends_with(".txt");
}

}  // namespace
}  // namespace varelkon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varelkon;
  using namespace varelkon::fuzz;
  FuzzedDataProvider in(data, size);
  const auto flags = in.ConsumeIntegral<uint8_t>();
  const std::string a = SongFileName(in.ConsumeRandomLengthString(16), "a");
  std::string c = SongFileName(in.ConsumeRandomLengthString(16), "c");
  std::string d = SongFileName(in.ConsumeRandomLengthString(16), "d");
  if (c == a) c = "c-" + c;
  if (d == a || d == c) d = "d-" + d;
  const std::string other = in.ConsumeRandomLengthString(64);
  std::vector<std::string> folderFiles;
  for (int n = in.ConsumeIntegralInRange(0, 6); n > 0; --n) {
    const std::string name = in.ConsumeRandomLengthString(12);
    if (!name.empty() && IsValidName(name)) folderFiles.push_back(Cp1251ToUtf8(name));
  }
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  const fs::path songs = ScratchFolder() / "songs";
  std::error_code ec;
  fs::remove_all(songs, ec);
  fs::create_directories(songs / "sub");
  const fs::path sub = songs / "sub";

  // Paste: the song moves into the folder as text, the old file goes.
  Write(songs / a, bytes);
  const std::string b = a;  // the same name, in the other folder
  CHECK(MoveSongAsText(songs / a, sub / b).outcome == EditOutcome::Done);
  const std::string text = Read(sub / b);
  CheckEditorText(bytes, text);
  CHECK((Listing(songs) == Names{"sub"}));
  CHECK((Listing(sub) == Names{b}));

  // A song in the way stays, and so does the one that would replace it.
  Write(songs / c, other);
  CHECK(MoveSongFile(songs / c, sub / b).outcome == EditOutcome::Exists);
  CHECK(MoveSongAsText(songs / c, sub / b).outcome == EditOutcome::Exists);
  CHECK(Read(sub / b) == text && Read(songs / c) == other);

  // Drag and drop: the bytes move unchanged.
  CHECK(MoveSongFile(sub / b, songs / a).outcome == EditOutcome::Done);
  CHECK(Read(songs / a) == text);
  CHECK(Listing(sub).empty());

  // Renames: to itself nothing happens; onto another song nothing either.
  CHECK(RenameSong(songs / a, songs / a).outcome == EditOutcome::Done);
  CHECK(RenameSong(songs / a, songs / c).outcome == EditOutcome::Exists);
  CHECK(Read(songs / a) == text && Read(songs / c) == other);
  CHECK(RenameSong(songs / a, songs / d).outcome == EditOutcome::Done);
  CHECK(Read(songs / d) == text);
  CHECK((Listing(songs) == Names{"sub", c, d}));

  // A folder with a song's file name is no song: the commands fail.
  fs::create_directory(songs / a);
  const EditResult onFolder = flags & 1 ? MoveSongFile(songs / c, songs / a)
                                        : RenameSong(songs / c, songs / a);
  CHECK(onFolder.outcome == EditOutcome::Failed && onFolder.error == "Is a directory");
  CHECK(Read(songs / c) == other && fs::is_empty(songs / a));

  CHECK(DeleteSong(songs / d).outcome == EditOutcome::Done);
  CHECK(DeleteSong(songs / d).outcome == EditOutcome::Failed);
  CHECK((Listing(songs) == Names{"sub", c, a}));

  // New folders: made with what is missing above them, found the second
  // time; a file in the way fails.
  CHECK(CreateSongFolder(sub / "x" / "y").outcome == EditOutcome::Done);
  CHECK(fs::is_directory(sub / "x" / "y"));
  CHECK(CreateSongFolder(sub / "x" / "y").outcome == EditOutcome::Exists);
  CHECK(CreateSongFolder(songs / c).outcome == EditOutcome::Failed);
  CHECK(CreateSongFolder(songs / c / "z").outcome == EditOutcome::Failed);
  fs::remove_all(sub / "x");

  // Deleting a folder: its ".txt" files in any letter case go, hidden ones
  // included; anything else stays, and then the folder does too.
  Names songsThere, othersThere;
  for (const std::string& name : folderFiles) {
    const bool asFolder = flags & 2 && othersThere.empty();
    if (name == "." || name == ".." || songsThere.contains(name) || othersThere.contains(name))
      continue;
    if (asFolder) {
      fs::create_directory(sub / name);
      othersThere.insert(name);
    } else {
      Write(sub / name, name);
      (EndsWithTxtAnyCase(name) ? songsThere : othersThere).insert(name);
    }
  }
  Names told;
  const FolderDeletion deletion =
      DeleteSongFolder(sub, [&told](const std::string& name) { told.insert(name); });
  CHECK(deletion.songsDeleted == static_cast<int>(songsThere.size()));
  CHECK(told == songsThere);
  CHECK(deletion.folderRemoved == othersThere.empty());
  CHECK(deletion.error.empty() == othersThere.empty());
  if (!othersThere.empty()) CHECK(Listing(sub) == othersThere);
  return 0;
}

// The selection: the node selected last (a song, a folder or none) and, for a
// song, its file. Every part asks here what is current.
#pragma once

#include <filesystem>

#include "library/LibraryTree.h"

namespace varelkon {

class SelectionPart final {
 public:
  LibraryNode* Node() const { return node_; }
  bool IsSong() const { return node_ && node_->IsSong(); }
  bool IsFolder() const { return node_ && node_->IsFolder(); }
  // The file of the song selected last; kept while a folder is selected.
  const std::filesystem::path& SongPath() const { return songPath_; }
  // 1 while a song (or, after a scan, nothing) is selected, 0 for a folder.
  int SongSelected() const { return songSelected_; }

  void SelectSong(LibraryNode* node, std::filesystem::path songFile) {
    node_ = node;
    songPath_ = std::move(songFile);
    songSelected_ = 1;
  }
  void SelectFolder(LibraryNode* node) {
    node_ = node;
    songSelected_ = 0;
  }
  // Makes a node current before it is shown, so that showing it finds no
  // change of node (the page count is not taken anew).
  void SetCurrentNode(LibraryNode* node) { node_ = node; }
  // After a scan: the old nodes are gone.
  void Clear() {
    node_ = nullptr;
    songSelected_ = 1;
  }

 private:
  LibraryNode* node_ = nullptr;
  std::filesystem::path songPath_;
  int songSelected_ = 1;
};

}  // namespace varelkon

// The library: folders and songs of the `songs` folder as a tree without a
// root node. Node texts are Windows-1251, like the songs themselves; paths on
// disk are UTF-8.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varelkon {

// The kind is also the node's image index in the tree's icon list.
enum class NodeKind { Folder = 0, Song = 1 };

class LibraryNode;

// The children of a level, in tree order. The nodes belong to their tree.
using NodeList = std::vector<LibraryNode*>;

// The memory the nodes and names of one tree (or of one scanning thread) are
// made in: a few large blocks instead of an allocation per node. Nodes are
// never freed one by one; the tree frees the blocks.
class NodeArena {
 public:
  NodeArena();
  ~NodeArena();
  NodeArena(NodeArena&&) noexcept;
  NodeArena& operator=(NodeArena&&) = delete;
  // Room for `bytes` (a multiple of 8), aligned for a node.
  void* Allocate(size_t bytes);
  // A lasting copy of a name.
  std::string_view Store(std::string_view text);
  // Takes over the blocks of another arena.
  void Adopt(NodeArena&& other);
  // Frees every block; no node or name made here may be in use.
  void Release();

 private:
  static char* Take(std::vector<std::unique_ptr<char[]>>& blocks, char*& next, size_t& left,
                    size_t bytes, size_t blockSize);
  std::vector<std::unique_ptr<char[]>> nodeBlocks_;
  std::vector<std::unique_ptr<char[]>> textBlocks_;
  char* nodeNext_ = nullptr;
  size_t nodeLeft_ = 0;
  char* textNext_ = nullptr;
  size_t textLeft_ = 0;
};

// A song or a folder. A million of these make up a large library, so a song
// is 24 bytes and its name lies in the tree's arena. A folder carries its
// children besides: as the scan made them, one run of folders and songs side
// by side in the arena and nothing per child; and once they are asked for in
// tree order (or the level changes), as a list of pointers.
class LibraryNode {
 public:
  std::string_view Text() const { return {text_, textSize_}; }
  NodeKind Kind() const { return song_ ? NodeKind::Song : NodeKind::Folder; }
  bool IsFolder() const { return !song_; }
  bool IsSong() const { return song_; }
  LibraryNode* Parent() const { return parent_; }
  // Position among its siblings in tree order (top-level nodes count as
  // siblings).
  int Row() const {
    if (parent_) parent_->EnsureOrdered();
    return row_;
  }
  // The children in tree order. A folder's children are put in order when
  // they are first asked for, so a scan orders only what is looked at.
  const NodeList& Children() const;
  LibraryNode* Child(int row) const { return Children()[static_cast<size_t>(row)]; }
  // How many children, without putting them in order.
  size_t ChildCount() const;
  // Calls `visit(LibraryNode&)` for every child in whatever order they
  // stand, for work that needs no order (counting, looking for a name):
  // nothing is sorted and no list is made for it.
  template <typename F>
  void ForEachChildUnordered(F&& visit) const;

 protected:
  // `text` must outlive the node: the tree keeps it in its arena.
  LibraryNode(std::string_view text, NodeKind kind, LibraryNode* parent)
      : text_(text.data()),
        parent_(parent),
        textSize_(static_cast<uint16_t>(text.size())),
        song_(kind == NodeKind::Song),
        ordered_(1) {}

 private:
  friend class LibraryTree;
  friend class FolderNode;
  void EnsureOrdered() const;

  const char* text_;  // in the tree's arena
  LibraryNode* parent_;
  mutable int32_t row_ = 0;
  uint16_t textSize_;  // a file name holds at most 255 bytes
  uint8_t song_ : 1;
  mutable uint8_t ordered_ : 1;  // a folder's children are in tree order
};

// A folder node: the node and where its children are.
class FolderNode final : public LibraryNode {
 public:
  FolderNode(std::string_view text, LibraryNode* parent)
      : LibraryNode(text, NodeKind::Folder, parent) {}

 private:
  friend class LibraryNode;
  friend class LibraryTree;
  // The scan's run: `runFolders_` folder nodes, then `runSongs_` song nodes.
  LibraryNode* RunChild(size_t i) const {
    if (i < runFolders_) return static_cast<FolderNode*>(run_) + i;
    return reinterpret_cast<LibraryNode*>(static_cast<FolderNode*>(run_) + runFolders_) +
           (i - runFolders_);
  }
  // The children as a list, made from the run when first needed.
  NodeList& List() const;

  void* run_ = nullptr;
  uint32_t runFolders_ = 0;
  uint32_t runSongs_ = 0;
  mutable std::unique_ptr<NodeList> list_;  // once present, it holds the children
};

inline size_t LibraryNode::ChildCount() const {
  if (song_) return 0;
  const auto* folder = static_cast<const FolderNode*>(this);
  return folder->list_ ? folder->list_->size() : folder->runFolders_ + folder->runSongs_;
}

template <typename F>
void LibraryNode::ForEachChildUnordered(F&& visit) const {
  if (song_) return;
  const auto* folder = static_cast<const FolderNode*>(this);
  if (folder->list_) {
    for (LibraryNode* child : *folder->list_) visit(*child);
  } else {
    const size_t count = folder->runFolders_ + folder->runSongs_;
    for (size_t i = 0; i < count; ++i) visit(*folder->RunChild(i));
  }
}

class LibraryTree {
 public:
  // `programFolder` holds the `songs` folder.
  explicit LibraryTree(std::filesystem::path programFolder);
  ~LibraryTree();
  // A tree can move (its nodes and blocks go along); it is never copied.
  LibraryTree(LibraryTree&&) noexcept;
  LibraryTree(const LibraryTree&) = delete;
  LibraryTree& operator=(const LibraryTree&) = delete;

  const std::filesystem::path& ProgramFolder() const { return programFolder_; }
  std::filesystem::path SongsRoot() const { return programFolder_ / "songs"; }

  int TopLevelCount() const { return static_cast<int>(top_.size()); }
  LibraryNode* TopLevel(int row) const { return top_[static_cast<size_t>(row)]; }
  // The children of `parent`, or the top level for none.
  const NodeList& ChildrenOf(const LibraryNode* parent) const;

  void Clear();
  // Appends a node as the last child of `parent` (the top level for none).
  LibraryNode* AddNode(LibraryNode* parent, std::string_view text, NodeKind kind);

  // Adds the contents of `folder` below `parent`, recursively, in the order
  // the folder lists them; returns the number of songs added. Hidden entries
  // (names beginning with ".") are left out, as are names that Windows-1251
  // cannot hold or IsLibraryName refuses, and anything that is neither a
  // folder nor a regular file.
  int ScanTree(const std::filesystem::path& folder, LibraryNode* parent);

  // Clears the tree and scans the songs folder; returns the number of songs.
  // The top level is put in order at once, every folder's children when
  // they are first asked for. A missing folder gives an empty tree.
  int Rescan();

  // Puts the children of every node at every level in order now.
  void SortAll();
  // Puts one level in order: the children of `parent` (the top level for
  // none), after an addition or a rename.
  void SortChildren(LibraryNode* parent);

  // Removes the node, with its subtree, from its level; the siblings after
  // it move up a row. The node is destroyed.
  void RemoveNode(LibraryNode* node);
  // Gives the node a new text (a rename). The level keeps its order until
  // the caller sorts it again with SortChildren(node->Parent()).
  void SetNodeText(LibraryNode* node, std::string_view text);
  // The child of `parent` (the top level for none) whose text is exactly
  // `text` (letter case counts), or none.
  LibraryNode* FindChild(const LibraryNode* parent, std::string_view text) const;

  std::filesystem::path NodeFolderPath(const LibraryNode& node) const;
  std::filesystem::path NodeSongPath(const LibraryNode& node) const;

  // Every node in tree order: depth first, each node before its children.
  template <typename F>
  void ForEachNode(F&& visit) const {
    for (const auto& node : top_) Visit(*node, visit);
  }

 private:
  template <typename F>
  static void Visit(const LibraryNode& node, F& visit) {
    visit(node);
    for (const auto& child : node.Children()) Visit(*child, visit);
  }
  NodeList& MutableChildren(LibraryNode* parent);
  friend class LibraryNode;
  friend class FolderNode;
  static void SortLevel(NodeList& level);
  // Lets go of the child lists of `node` and everything below it.
  static void DropLists(const LibraryNode& node);

  LibraryNode* AddNodeIn(NodeArena& arena, LibraryNode* parent, std::string_view text,
                         NodeKind kind);

  std::filesystem::path programFolder_;
  NodeArena arena_;
  NodeList top_;
};

// The node's texts from its top-level ancestor down, joined by "\" (the form
// stored in config.ini and in the history).
std::string NodeLibraryPath(const LibraryNode& node);
// The same texts joined by " - ": the song's display name.
std::string NodeDisplayName(const LibraryNode& node);
// False when the name (Windows-1251) holds a control character (0x00-0x1F,
// 0x7F, or 0x98, which stands for U+0098) or a "\": such a name would break a
// line of config.ini or the page's title and make a library path ambiguous.
bool IsLibraryName(std::string_view name);
// False when IsLibraryName refuses the name or it holds any of " * / : < > ?
// |, which Windows does not allow. The empty name passes.
bool IsValidName(std::string_view name);

// The first node in tree order whose own text is `text`.
LibraryNode* FindFirstNodeWithText(const LibraryTree& tree, std::string_view text);

// The first node in tree order whose NodeLibraryPath is `libraryPath`.
LibraryNode* FindNodeByLibraryPath(const LibraryTree& tree, std::string_view libraryPath);

// Number of song nodes in the tree.
int CountSongs(const LibraryTree& tree);
// Number of song nodes below a node, at any depth.
int CountSongsBelow(const LibraryNode& node);

}  // namespace varelkon

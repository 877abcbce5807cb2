#include "library/LibraryTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <thread>
#include <utility>

#include "library/Collation.h"
#include "text/Cp1251.h"
#include "text/Lines.h"

namespace varelkon {
namespace {

constexpr std::string_view kSongExtension = ".txt";

// Folder identities on the way down, to stop at a symbolic link that leads
// back into one of its own ancestors.
struct FolderId {
  dev_t dev;
  ino_t ino;
  bool operator==(const FolderId&) const = default;
};

// A folder whose contents are still to be read: set aside while the top
// level is listed, so that two threads can share the folders.
struct PendingFolder {
  int fd;  // open, handed to the scan that reads it
  LibraryNode* node;
  std::vector<FolderId> way;  // down to and with this folder
};

std::vector<std::string> JoinedTexts(const LibraryNode& node) {
  std::vector<std::string> texts;
  for (const LibraryNode* n = &node; n; n = n->Parent()) texts.emplace_back(n->Text());
  std::reverse(texts.begin(), texts.end());
  return texts;
}

std::string Join(const LibraryNode& node, std::string_view separator) {
  const std::vector<std::string> texts = JoinedTexts(node);
  std::string out;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += separator;
    out += texts[i];
  }
  return out;
}

}  // namespace

namespace {
constexpr size_t kNodeBlock = 256 * 1024;
constexpr size_t kTextBlock = 64 * 1024;
}  // namespace

NodeArena::NodeArena() = default;
NodeArena::~NodeArena() = default;
NodeArena::NodeArena(NodeArena&&) noexcept = default;

char* NodeArena::Take(std::vector<std::unique_ptr<char[]>>& blocks, char*& next, size_t& left,
                      size_t bytes, size_t blockSize) {
  if (bytes > left) {
    if (bytes > blockSize / 4) {  // a large run or name gets a block of its own
      blocks.push_back(std::make_unique_for_overwrite<char[]>(bytes));
      return blocks.back().get();
    }
    blocks.push_back(std::make_unique_for_overwrite<char[]>(blockSize));
    next = blocks.back().get();
    left = blockSize;
  }
  char* taken = next;
  next += bytes;
  left -= bytes;
  return taken;
}

void* NodeArena::Allocate(size_t bytes) {
  // operator new[] hands out blocks aligned for any node; runs keep to
  // multiples of 8.
  return Take(nodeBlocks_, nodeNext_, nodeLeft_, bytes, kNodeBlock);
}

std::string_view NodeArena::Store(std::string_view text) {
  if (text.empty()) return {};
  char* stored = Take(textBlocks_, textNext_, textLeft_, text.size(), kTextBlock);
  std::memcpy(stored, text.data(), text.size());
  return {stored, text.size()};
}

void NodeArena::Adopt(NodeArena&& other) {
  // Only the ownership moves: new nodes and names go on where ours stand.
  for (auto& block : other.nodeBlocks_) nodeBlocks_.push_back(std::move(block));
  for (auto& block : other.textBlocks_) textBlocks_.push_back(std::move(block));
  other.nodeBlocks_.clear();
  other.textBlocks_.clear();
  other.nodeLeft_ = other.textLeft_ = 0;
}

void NodeArena::Release() {
  nodeBlocks_.clear();
  textBlocks_.clear();
  nodeLeft_ = textLeft_ = 0;
}

static_assert(sizeof(LibraryNode) == 24, "a song node stays within 24 bytes");
static_assert(sizeof(FolderNode) % alignof(FolderNode) == 0 && sizeof(FolderNode) % 8 == 0);

NodeList& FolderNode::List() const {
  if (!list_) {
    const size_t count = runFolders_ + runSongs_;
    list_ = std::make_unique<NodeList>();
    list_->reserve(count);
    for (size_t i = 0; i < count; ++i) list_->push_back(RunChild(i));
  }
  return *list_;
}

const NodeList& LibraryNode::Children() const {
  static const NodeList kNone;
  if (ChildCount() == 0) return kNone;
  EnsureOrdered();
  return static_cast<const FolderNode*>(this)->List();
}

void LibraryNode::EnsureOrdered() const {
  if (ordered_ || song_) return;
  LibraryTree::SortLevel(static_cast<const FolderNode*>(this)->List());
  ordered_ = true;
}

LibraryTree::LibraryTree(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)) {}

LibraryTree::~LibraryTree() { Clear(); }

LibraryTree::LibraryTree(LibraryTree&&) noexcept = default;

const NodeList& LibraryTree::ChildrenOf(const LibraryNode* parent) const {
  return parent ? parent->Children() : top_;
}

NodeList& LibraryTree::MutableChildren(LibraryNode* parent) {
  if (!parent) return top_;
  parent->EnsureOrdered();
  return static_cast<FolderNode*>(parent)->List();
}

void LibraryTree::DropLists(const LibraryNode& node) {
  if (node.IsSong()) return;
  // Only folders hold anything to let go of; in a scan's run they come first.
  const auto& folder = static_cast<const FolderNode&>(node);
  if (folder.list_) {
    for (const LibraryNode* child : *folder.list_) DropLists(*child);
    folder.list_.reset();
  } else {
    for (size_t i = 0; i < folder.runFolders_; ++i) DropLists(*folder.RunChild(i));
  }
}

void LibraryTree::Clear() {
  for (const LibraryNode* node : top_) DropLists(*node);
  top_.clear();
  arena_.Release();
}

LibraryNode* LibraryTree::AddNode(LibraryNode* parent, std::string_view text, NodeKind kind) {
  return AddNodeIn(arena_, parent, text, kind);
}

LibraryNode* LibraryTree::AddNodeIn(NodeArena& arena, LibraryNode* parent, std::string_view text,
                                    NodeKind kind) {
  if (parent && parent->IsSong()) return nullptr;  // a song holds nothing
  auto& level = MutableChildren(parent);
  const std::string_view stored = arena.Store(text.substr(0, UINT16_MAX));
  LibraryNode* node =
      kind == NodeKind::Folder
          ? static_cast<LibraryNode*>(new (arena.Allocate(sizeof(FolderNode)))
                                          FolderNode(stored, parent))
          : new (arena.Allocate(sizeof(LibraryNode))) LibraryNode(stored, kind, parent);
  node->row_ = static_cast<int>(level.size());
  level.push_back(node);
  return node;
}

int LibraryTree::ScanTree(const std::filesystem::path& folder, LibraryNode* parent) {
  if (parent && parent->IsSong()) return 0;
  // Recursion over folders. A folder is listed whole before its subfolders
  // are read, so that its children can be made side by side in one run.
  // Folders are opened relative to their parent's descriptor, so no path is
  // built for an entry; a folder reached through a symbolic link is checked
  // against the folders on the way down from the scan root.
  struct SubFolder {
    std::string_view name;  // stored, Windows-1251
    int fd;                 // open, or -1: opened again by its name on disk
    FolderId id;
    size_t diskName;  // where its name on disk starts in Level::diskNames
  };
  struct Level {
    std::vector<SubFolder> folders;
    std::vector<std::string_view> songs;
    std::string diskNames;  // NUL-terminated names of folders to open again
  };
  // Descriptors a thread keeps open for folders listed but not yet read.
  constexpr int kMaxWaiting = 128;

  struct Scanner {
    LibraryTree& tree;
    int& songs;
    NodeArena& arena;  // each thread makes its nodes in its own
    std::vector<FolderId> way;  // the scan root and the folders below it
    std::string name;           // the name being converted, kept for its room
    std::deque<Level> levels;   // one per depth, kept for their room
    size_t depth = 0;
    int waiting = 0;

    // Reads one entry; for a folder, opens it and returns its descriptor.
    enum class Found { Nothing, Song, Folder };
    Found Classify(DIR* dir, const char* entryName, unsigned char type, int& childFd,
                   FolderId& id) {
      if (entryName[0] == '.') return Found::Nothing;  // hidden, ".", "..", .git
      bool isDir = type == DT_DIR;
      bool isFile = type == DT_REG;
      bool viaLink = false;
      if (type == DT_UNKNOWN || type == DT_LNK) {
        struct stat st {};
        if (::fstatat(::dirfd(dir), entryName, &st, 0) != 0) return Found::Nothing;  // dangling
        isDir = S_ISDIR(st.st_mode);
        isFile = S_ISREG(st.st_mode);
        viaLink = type == DT_LNK;
      }
      const std::string_view nameView(entryName);
      if (isDir) {
        if (!Utf8ToCp1251(nameView, name) || !IsLibraryName(name)) return Found::Nothing;
        childFd = ::openat(::dirfd(dir), entryName, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (childFd < 0) return Found::Nothing;
        struct stat st {};
        if (::fstat(childFd, &st) != 0 ||
            (viaLink && std::find(way.begin(), way.end(), FolderId{st.st_dev, st.st_ino}) !=
                            way.end())) {
          ::close(childFd);  // a link back up would never end
          return Found::Nothing;
        }
        id = {st.st_dev, st.st_ino};
        return Found::Folder;
      }
      if (isFile && nameView.size() >= kSongExtension.size() &&
          nameView.ends_with(kSongExtension)) {
        if (!Utf8ToCp1251(nameView.substr(0, nameView.size() - kSongExtension.size()), name) ||
            !IsLibraryName(name))
          return Found::Nothing;
        return Found::Song;
      }
      return Found::Nothing;
    }

    // The first level: each node is made on its own and each folder is set
    // aside, open, for the threads.
    void ListFirstLevel(int dirFd, LibraryNode* parent, std::vector<PendingFolder>& later) {
      DIR* dir = ::fdopendir(dirFd);
      if (!dir) {
        ::close(dirFd);
        return;
      }
      while (const dirent* entry = ::readdir(dir)) {
        int childFd = -1;
        FolderId id{};
        switch (Classify(dir, entry->d_name, entry->d_type, childFd, id)) {
          case Found::Folder: {
            LibraryNode* node = tree.AddNodeIn(arena, parent, name, NodeKind::Folder);
            std::vector<FolderId> childWay = way;
            childWay.push_back(id);
            later.push_back({childFd, node, std::move(childWay)});
            break;
          }
          case Found::Song:
            tree.AddNodeIn(arena, parent, name, NodeKind::Song);
            ++songs;
            break;
          case Found::Nothing: break;
        }
      }
      ::closedir(dir);
    }

    // A folder below the first level: `dirFd` is open and `way` ends with it.
    void ScanFolder(int dirFd, FolderNode* node) {
      DIR* dir = ::fdopendir(dirFd);
      if (!dir) {
        ::close(dirFd);
        return;
      }
      if (levels.size() <= depth) levels.emplace_back();
      Level& level = levels[depth];  // a deque: stays put while deeper levels are added
      level.folders.clear();
      level.songs.clear();
      level.diskNames.clear();
      while (const dirent* entry = ::readdir(dir)) {
        int childFd = -1;
        FolderId id{};
        switch (Classify(dir, entry->d_name, entry->d_type, childFd, id)) {
          case Found::Folder: {
            SubFolder sub{arena.Store(name), childFd, id, level.diskNames.size()};
            if (waiting < kMaxWaiting) {
              ++waiting;
            } else {
              ::close(childFd);
              sub.fd = -1;
              level.diskNames.append(entry->d_name);
              level.diskNames.push_back('\0');
            }
            level.folders.push_back(sub);
            break;
          }
          case Found::Song:
            level.songs.push_back(arena.Store(name));
            ++songs;
            break;
          case Found::Nothing: break;
        }
      }
      // The run: the folders, then the songs.
      const size_t folders = level.folders.size();
      const size_t count = folders + level.songs.size();
      if (count > 0) {
        char* run = static_cast<char*>(
            arena.Allocate(folders * sizeof(FolderNode) + level.songs.size() * sizeof(LibraryNode)));
        node->run_ = run;
        node->runFolders_ = static_cast<uint32_t>(folders);
        node->runSongs_ = static_cast<uint32_t>(level.songs.size());
        auto* folderNodes = reinterpret_cast<FolderNode*>(run);
        for (size_t i = 0; i < folders; ++i) new (folderNodes + i) FolderNode(level.folders[i].name, node);
        auto* songNodes = reinterpret_cast<LibraryNode*>(folderNodes + folders);
        for (size_t i = 0; i < level.songs.size(); ++i)
          new (songNodes + i) LibraryNode(level.songs[i], NodeKind::Song, node);
        for (size_t i = 0; i < count; ++i) node->RunChild(i)->row_ = static_cast<int32_t>(i);
      }
      node->ordered_ = count < 2;
      for (size_t i = 0; i < folders; ++i) {
        const SubFolder& sub = levels[depth].folders[i];
        int childFd = sub.fd;
        if (childFd >= 0) {
          --waiting;
        } else {
          childFd = ::openat(::dirfd(dir), levels[depth].diskNames.c_str() + sub.diskName,
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
          if (childFd < 0) continue;  // gone since it was listed: it stays empty
        }
        way.push_back(sub.id);
        ++depth;
        ScanFolder(childFd, static_cast<FolderNode*>(node->RunChild(i)));
        --depth;
        way.pop_back();
      }
      ::closedir(dir);
    }
  };

  const int rootFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (rootFd < 0) return 0;
  struct stat rootStat {};
  if (::fstat(rootFd, &rootStat) != 0) {
    ::close(rootFd);
    return 0;
  }

  // The first level is listed here; its folders are then read by two
  // threads, each taking the next folder not yet taken. Every folder's
  // subtree is built by one thread only, and the first level's order is the
  // listing's, whichever thread finishes first.
  int songs = 0;
  std::vector<PendingFolder> folders;
  Scanner lister{*this, songs, arena_, {{rootStat.st_dev, rootStat.st_ino}}, {}, {}};
  lister.ListFirstLevel(rootFd, parent, folders);
  std::atomic<size_t> next{0};
  NodeArena helperArena;
  int helperSongs = 0;
  auto work = [&](int& count, NodeArena& arena) {
    Scanner scanner{*this, count, arena, {}, {}, {}};
    for (size_t i = next++; i < folders.size(); i = next++) {
      PendingFolder& pending = folders[i];
      scanner.way = std::move(pending.way);
      scanner.ScanFolder(pending.fd, static_cast<FolderNode*>(pending.node));
    }
  };
  if (folders.size() > 1) {
    std::thread helper(work, std::ref(helperSongs), std::ref(helperArena));
    work(songs, arena_);
    helper.join();
    arena_.Adopt(std::move(helperArena));
  } else {
    work(songs, arena_);
  }
  if (parent) parent->ordered_ = parent->ChildCount() < 2;
  return songs + helperSongs;
}

int LibraryTree::Rescan() {
  Clear();
  const int songs = ScanTree(SongsRoot(), nullptr);
  SortLevel(top_);
  return songs;
}

void LibraryTree::SortLevel(NodeList& level) {
  if (level.size() > 1) {
    // The keys live only while the level is sorted: a level is sorted once
    // and again only after an addition or a rename.
    const auto& collation = RussianCollation::Instance();
    std::vector<std::pair<std::string, LibraryNode*>> keyed;
    keyed.reserve(level.size());
    for (LibraryNode* node : level) keyed.emplace_back(collation.SortKey(node->Text()), node);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      if (const int c = a.first.compare(b.first); c != 0) return c < 0;
      return a.second->Text() < b.second->Text();
    });
    for (size_t i = 0; i < level.size(); ++i) level[i] = keyed[i].second;
  }
  for (size_t i = 0; i < level.size(); ++i) level[i]->row_ = static_cast<int>(i);
}

void LibraryTree::SortChildren(LibraryNode* parent) {
  if (!parent) {
    SortLevel(top_);
    return;
  }
  if (parent->IsSong()) return;
  SortLevel(static_cast<FolderNode*>(parent)->List());
  parent->ordered_ = true;
}

void LibraryTree::SortAll() {
  SortLevel(top_);
  std::vector<const LibraryNode*> pending(top_.begin(), top_.end());
  while (!pending.empty()) {
    const LibraryNode* node = pending.back();
    pending.pop_back();
    if (node->ChildCount() == 0) continue;
    NodeList& level = static_cast<const FolderNode*>(node)->List();
    SortLevel(level);
    node->ordered_ = true;
    for (LibraryNode* child : level)
      if (child->ChildCount() > 0) pending.push_back(child);
  }
}

void LibraryTree::RemoveNode(LibraryNode* node) {
  auto& level = MutableChildren(node->parent_);
  const auto row = static_cast<size_t>(node->Row());
  level.erase(level.begin() + static_cast<std::ptrdiff_t>(row));
  for (size_t i = row; i < level.size(); ++i) level[i]->row_ = static_cast<int>(i);
  DropLists(*node);
}

void LibraryTree::SetNodeText(LibraryNode* node, std::string_view text) {
  // The old name's bytes stay in the arena until the next scan.
  const std::string_view stored = arena_.Store(text.substr(0, UINT16_MAX));
  node->text_ = stored.data();
  node->textSize_ = static_cast<uint16_t>(stored.size());
}

LibraryNode* LibraryTree::FindChild(const LibraryNode* parent, std::string_view text) const {
  for (LibraryNode* child : ChildrenOf(parent))
    if (child->Text() == text) return child;
  return nullptr;
}

std::filesystem::path LibraryTree::NodeFolderPath(const LibraryNode& node) const {
  std::filesystem::path path = SongsRoot();
  std::vector<const LibraryNode*> chain;
  for (const LibraryNode* n = &node; n; n = n->Parent())
    if (n->IsFolder()) chain.push_back(n);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path /= Cp1251ToUtf8((*it)->Text());
  return path;
}

std::filesystem::path LibraryTree::NodeSongPath(const LibraryNode& node) const {
  return NodeFolderPath(node) / (Cp1251ToUtf8(node.Text()) + std::string(kSongExtension));
}

std::string NodeLibraryPath(const LibraryNode& node) { return Join(node, "\\"); }

std::string NodeDisplayName(const LibraryNode& node) { return Join(node, " - "); }

bool IsLibraryName(std::string_view name) {
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    // 0x98 is the one byte that stands for a C1 control (U+0098).
    if (b < 0x20 || b == 0x7F || b == 0x98 || b == '\\') return false;
  }
  return true;
}

bool IsValidName(std::string_view name) {
  return IsLibraryName(name) && name.find_first_of("\"*/:<>?|") == std::string_view::npos;
}

namespace {

// The rows from the top level down to the node: comparing two of these
// compares the nodes' places in tree order. Only the levels on the way are
// put in order.
std::vector<int> RowsDown(const LibraryNode& node) {
  std::vector<int> rows;
  for (const LibraryNode* n = &node; n; n = n->Parent()) rows.push_back(n->Row());
  std::reverse(rows.begin(), rows.end());
  return rows;
}

void CollectWithText(LibraryNode& node, std::string_view text, std::vector<LibraryNode*>& found) {
  if (node.Text() == text) found.push_back(&node);
  node.ForEachChildUnordered(
      [&](LibraryNode& child) { CollectWithText(child, text, found); });
}

}  // namespace

LibraryNode* FindFirstNodeWithText(const LibraryTree& tree, std::string_view text) {
  // Every node is looked at as it stands, without putting any folder in
  // order; only when several share the text are their places compared.
  std::vector<LibraryNode*> found;
  for (LibraryNode* node : tree.ChildrenOf(nullptr)) CollectWithText(*node, text, found);
  if (found.size() < 2) return found.empty() ? nullptr : found.front();
  LibraryNode* first = found.front();
  std::vector<int> firstRows = RowsDown(*first);
  for (size_t i = 1; i < found.size(); ++i) {
    std::vector<int> rows = RowsDown(*found[i]);
    if (rows < firstRows) {
      first = found[i];
      firstRows = std::move(rows);
    }
  }
  return first;
}

namespace {

// The first node in tree order below `level` whose path from there is
// `components`: a sibling's own match comes before its descendants, and its
// whole subtree before the next sibling.
LibraryNode* FindByComponents(const NodeList& level,
                              const std::vector<std::string_view>& components, size_t i) {
  for (LibraryNode* node : level) {
    if (node->Text() != components[i]) continue;
    if (i + 1 == components.size()) return node;
    if (node->ChildCount() == 0) continue;
    if (LibraryNode* found = FindByComponents(node->Children(), components, i + 1)) return found;
  }
  return nullptr;
}

}  // namespace

LibraryNode* FindNodeByLibraryPath(const LibraryTree& tree, std::string_view libraryPath) {
  // Names hold no "\", so the path's parts are the names on the way down;
  // only the folders on that way are looked into.
  const std::vector<std::string_view> components = SplitAt(libraryPath, '\\');
  return FindByComponents(tree.ChildrenOf(nullptr), components, 0);
}

int CountSongs(const LibraryTree& tree) {
  int count = 0;
  for (const LibraryNode* node : tree.ChildrenOf(nullptr))
    count += (node->IsSong() ? 1 : 0) + CountSongsBelow(*node);
  return count;
}

int CountSongsBelow(const LibraryNode& node) {
  // Counting needs no order: the children are taken as they stand.
  int count = 0;
  node.ForEachChildUnordered(
      [&count](const LibraryNode& child) { count += (child.IsSong() ? 1 : 0) + CountSongsBelow(child); });
  return count;
}

}  // namespace varelkon

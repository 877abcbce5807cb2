#include "library/LibraryTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <utility>

#include "library/Collation.h"
#include "text/Cp1251.h"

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
  std::vector<FolderId> way;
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

struct NodeArena::Block {
  static constexpr size_t kSlots = 1024;
  struct Slot {
    alignas(LibraryNode) std::byte bytes[sizeof(LibraryNode)];
  };
  Slot slots[kSlots];
};

NodeArena::NodeArena() = default;
NodeArena::~NodeArena() = default;
NodeArena::NodeArena(NodeArena&&) noexcept = default;

void* NodeArena::Allocate() {
  if (slotsLeft_ == 0) {
    blocks_.push_back(std::make_unique_for_overwrite<Block>());
    next_ = blocks_.back()->slots;
    slotsLeft_ = Block::kSlots;
  }
  void* slot = next_;
  next_ = static_cast<Block::Slot*>(next_) + 1;
  --slotsLeft_;
  return slot;
}

std::string_view NodeArena::Store(std::string_view text) {
  constexpr size_t kTextBlock = 64 * 1024;
  if (text.empty()) return {};
  if (text.size() > textLeft_) {
    if (text.size() > kTextBlock / 4) {  // a long name gets a block of its own
      texts_.push_back(std::make_unique_for_overwrite<char[]>(text.size()));
      std::memcpy(texts_.back().get(), text.data(), text.size());
      return {texts_.back().get(), text.size()};
    }
    texts_.push_back(std::make_unique_for_overwrite<char[]>(kTextBlock));
    textNext_ = texts_.back().get();
    textLeft_ = kTextBlock;
  }
  std::memcpy(textNext_, text.data(), text.size());
  const std::string_view stored(textNext_, text.size());
  textNext_ += text.size();
  textLeft_ -= text.size();
  return stored;
}

void NodeArena::Adopt(NodeArena&& other) {
  // Only the ownership moves: new nodes and names go on where ours stand.
  for (auto& block : other.blocks_) blocks_.push_back(std::move(block));
  for (auto& text : other.texts_) texts_.push_back(std::move(text));
  other.blocks_.clear();
  other.texts_.clear();
  other.slotsLeft_ = other.textLeft_ = 0;
}

void NodeArena::Release() {
  blocks_.clear();
  texts_.clear();
  slotsLeft_ = textLeft_ = 0;
}

static_assert(sizeof(LibraryNode) <= 32, "a library node stays within 32 bytes");

void NodeDeleter::operator()(LibraryNode* node) const noexcept { node->~LibraryNode(); }

const NodeList& LibraryNode::Unordered() const {
  static const NodeList kNone;
  return children_ ? *children_ : kNone;
}

NodeList& LibraryNode::MutableList() {
  if (!children_) children_ = std::make_unique<NodeList>();
  return *children_;
}

LibraryTree::LibraryTree(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)) {}

LibraryTree::~LibraryTree() { Clear(); }

LibraryTree::LibraryTree(LibraryTree&&) noexcept = default;

void LibraryNode::EnsureOrdered() const {
  if (ordered_) return;
  if (children_) LibraryTree::SortLevel(*children_);
  ordered_ = true;
}

const NodeList& LibraryTree::ChildrenOf(
    const LibraryNode* parent) const {
  return parent ? parent->Children() : top_;
}

NodeList& LibraryTree::MutableChildren(LibraryNode* parent) {
  if (!parent) return top_;
  parent->EnsureOrdered();
  return parent->MutableList();
}

void LibraryTree::Clear() {
  top_.clear();
  arena_.Release();
}

LibraryNode* LibraryTree::AddNode(LibraryNode* parent, std::string_view text, NodeKind kind) {
  return AddNodeIn(arena_, parent, text, kind);
}

LibraryNode* LibraryTree::AddNodeIn(NodeArena& arena, LibraryNode* parent, std::string_view text,
                                    NodeKind kind) {
  auto& level = MutableChildren(parent);
  NodePtr node(new (arena.Allocate()) LibraryNode(arena.Store(text), kind, parent));
  node->row_ = static_cast<int>(level.size());
  level.push_back(std::move(node));
  return level.back().get();
}

int LibraryTree::ScanTree(const std::filesystem::path& folder, LibraryNode* parent) {
  // Recursion over folders; each level lists its entries in enumeration
  // order. Folders are opened relative to their parent's descriptor, so no
  // path is built for an entry; a folder reached through a symbolic link is
  // checked against the folders on the way down from the scan root.
  struct Scanner {
    LibraryTree& tree;
    int& songs;
    NodeArena& arena;  // each thread makes its nodes in its own
    // When set, folders met on this level are listed here instead of read.
    std::vector<PendingFolder>* later = nullptr;
    std::vector<FolderId> way;  // the scan root and the folders below it
    std::string name;           // the name being converted, kept for its room

    void Scan(int dirFd, LibraryNode* parent) {
      DIR* dir = ::fdopendir(dirFd);
      if (!dir) {
        ::close(dirFd);
        return;
      }
      while (const dirent* entry = ::readdir(dir)) {
        const char* entryName = entry->d_name;
        if (entryName[0] == '.') continue;  // hidden, ".", ".." and folders like .git
        bool isDir = entry->d_type == DT_DIR;
        bool isFile = entry->d_type == DT_REG;
        bool viaLink = false;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
          struct stat st {};
          if (::fstatat(::dirfd(dir), entryName, &st, 0) != 0) continue;  // a dangling link
          isDir = S_ISDIR(st.st_mode);
          isFile = S_ISREG(st.st_mode);
          viaLink = entry->d_type == DT_LNK;
        }
        const std::string_view nameView(entryName);
        if (isDir) {
          if (!Utf8ToCp1251(nameView, name) || !IsLibraryName(name)) continue;
          const int childFd =
              ::openat(::dirfd(dir), entryName, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
          if (childFd < 0) continue;
          struct stat st {};
          if (::fstat(childFd, &st) != 0 ||
              (viaLink && std::find(way.begin(), way.end(),
                                    FolderId{st.st_dev, st.st_ino}) != way.end())) {
            ::close(childFd);  // a link back up would never end
            continue;
          }
          LibraryNode* node = tree.AddNodeIn(arena, parent, name, NodeKind::Folder);
          if (later) {
            later->push_back({childFd, node, way});
            continue;
          }
          way.push_back({st.st_dev, st.st_ino});
          ScanFolder(childFd, node);
          way.pop_back();
        } else if (isFile && nameView.size() >= kSongExtension.size() &&
                   nameView.ends_with(kSongExtension)) {
          if (!Utf8ToCp1251(nameView.substr(0, nameView.size() - kSongExtension.size()), name) ||
              !IsLibraryName(name))
            continue;
          tree.AddNodeIn(arena, parent, name, NodeKind::Song);
          ++songs;
        }
      }
      ::closedir(dir);
    }

    void ScanFolder(int dirFd, LibraryNode* node) {
      std::vector<PendingFolder>* const outer = std::exchange(later, nullptr);
      Scan(dirFd, node);
      later = outer;
      node->ordered_ = node->ChildCount() < 2;
      if (node->children_) node->children_->shrink_to_fit();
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
  Scanner lister{*this, songs, arena_, &folders, {{rootStat.st_dev, rootStat.st_ino}}, {}};
  lister.Scan(rootFd, parent);
  std::atomic<size_t> next{0};
  NodeArena helperArena;
  int helperSongs = 0;
  auto work = [&](int& count, NodeArena& arena) {
    Scanner scanner{*this, count, arena, nullptr, {}, {}};
    for (size_t i = next++; i < folders.size(); i = next++) {
      PendingFolder& pending = folders[i];
      struct stat st {};
      scanner.way = std::move(pending.way);
      if (::fstat(pending.fd, &st) == 0) scanner.way.push_back({st.st_dev, st.st_ino});
      scanner.ScanFolder(pending.fd, pending.node);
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
    std::vector<std::pair<std::string, NodePtr>> keyed;
    keyed.reserve(level.size());
    for (auto& node : level) {
      std::string key = collation.SortKey(node->Text());
      keyed.emplace_back(std::move(key), std::move(node));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      if (const int c = a.first.compare(b.first); c != 0) return c < 0;
      return a.second->Text() < b.second->Text();
    });
    for (size_t i = 0; i < level.size(); ++i) level[i] = std::move(keyed[i].second);
  }
  for (size_t i = 0; i < level.size(); ++i) level[i]->row_ = static_cast<int>(i);
}

void LibraryTree::SortChildren(LibraryNode* parent) {
  if (!parent) {
    SortLevel(top_);
    return;
  }
  SortLevel(parent->MutableList());
  parent->ordered_ = true;
}

void LibraryTree::SortAll() {
  SortLevel(top_);
  std::vector<LibraryNode*> pending;
  for (const auto& node : top_) pending.push_back(node.get());
  while (!pending.empty()) {
    LibraryNode* node = pending.back();
    pending.pop_back();
    if (!node->children_) continue;
    SortLevel(*node->children_);
    node->ordered_ = true;
    for (const auto& child : *node->children_)
      if (child->ChildCount() > 0) pending.push_back(child.get());
  }
}

void LibraryTree::RemoveNode(LibraryNode* node) {
  auto& level = MutableChildren(node->parent_);
  const auto row = static_cast<size_t>(node->row_);
  level.erase(level.begin() + static_cast<std::ptrdiff_t>(row));
  for (size_t i = row; i < level.size(); ++i) level[i]->row_ = static_cast<int>(i);
}

void LibraryTree::SetNodeText(LibraryNode* node, std::string_view text) {
  // The old name's bytes stay in the arena until the next scan.
  const std::string_view stored = arena_.Store(text);
  node->text_ = stored.data();
  node->textSize_ = static_cast<uint32_t>(stored.size());
}

LibraryNode* LibraryTree::FindChild(const LibraryNode* parent, std::string_view text) const {
  for (const auto& child : ChildrenOf(parent))
    if (child->Text() == text) return child.get();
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

void CollectWithText(const NodeList& level, std::string_view text,
                     std::vector<LibraryNode*>& found) {
  for (const auto& node : level) {
    if (node->Text() == text) found.push_back(node.get());
    if (node->ChildCount() > 0) CollectWithText(LibraryTree::UnorderedChildren(*node), text, found);
  }
}

}  // namespace

LibraryNode* FindFirstNodeWithText(const LibraryTree& tree, std::string_view text) {
  // Every node is looked at as it stands, without putting any folder in
  // order; only when several share the text are their places compared.
  std::vector<LibraryNode*> found;
  CollectWithText(tree.ChildrenOf(nullptr), text, found);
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
  for (const auto& node : level) {
    if (node->Text() != components[i]) continue;
    if (i + 1 == components.size()) return node.get();
    if (node->ChildCount() == 0) continue;
    if (LibraryNode* found = FindByComponents(node->Children(), components, i + 1)) return found;
  }
  return nullptr;
}

}  // namespace

LibraryNode* FindNodeByLibraryPath(const LibraryTree& tree, std::string_view libraryPath) {
  // Names hold no "\", so the path's parts are the names on the way down;
  // only the folders on that way are looked into.
  std::vector<std::string_view> components;
  for (size_t start = 0;;) {
    const size_t end = libraryPath.find('\\', start);
    components.push_back(libraryPath.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return FindByComponents(tree.ChildrenOf(nullptr), components, 0);
}

int CountSongs(const LibraryTree& tree) {
  int count = 0;
  for (const auto& node : tree.ChildrenOf(nullptr))
    count += (node->IsSong() ? 1 : 0) + CountSongsBelow(*node);
  return count;
}

int CountSongsBelow(const LibraryNode& node) {
  // Counting needs no order: the children are taken as they stand.
  int count = 0;
  for (const auto& child : LibraryTree::UnorderedChildren(node))
    count += (child->IsSong() ? 1 : 0) + CountSongsBelow(*child);
  return count;
}

}  // namespace varelkon

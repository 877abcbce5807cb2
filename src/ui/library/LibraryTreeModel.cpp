/*
 * Shows the core LibraryTree to Qt views as a one-column model whose indexes carry their
 * LibraryNode as the internal pointer. NodeOf and IndexOf convert between the two, and parent()
 * walks up through the node itself. Edits go through Append, Remove and Rename, which wrap the
 * tree's change in Qt's begin/end or dataChanged notices. AddSorted and Rename then sort one level
 * through SortLevel, which moves persistent indexes to their nodes' new rows. Drag data is the
 * library path of the first dragged node, under kDragMime.
 */
#include "library/LibraryTreeModel.h"

#include <QMimeData>

#include "QtText.h"

namespace varelkon {

LibraryTreeModel::LibraryTreeModel(LibraryTree& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {}

LibraryNode* LibraryTreeModel::NodeOf(const QModelIndex& index) {
  // The invalid index stands for the root and gives null, which ChildrenOf(nullptr) takes as the
  // top level.
  return index.isValid() ? static_cast<LibraryNode*>(index.internalPointer()) : nullptr;
}

QModelIndex LibraryTreeModel::IndexOf(const LibraryNode* node) const {
  if (!node) return {};
  // The row is asked of the node, so an index made after a sort points at the node's current
  // place.
  return createIndex(node->Row(), 0, const_cast<LibraryNode*>(node));
}

LibraryNode* LibraryTreeModel::AddSorted(LibraryNode* parent, std::string text, NodeKind kind) {
  LibraryNode* node = Append(parent, std::move(text), kind);
  // The view first sees an insertion at the end, then a layout change that moves the node to its
  // sorted row.
  SortLevel(parent);
  return node;
}

LibraryNode* LibraryTreeModel::Append(LibraryNode* parent, std::string text, NodeKind kind) {
  // Counted before the tree changes: with 3 children the new node goes to row 3, which
  // beginInsertRows must be told first.
  const int row = static_cast<int>(tree_.ChildrenOf(parent).size());
  beginInsertRows(IndexOf(parent), row, row);
  LibraryNode* node = tree_.AddNode(parent, std::move(text), kind);
  endInsertRows();
  return node;
}

void LibraryTreeModel::SortLevel(LibraryNode* parent) {
  // The nodes stay where they are in memory; only their rows change.
  emit layoutAboutToBeChanged({IndexOf(parent)}, VerticalSortHint);
  // Persistent indexes (the view's expanded folders and selection) still hold their node pointers
  // after the sort. Each one is rebuilt from its node, so a node moved from row 0 to row 2 gets
  // row 2. Indexes of other levels come back unchanged.
  const QModelIndexList before = persistentIndexList();
  tree_.SortChildren(parent);
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& index : before) after << IndexOf(NodeOf(index));
  changePersistentIndexList(before, after);
  emit layoutChanged({IndexOf(parent)}, VerticalSortHint);
}

void LibraryTreeModel::Remove(LibraryNode* node) {
  LibraryNode* parent = node->Parent();
  // The parent index and the row are taken while the node still exists.
  beginRemoveRows(IndexOf(parent), node->Row(), node->Row());
  tree_.RemoveNode(node);
  endRemoveRows();
}

void LibraryTreeModel::Rename(LibraryNode* node, std::string text) {
  tree_.SetNodeText(node, std::move(text));
  const QModelIndex index = IndexOf(node);
  // Reported at the node's old row, before SortLevel moves it.
  emit dataChanged(index, index);
  SortLevel(node->Parent());
}

QStringList LibraryTreeModel::mimeTypes() const { return {QLatin1String(kDragMime)}; }

QMimeData* LibraryTreeModel::mimeData(const QModelIndexList& indexes) const {
  // One path only: further selected indexes are not put into the data.
  if (indexes.isEmpty()) return nullptr;
  auto* data = new QMimeData;
  data->setData(QLatin1String(kDragMime),
                QByteArray::fromStdString(NodeLibraryPath(*NodeOf(indexes.first()))));
  return data;
}

void LibraryTreeModel::SetIcons(QIcon folder, QIcon song) {
  folderIcon_ = std::move(folder);
  songIcon_ = std::move(song);
}

QModelIndex LibraryTreeModel::index(int row, int column, const QModelIndex& parent) const {
  // Only column 0 exists; a negative row gets the invalid index.
  if (column != 0 || row < 0) return {};
  const auto& level = tree_.ChildrenOf(NodeOf(parent));
  if (row >= static_cast<int>(level.size())) return {};
  return createIndex(row, 0, level[static_cast<size_t>(row)]);
}

QModelIndex LibraryTreeModel::parent(const QModelIndex& child) const {
  const LibraryNode* node = NodeOf(child);
  // A null parent becomes the invalid root index through IndexOf.
  return node ? IndexOf(node->Parent()) : QModelIndex();
}

int LibraryTreeModel::rowCount(const QModelIndex& parent) const {
  // Children hang only under column 0.
  if (parent.column() > 0) return 0;
  // Counting needs no order: a folder the view only draws (with its expand
  // mark) is not sorted for it.
  const LibraryNode* node = NodeOf(parent);
  return static_cast<int>(node ? node->ChildCount() : tree_.ChildrenOf(nullptr).size());
}

int LibraryTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant LibraryTreeModel::data(const QModelIndex& index, int role) const {
  const LibraryNode* node = NodeOf(index);
  if (!node) return {};
  switch (role) {
    // The node text is passed through FromCp1251 before Qt shows it.
    case Qt::DisplayRole: return FromCp1251(node->Text());
    // A tool tip that looks like markup would be drawn as rich text: the
    // name goes in escaped, so it is shown as its characters.
    case Qt::ToolTipRole:
      return QStringLiteral("<p style=\"white-space:pre\">%1</p>")
          .arg(FromCp1251(node->Text()).toHtmlEscaped());
    case Qt::DecorationRole: return node->IsFolder() ? folderIcon_ : songIcon_;
    default: return {};
  }
}

Qt::ItemFlags LibraryTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Songs can be dragged and folders take drops; no node does both.
  return NodeOf(index)->IsSong() ? base | Qt::ItemIsDragEnabled : base | Qt::ItemIsDropEnabled;
}

}  // namespace varelkon

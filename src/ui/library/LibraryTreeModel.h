// TreeView1's model: a view over the core LibraryTree, which stays the one
// copy of the library's structure.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>

#include "library/LibraryTree.h"

namespace varelkon {

class LibraryTreeModel final : public QAbstractItemModel {
  Q_OBJECT

 public:
  LibraryTreeModel(LibraryTree& tree, QObject* parent = nullptr);

  static LibraryNode* NodeOf(const QModelIndex& index);
  QModelIndex IndexOf(const LibraryNode* node) const;

  // Wraps a change that rebuilds the whole tree.
  void BeginRebuild() { beginResetModel(); }
  void EndRebuild() { endResetModel(); }
  // Adds a node as the last child of `parent` and sorts that level, keeping
  // the view's expanded folders and selection.
  LibraryNode* AddSorted(LibraryNode* parent, std::string text, NodeKind kind);
  // Adds a node as the last child of `parent`, where it stays until the
  // level is next sorted.
  LibraryNode* Append(LibraryNode* parent, std::string text, NodeKind kind);
  // Removes a node with everything below it.
  void Remove(LibraryNode* node);
  // Renames a node and sorts its level anew.
  void Rename(LibraryNode* node, std::string text);

  // Songs are dragged within the tree only, as this private kind of data.
  static constexpr const char* kDragMime = "application/x-varelkon-song";
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  // A copy to the view: the library moves the file and the nodes itself.
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }

  // Icons by node kind: image 0 for folders, image 1 for songs.
  void SetIcons(QIcon folder, QIcon song);

  QModelIndex index(int row, int column, const QModelIndex& parent) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  void SortLevel(LibraryNode* parent);

  LibraryTree& tree_;
  QIcon folderIcon_;
  QIcon songIcon_;
};

}  // namespace varelkon

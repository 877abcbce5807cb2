// The library pane: the tree of songs over the `songs` folder, its scan, its
// look (width, visibility, hot tracking, lines) and song dragging.
#pragma once

#include <QObject>

#include <filesystem>
#include <memory>
#include <string>

#include "library/LibraryTree.h"
#include "settings/ConfigKeys.h"

class QSplitter;
class QWidget;

namespace varelkon {

class Commands;
class LibraryTreeModel;
class SelectionPart;
class TLibraryTreeView;

class LibraryPart final : public QObject {
  Q_OBJECT

 public:
  LibraryPart(const std::filesystem::path& programFolder, LibrarySettings& settings,
              const SelectionPart& selection, const Commands& commands);
  ~LibraryPart() override;

  LibraryTree& Tree() { return tree_; }
  const LibraryTree& Tree() const { return tree_; }
  LibraryTreeModel* TreeModel() const { return model_.get(); }
  TLibraryTreeView* TreeView1() const { return view_; }
  // The tree in a splitter; the song area goes to its right.
  QSplitter* Splitter() const { return splitter_; }
  void PlaceSongArea(QWidget* area);

  // Scans the disk anew; the tree is rebuilt without a selection.
  void Rescan();
  // A song just written into `folder`: its node takes its alphabetical
  // place and the count grows by one.
  LibraryNode* AddSong(LibraryNode* folder, std::string title);
  // A song just written into `folder`, added as its last child without
  // sorting; the count grows by one.
  LibraryNode* AppendSong(LibraryNode* folder, std::string title);
  // A folder just made under `parent` (the top level for none).
  LibraryNode* AddFolder(LibraryNode* parent, std::string name);
  // Removes a node and what is below it; its songs leave the count.
  void RemoveNode(LibraryNode* node);
  void RenameNode(LibraryNode* node, std::string text);
  int SongCount() const { return songCount_; }

  // Selects the node in the tree (none clears the selection) without
  // reporting it as the user's choice.
  void SelectNode(const LibraryNode* node);
  // The node of song/selected, or none.
  LibraryNode* StoredNode() const;

  // View toggles.
  void ActionHideExecute();
  void ActionHotTrackExecute();
  void ActionLinesExecute();
  void ActionDragExecute();
  // Songs can be dragged only while this is on; a selection switches it on
  // for a song when ActionDrag is checked, and off for a folder.
  void SetTreeDragging(bool on);
  bool TreeDragging() const;
  void FollowSelection(const LibraryNode& node);

  // The stored look, applied once at start-up; the selected node written back.
  void ApplySettings();
  void StoreSelection(const LibraryNode* current);

 signals:
  // The user selected a node.
  void NodeSelected(LibraryNode* node);
  // The node (and everything below it) is about to go, by a removal or a scan
  // (none: every node goes).
  void NodeRemoving(const LibraryNode* node);
  // A song dragged in the tree was dropped on `target` (none: empty space).
  void SongDropped(LibraryNode* target);
  void DoubleClicked();
  void ContextMenuRequested(const QPoint& globalPos);

 private:
  void SetTreeWidth(int width);

  LibrarySettings& settings_;
  const SelectionPart& selection_;
  const Commands& commands_;
  LibraryTree tree_;
  int songCount_ = 0;
  bool selecting_ = false;  // the program itself is selecting a node
  // The model and the view refer to the tree: both go before it.
  std::unique_ptr<LibraryTreeModel> model_;
  QSplitter* splitter_ = nullptr;  // holds the view; deleted with this part
  TLibraryTreeView* view_ = nullptr;
};

}  // namespace varelkon

/*
 * Owns the library tree, the model that presents it, and the view and splitter that show it, and
 * keeps the song count in step with each change. Scans, additions and removals go through the
 * model, and NodeRemoving is emitted before a removal or scan so that holders of node pointers can
 * drop them. A node the user selects is reported as NodeSelected, while SelectNode raises
 * selecting_ so that no NodeSelected follows its own change. The view toggles read their command's
 * checked state into the settings, and ApplySettings replays stored settings through those
 * commands at start-up.
 */
#include "library/LibraryPart.h"

#include <QAction>
#include <QSplitter>

#include "app/Commands.h"
#include "app/Icons.h"
#include "library/LibraryTreeModel.h"
#include "library/LibraryTreeView.h"
#include "library/SelectionPart.h"

namespace varelkon {

LibraryPart::LibraryPart(const std::filesystem::path& programFolder, LibrarySettings& settings,
                         const SelectionPart& selection, const Commands& commands)
    : settings_(settings), selection_(selection), commands_(commands), tree_(programFolder) {
  model_ = std::make_unique<LibraryTreeModel>(tree_);
  model_->SetIcons(NodeIcon(0), NodeIcon(1));

  view_ = new TLibraryTreeView;
  view_->setObjectName(QStringLiteral("TreeView1"));
  view_->setModel(model_.get());
  view_->setHeaderHidden(true);
  view_->setIndentation(19);
  view_->setUniformRowHeights(true);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setMinimumWidth(config::kTreeMinWidth);
  view_->setMaximumWidth(config::kTreeMaxWidth);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The click position is mapped from viewport to screen coordinates before it is emitted.
  connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    emit ContextMenuRequested(view_->viewport()->mapToGlobal(at));
  });
  connect(view_, &QAbstractItemView::doubleClicked, this, [this] { emit DoubleClicked(); });
  connect(view_, &TLibraryTreeView::SongDropped, this, [this](const QModelIndex& target) {
    // NodeOf turns the drop index into a node; a drop on empty space is reported as none.
    emit SongDropped(LibraryTreeModel::NodeOf(target));
  });
  // The selection, not the current index: a tree that gets the focus makes
  // its first row current without selecting it, and that shows nothing.
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected) {
            // Ignored while SelectNode is selecting and when a change only deselects; with single
            // selection only the first index matters.
            if (selecting_ || selected.indexes().isEmpty()) return;
            if (LibraryNode* node = LibraryTreeModel::NodeOf(selected.indexes().first()))
              emit NodeSelected(node);
          });

  splitter_ = new QSplitter(Qt::Horizontal);
  splitter_->addWidget(view_);
  splitter_->setCollapsible(0, false);
  // The tree cannot collapse and takes no stretch, so resizing the window changes only the song
  // area's width.
  splitter_->setStretchFactor(0, 0);
  connect(splitter_, &QSplitter::splitterMoved, this, [this] {
    // A hidden tree's width is not recorded, so showing it again returns to its last visible
    // width.
    if (!view_->isHidden()) settings_.treeWidth = view_->width();
  });
}

LibraryPart::~LibraryPart() {
  // The view and the splitter belong to the window's layout, but refer to
  // the model and the tree of this part: they go first.
  delete splitter_;
}

// Listeners are told with a null node that every node goes before the reset, and the count is
// replaced by the scan's result instead of being adjusted.
void LibraryPart::Rescan() {
  // The model is reset around the rebuild, so the view neither sorts nor
  // redraws while nodes are added; the tree sorts every level once at the end.
  emit NodeRemoving(nullptr);
  model_->BeginRebuild();
  songCount_ = tree_.Rescan();
  model_->EndRebuild();
}

LibraryNode* LibraryPart::AddSong(LibraryNode* folder, std::string title) {
  LibraryNode* node = model_->AddSorted(folder, std::move(title), NodeKind::Song);
  ++songCount_;
  return node;
}

LibraryNode* LibraryPart::AppendSong(LibraryNode* folder, std::string title) {
  LibraryNode* node = model_->Append(folder, std::move(title), NodeKind::Song);
  ++songCount_;
  return node;
}

LibraryNode* LibraryPart::AddFolder(LibraryNode* parent, std::string name) {
  return model_->AddSorted(parent, std::move(name), NodeKind::Folder);
}

void LibraryPart::RemoveNode(LibraryNode* node) {
  // Emitted first, while the node and its subtree still exist.
  emit NodeRemoving(node);
  // A folder with three songs below it lowers the count by three; a song lowers it by one.
  songCount_ -= node->IsSong() ? 1 : CountSongsBelow(*node);
  model_->Remove(node);
}

void LibraryPart::RenameNode(LibraryNode* node, std::string text) {
  model_->Rename(node, std::move(text));
}

void LibraryPart::SelectNode(const LibraryNode* node) {
  // selecting_ is true only while these calls run, so the selectionChanged handler skips the
  // changes they cause.
  selecting_ = true;
  const QModelIndex index = model_->IndexOf(node);
  // A null node, or one the model has no index for, clears both the current index and the
  // selection.
  if (!index.isValid()) {
    view_->selectionModel()->clearCurrentIndex();
    view_->clearSelection();
  } else {
    view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(index);
  }
  selecting_ = false;
}

LibraryNode* LibraryPart::StoredNode() const {
  // kNothing marks no stored selection; a stored path not found in the tree also yields null.
  if (settings_.selected == config::kNothing) return nullptr;
  return FindNodeByLibraryPath(tree_, settings_.selected);
}

void LibraryPart::StoreSelection(const LibraryNode* current) {
  // An empty library or no current node stores kNothing.
  settings_.selected =
      songCount_ > 0 && current ? NodeLibraryPath(*current) : std::string(config::kNothing);
}

void LibraryPart::ActionHideExecute() {
  // Hidden becomes shown and shown becomes hidden; the visibility is stored, and the command's
  // text and tooltip name the next action.
  const bool show = view_->isHidden();
  view_->setVisible(show);
  settings_.treeVisible = show;
  QAction* hide = commands_["ActionHide"];
  hide->setText(show ? QStringLiteral("&Убрать дерево") : QStringLiteral("&Показать дерево"));
  const QString hint = show ? QStringLiteral("Убрать дерево") : QStringLiteral("Показать дерево");
  hide->setToolTip(hint);
  hide->setIcon(CommandIcon(show ? 12 : 13));
}

void LibraryPart::ActionHotTrackExecute() {
  // The action has already changed its checked state when this runs, so the setting follows it.
  settings_.hotTrack = commands_["ActionHotTrack"]->isChecked();
  view_->SetHotTrack(settings_.hotTrack);
}

void LibraryPart::ActionLinesExecute() {
  settings_.lines = commands_["ActionLines"]->isChecked();
  view_->SetShowLines(settings_.lines);
}

void LibraryPart::ActionDragExecute() {
  settings_.dragging = commands_["ActionDrag"]->isChecked();
  if (settings_.dragging) {
    // Switching on enables dragging at once only when a song is selected; FollowSelection handles
    // later selections.
    if (selection_.IsSong()) SetTreeDragging(true);
  } else if (TreeDragging()) {
    SetTreeDragging(false);
  }
}

void LibraryPart::SetTreeDragging(bool on) {
  view_->setDragEnabled(on);
  // DragDrop lets the view both start drags and accept drops.
  view_->setDragDropMode(on ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
}

bool LibraryPart::TreeDragging() const { return view_->dragEnabled(); }

void LibraryPart::FollowSelection(const LibraryNode& node) {
  // Folders can never be dragged; a song can be dragged only while ActionDrag is checked.
  if (node.IsFolder())
    SetTreeDragging(false);
  else if (commands_["ActionDrag"]->isChecked())
    SetTreeDragging(true);
}

void LibraryPart::PlaceSongArea(QWidget* area) {
  splitter_->addWidget(area);
  // The song area is pane 1 and takes all of the stretch.
  splitter_->setCollapsible(1, false);
  splitter_->setStretchFactor(1, 1);
  SetTreeWidth(settings_.treeWidth);
}

void LibraryPart::SetTreeWidth(int width) {
  // The width is clamped to the configured bounds before it is stored.
  settings_.treeWidth = std::clamp(width, config::kTreeMinWidth, config::kTreeMaxWidth);
  // With a width of 250 within the bounds, a splitter not yet sized (width 0) gets sizes {250,
  // 400}, and one 1200 wide gets {250, 950}.
  const int total = std::max(splitter_->width(), settings_.treeWidth + 400);
  splitter_->setSizes({settings_.treeWidth, total - settings_.treeWidth});
}

void LibraryPart::ApplySettings() {
  // The toggles start checked (dragging unchecked); a stored setting that
  // differs runs its command once.
  const LibrarySettings stored = settings_;
  // The copy is read because each triggered command, and SetTreeWidth, writes its own setting back
  // into settings_.
  if (!stored.hotTrack) commands_["ActionHotTrack"]->trigger();
  if (!stored.lines) commands_["ActionLines"]->trigger();
  SetTreeWidth(stored.treeWidth);
  // The tree is hidden only after its width has been set.
  if (!stored.treeVisible) commands_["ActionHide"]->trigger();
  if (stored.dragging) commands_["ActionDrag"]->trigger();
}

}  // namespace varelkon

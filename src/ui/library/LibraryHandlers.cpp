// TForm1: the library tree's handlers.
#include <QAction>
#include <QLabel>
#include <QTreeView>

#include "app/Varelkon_.h"
#include "library/LibraryTreeModel.h"
#include "library/LibraryTreeView.h"

namespace varelkon {

void TForm1::MyScanTree() {
  // The model is reset around the rebuild, so the view neither sorts nor
  // redraws while nodes are added; the tree sorts every level once at the end.
  TreeModel->BeginRebuild();
  CurrentNode = nullptr;
  SongCount = Library.Rescan();
  TreeModel->EndRebuild();
  StatusPanel2->setText(QStringLiteral(" Песен: %1").arg(SongCount));
  SongSelected = 1;
  SetButtonsNone();
}

void TForm1::ActionRefreshExecute() { MyScanTree(); }

void TForm1::TreeView1DblClick() {
  // The edit command does nothing while it is disabled.
  if (CurrentNode && CurrentNode->IsSong()) ActionEdit->trigger();
}

void TForm1::SelectNode(const LibraryNode* node) {
  const QModelIndex index = TreeModel->IndexOf(node);
  if (!index.isValid()) {
    TreeView1->selectionModel()->clearCurrentIndex();
    TreeView1->clearSelection();
    return;
  }
  TreeView1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  TreeView1->scrollTo(index);
}

}  // namespace varelkon

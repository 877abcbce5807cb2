#include "library/LibraryTreeView.h"

#include "library/LibraryTreeModel.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>

namespace varelkon {
namespace {

// Hot tracking: the node under the pointer is drawn underlined in the
// highlight colour.
class HotTrackDelegate final : public QStyledItemDelegate {
 public:
  explicit HotTrackDelegate(TLibraryTreeView* view) : QStyledItemDelegate(view), view_(view) {}

  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (view_->HotTrack() && (option->state & QStyle::State_MouseOver) &&
        !(option->state & QStyle::State_Selected)) {
      option->font.setUnderline(true);
      option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
    }
    option->state &= ~QStyle::State_MouseOver;  // no hover background of the style
  }

 private:
  TLibraryTreeView* view_;
};

}  // namespace

TLibraryTreeView::TLibraryTreeView(QWidget* parent) : QTreeView(parent) {
  setItemDelegate(new HotTrackDelegate(this));
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover, true);
}

void TLibraryTreeView::SetShowLines(bool on) {
  showLines_ = on;
  viewport()->update();
}

void TLibraryTreeView::SetHotTrack(bool on) {
  hotTrack_ = on;
  viewport()->update();
}

namespace {
// Only a song dragged from this tree is taken.
bool FromThisTree(const QDropEvent* event) {
  return event->mimeData() &&
         event->mimeData()->hasFormat(QLatin1String(LibraryTreeModel::kDragMime));
}
}  // namespace

void TLibraryTreeView::dragEnterEvent(QDragEnterEvent* event) {
  if (FromThisTree(event)) event->acceptProposedAction();
}

void TLibraryTreeView::dragMoveEvent(QDragMoveEvent* event) {
  QTreeView::dragMoveEvent(event);  // scrolls and expands as the pointer goes
  if (FromThisTree(event)) event->acceptProposedAction();
}

void TLibraryTreeView::dropEvent(QDropEvent* event) {
  if (!FromThisTree(event)) return;
  event->acceptProposedAction();
  // The tree itself moves nothing: the library edits the disk, then the tree.
  emit SongDropped(indexAt(event->position().toPoint()));
}

void TLibraryTreeView::focusInEvent(QFocusEvent* event) {
  // Qt makes the first row current, unselected, when the tree gets the focus;
  // then Home would not select it and Down would skip it. Without a current
  // row, Home, End and the arrows select as they move, from the first row on.
  const bool hadCurrent = currentIndex().isValid();
  QTreeView::focusInEvent(event);
  if (!hadCurrent && !selectionModel()->hasSelection()) selectionModel()->clearCurrentIndex();
}

void TLibraryTreeView::drawBranches(QPainter* painter, const QRect& rect,
                                    const QModelIndex& index) const {
  if (!showLines_) return;  // neither lines nor buttons
  const int step = indentation();
  painter->save();
  QPen dotted(palette().color(QPalette::Mid), 1, Qt::DotLine);
  painter->setPen(dotted);

  // The column of this node's own button, then the columns of its ancestors
  // from right to left: each ancestor that has later siblings continues its line.
  const int midY = rect.top() + rect.height() / 2;
  int column = rect.right() - step + 1;
  const int x = column + step / 2;
  const bool lastChild = !index.sibling(index.row() + 1, 0).isValid();
  painter->drawLine(x, rect.top(), x, lastChild ? midY : rect.bottom());
  painter->drawLine(x, midY, column + step - 2, midY);

  for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent()) {
    column -= step;
    if (ancestor.sibling(ancestor.row() + 1, 0).isValid()) {
      const int ax = column + step / 2;
      painter->drawLine(ax, rect.top(), ax, rect.bottom());
    }
  }

  if (model()->hasChildren(index)) {
    const QRect box(x - 4, midY - 4, 8, 8);
    painter->setPen(QPen(palette().color(QPalette::Dark), 1));
    painter->setBrush(palette().color(QPalette::Base));
    painter->drawRect(box);
    painter->setPen(QPen(palette().color(QPalette::Text), 1));
    painter->drawLine(box.left() + 2, midY, box.right() - 2, midY);
    if (!isExpanded(index)) painter->drawLine(x, box.top() + 2, x, box.bottom() - 2);
  }
  painter->restore();
}

}  // namespace varelkon

// TreeView1's widget: a tree view that can draw connecting lines with expand
// and collapse buttons, and underline the node under the pointer.
#pragma once

#include <QTreeView>

namespace varelkon {

class TLibraryTreeView final : public QTreeView {
  Q_OBJECT

 public:
  explicit TLibraryTreeView(QWidget* parent = nullptr);

  void SetShowLines(bool on);
  bool ShowLines() const { return showLines_; }
  void SetHotTrack(bool on);
  bool HotTrack() const { return hotTrack_; }

 signals:
  // A song dragged in this tree was dropped on `target` (none: empty space).
  void SongDropped(const QModelIndex& target);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

 private:
  bool showLines_ = true;
  bool hotTrack_ = true;
};

}  // namespace varelkon

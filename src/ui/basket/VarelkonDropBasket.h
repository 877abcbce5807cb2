// TFormDropBasket: the drop basket, a tiny borderless window above the main
// window with a picture of a basket. Links dragged onto it from a web browser
// are handed on as the dropped text; it is moved by dragging it with the
// mouse and always kept on the screen.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QWidget>

class QFrame;
class QLabel;
class QMenu;
class QTimer;

namespace varelkon {

// Where a window of `size` at `topLeft` must go so that it lies on `screen`:
// each edge that sticks out is moved back, left and top first.
QPoint BasketRange(QPoint topLeft, QSize size, const QRect& screen);

class TFormDropBasket final : public QWidget {
  Q_OBJECT

 public:
  // `owner` keeps the basket above it and takes it away while minimised.
  explicit TFormDropBasket(QWidget* owner);

  QFrame* PanelDropBasket = nullptr;
  QLabel* ImageDropBasket = nullptr;
  // The stack of pages shown for a moment after a link has been taken.
  QLabel* ImageDropBasket2 = nullptr;
  QTimer* TimerHighlight = nullptr;
  // The pop-up menu of the panel and both pictures.
  QMenu* PopupMenu = nullptr;

  // Shows the pages for half a second.
  void Highlight();
  // Moves the window back onto its screen where it sticks out.
  void MyTestBasketRange();

 signals:
  // A text was dropped: its bytes (UTF-8), one signal per dropped link.
  void TextDropped(const QByteArray& text);
  // The window became active (shown by the command, clicked).
  void Activated();
  // The system's close command: the basket is to be hidden.
  void CloseRequested();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPoint grab_;  // where the pointer holds the window while it is dragged
  bool dragging_ = false;
};

}  // namespace varelkon

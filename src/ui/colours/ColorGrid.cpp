/*
 * A 4 × 4 grid widget that paints sixteen cells from IndexToColorValue and frames the chosen one.
 * Mouse clicks and arrow keys both go through SetChosenCell, which repaints and emits Changed,
 * even when the cell has not changed.
 */
#include "colours/ColorGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "colours/ColorNames.h"

namespace varelkon {

TColorGrid::TColorGrid(QWidget* parent) : QWidget(parent) {
  setFixedSize(96, 96);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

QRect TColorGrid::CellRect(int cell) const {
  // Cells are square with side width / 4, 24 pixels at the fixed 96: cell 6 is column 2, row 1, at
  // (48, 24).
  const int side = width() / 4;
  return {(cell % 4) * side, (cell / 4) * side, side, side};
}

void TColorGrid::SetChosenCell(int cell) {
  // A cell out of range is ignored with no repaint and no signal.
  if (cell < 0 || cell >= kColorGridCells) return;
  chosen_ = cell;
  update();
  emit Changed(cell);
}

void TColorGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (int cell = 0; cell < kColorGridCells; ++cell) {
    const QRect r = CellRect(cell).adjusted(1, 1, -1, -1);
    p.fillRect(r, QColor::fromRgb(IndexToColorValue(cell)));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
  // The chosen cell: a double frame, dark outside and light inside, that
  // shows on every colour.
  const QRect r = CellRect(chosen_);
  p.setPen(QPen(Qt::black, 2));
  p.drawRect(r.adjusted(1, 1, -1, -1));
  p.setPen(QPen(Qt::white, 1));
  p.drawRect(r.adjusted(3, 3, -4, -4));
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void TColorGrid::mousePressEvent(QMouseEvent* event) {
  for (int cell = 0; cell < kColorGridCells; ++cell)
    if (CellRect(cell).contains(event->position().toPoint())) {
      SetChosenCell(cell);
      return;
    }
}

void TColorGrid::keyPressEvent(QKeyEvent* event) {
  // Left and Right wrap across row ends: from cell 4, Left gives 3, the last cell of the row
  // above. Steps past cell 0 or the last cell are dropped.
  int cell = chosen_;
  switch (event->key()) {
    case Qt::Key_Left: cell -= 1; break;
    case Qt::Key_Right: cell += 1; break;
    case Qt::Key_Up: cell -= 4; break;
    case Qt::Key_Down: cell += 4; break;
    default: QWidget::keyPressEvent(event); return;
  }
  if (cell >= 0 && cell < kColorGridCells) SetChosenCell(cell);
}

}  // namespace varelkon

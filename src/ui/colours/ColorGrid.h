// The 4 x 4 colour grid of the colour dialog: the 15 named colours and white,
// with the chosen cell marked.
#pragma once

#include <QWidget>

namespace varelkon {

class TColorGrid final : public QWidget {
  Q_OBJECT

 public:
  explicit TColorGrid(QWidget* parent = nullptr);

  int ChosenCell() const { return chosen_; }
  // Moves the chosen cell; the change is reported like a user's choice.
  void SetChosenCell(int cell);
  QRect CellRect(int cell) const;
  QSize sizeHint() const override { return {96, 96}; }

 signals:
  void Changed(int cell);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int chosen_ = 0;
};

}  // namespace varelkon

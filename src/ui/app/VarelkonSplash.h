// TFormSplash: the picture shown while the program starts.
#pragma once

#include <QWidget>

class QTimer;

namespace varelkon {

class TFormSplash final : public QWidget {
  Q_OBJECT

 public:
  explicit TFormSplash(QWidget* parent = nullptr);

  // The main window's request at the end of start-up: refused while the
  // timer still runs, so the splash stays its full time.
  void RequestClose();
  QTimer* Timer1 = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Timer1Timer();
};

}  // namespace varelkon

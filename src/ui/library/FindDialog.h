// The find dialog of "По&иск песни": modeless, laid out like the desktop's
// own find dialogs, in Russian. It only asks; every "Найти далее" is reported
// with the text and the options as they stand.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace varelkon {

class TFindDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit TFindDialog(QWidget* parent = nullptr);

  QLineEdit* EditFind = nullptr;
  // Shown as the platform shows it, but the search has no whole-word option.
  QCheckBox* CheckBoxWholeWord = nullptr;
  QCheckBox* CheckBoxMatchCase = nullptr;
  QRadioButton* RadioUp = nullptr;
  QRadioButton* RadioDown = nullptr;
  QPushButton* ButtonFindNext = nullptr;
  QPushButton* ButtonCancel = nullptr;

  bool MatchCase() const;
  bool Down() const;
  // Opening: the direction goes back to down; the text and match case stay.
  void Open();

 signals:
  void Find();
};

}  // namespace varelkon

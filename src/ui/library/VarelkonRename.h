// TFormRename ("Переименование") and TFormAddFolder ("Добавить папку"): the
// two small dialogs of library editing. They only ask; `Accept` decides
// whether the name is taken (true closes the dialog).
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace varelkon {

class TFormRename final : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRename(QWidget* parent = nullptr);
  QLineEdit* EditSong = nullptr;
  QPushButton* ButtonRename = nullptr;
  QPushButton* ButtonCancel = nullptr;
  std::function<bool(const QString&)> Accept;

 protected:
  void showEvent(QShowEvent* event) override;
};

class TFormAddFolder final : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAddFolder(QWidget* parent = nullptr);
  QLineEdit* EditFolder = nullptr;
  QCheckBox* CheckBoxRoot = nullptr;
  QPushButton* ButtonAddFolder = nullptr;
  QPushButton* ButtonCancel = nullptr;
  std::function<bool(const QString&)> Accept;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace varelkon

// TFormNetConfig ("Настройка сети"): whether the basket's downloads go
// through an HTTP proxy, and its address and port. "Изменить" hands the
// fields on and closes; the close box hands on nothing.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace varelkon {

class TFormNetConfig final : public QDialog {
  Q_OBJECT

 public:
  explicit TFormNetConfig(QWidget* parent = nullptr);

  QCheckBox* CheckEnableProxy = nullptr;
  QLabel* LabelAddr = nullptr;
  QLineEdit* EditProxyAddr = nullptr;
  QLabel* LabelPort = nullptr;
  QLineEdit* EditProxyPort = nullptr;
  QPushButton* ButtonAddFolder = nullptr;

  // The address and port fields follow the check box.
  void CheckEnableProxyClick();

 signals:
  // "Изменить" was pressed; the dialog closes after it.
  void ApplyRequested();
};

}  // namespace varelkon

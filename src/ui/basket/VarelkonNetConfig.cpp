/*
 * Builds the proxy settings dialog: a check box above an address field and a port field, with one
 * button below. Clicking the check box runs CheckEnableProxyClick, which enables or disables the
 * two labels and two fields together. The constructor calls it once so the fields start in step
 * with the box. The button emits ApplyRequested before accept(), so a listener reads the fields
 * while the dialog is still open; closing the window any other way emits nothing.
 */
#include "basket/VarelkonNetConfig.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace varelkon {

TFormNetConfig::TFormNetConfig(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormNetConfig"));
  setWindowTitle(QStringLiteral("Настройка сети"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  CheckEnableProxy = new QCheckBox(QStringLiteral("Использовать прокси-сервер"));
  CheckEnableProxy->setObjectName(QStringLiteral("CheckEnableProxy"));
  LabelAddr = new QLabel(QStringLiteral("Адрес:"));
  EditProxyAddr = new QLineEdit;
  EditProxyAddr->setObjectName(QStringLiteral("EditProxyAddr"));
  // Only the length is limited; the text itself is not checked here.
  EditProxyAddr->setMaxLength(15);  // a dotted IPv4 address
  LabelPort = new QLabel(QStringLiteral("Порт:"));
  EditProxyPort = new QLineEdit;
  EditProxyPort->setObjectName(QStringLiteral("EditProxyPort"));
  EditProxyPort->setMaxLength(5);
  // Wide enough for six zeros plus 12 pixels, so five port digits fit inside the frame with room
  // to spare.
  EditProxyPort->setFixedWidth(EditProxyPort->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
  LabelAddr->setBuddy(EditProxyAddr);
  LabelPort->setBuddy(EditProxyPort);
  ButtonAddFolder = new QPushButton(QStringLiteral("Изменить"));
  ButtonAddFolder->setObjectName(QStringLiteral("ButtonAddFolder"));
  ButtonAddFolder->setDefault(true);

  auto* layout = new QGridLayout(this);
  layout->addWidget(CheckEnableProxy, 0, 0, 1, 4);
  layout->addWidget(LabelAddr, 1, 0);
  layout->addWidget(EditProxyAddr, 1, 1);
  layout->addWidget(LabelPort, 1, 2);
  layout->addWidget(EditProxyPort, 1, 3);
  layout->addWidget(ButtonAddFolder, 2, 0, 1, 4, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(CheckEnableProxy, &QCheckBox::clicked, this, &TFormNetConfig::CheckEnableProxyClick);
  connect(ButtonAddFolder, &QPushButton::clicked, this, [this] {
    emit ApplyRequested();
    accept();
  });
  // Without this call the four fields would stay enabled while the box starts unchecked.
  CheckEnableProxyClick();
}

void TFormNetConfig::CheckEnableProxyClick() {
  const bool on = CheckEnableProxy->isChecked();
  for (QWidget* field : {static_cast<QWidget*>(LabelAddr), static_cast<QWidget*>(EditProxyAddr),
                         static_cast<QWidget*>(LabelPort), static_cast<QWidget*>(EditProxyPort)})
    field->setEnabled(on);
}

}  // namespace varelkon

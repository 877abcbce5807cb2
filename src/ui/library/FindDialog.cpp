/*
 * Builds a non-modeless Find dialog with the search text, a case option, a direction choice and
 * two buttons. The search button is enabled only while there is text, and it calls Find. MatchCase
 * and Down read the current options, and Open brings the dialog up ready for new text.
 */
#include "library/FindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace varelkon {

TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FindDialogSong"));
  setWindowTitle(QStringLiteral("Найти"));
  // The dialog is not modal, so the main window stays usable while it is open.
  setModal(false);
  // A small fixed dialog: a title and a close button, nothing to maximise.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* label = new QLabel(QStringLiteral("&Что:"));
  EditFind = new QLineEdit;
  EditFind->setObjectName(QStringLiteral("EditFind"));
  label->setBuddy(EditFind);

  CheckBoxWholeWord = new QCheckBox(QStringLiteral("Только слово &целиком"));
  // The whole-word option is shown but always disabled.
  CheckBoxWholeWord->setEnabled(false);
  CheckBoxMatchCase = new QCheckBox(QStringLiteral("С &учётом регистра"));
  CheckBoxMatchCase->setObjectName(QStringLiteral("CheckBoxMatchCase"));

  auto* direction = new QGroupBox(QStringLiteral("Направление"));
  RadioUp = new QRadioButton(QStringLiteral("&Вверх"));
  RadioDown = new QRadioButton(QStringLiteral("В&низ"));
  RadioDown->setChecked(true);
  auto* directionLayout = new QHBoxLayout(direction);
  directionLayout->addWidget(RadioUp);
  directionLayout->addWidget(RadioDown);

  ButtonFindNext = new QPushButton(QStringLiteral("&Найти далее"));
  ButtonFindNext->setObjectName(QStringLiteral("ButtonFindNext"));
  ButtonFindNext->setDefault(true);
  // Disabled until some text is typed; the textChanged connection below keeps it in step with the
  // text.
  ButtonFindNext->setEnabled(false);
  ButtonCancel = new QPushButton(QStringLiteral("Отмена"));

  auto* grid = new QGridLayout;
  grid->addWidget(label, 0, 0);
  grid->addWidget(EditFind, 0, 1, 1, 2);
  auto* options = new QVBoxLayout;
  options->addStretch();
  options->addWidget(CheckBoxWholeWord);
  options->addWidget(CheckBoxMatchCase);
  grid->addLayout(options, 1, 0, 1, 2);
  grid->addWidget(direction, 1, 2);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ButtonFindNext);
  buttons->addWidget(ButtonCancel);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addLayout(buttons);

  connect(EditFind, &QLineEdit::textChanged, this,
          [this](const QString& text) { ButtonFindNext->setEnabled(!text.isEmpty()); });
  connect(ButtonFindNext, &QPushButton::clicked, this, &TFindDialog::Find);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
  // The size is fixed to the layout's hint once all the widgets are in place.
  setFixedSize(sizeHint());
}

bool TFindDialog::MatchCase() const { return CheckBoxMatchCase->isChecked(); }

bool TFindDialog::Down() const { return RadioDown->isChecked(); }

void TFindDialog::Open() {
  // Each opening sets the direction back to down, while the earlier search text is kept.
  RadioDown->setChecked(true);
  show();
  raise();
  activateWindow();
  EditFind->setFocus();
  // The previous text is selected, so typing replaces it.
  EditFind->selectAll();
}

}  // namespace varelkon

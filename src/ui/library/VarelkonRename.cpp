/*
 * Builds the two small library-editing dialogs around one shared layout helper: a caption, a name
 * field of at most 75 characters, an optional "В корне:" check box row and the accept and cancel
 * buttons. The accept button never closes a dialog by itself. It calls the dialog's Accept with
 * the typed text, and only a true result accepts. Each time a dialog is shown, its showEvent puts
 * the focus into the name field.
 */
#include "library/VarelkonRename.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace varelkon {
namespace {

// The name row, the optional check box row and the two buttons; Enter in the
// field is the first button, Escape the second.
QLineEdit* LayOut(QDialog* dialog, const QString& caption, const QString& button,
                  QPushButton*& accept, QPushButton*& cancel, QCheckBox* check,
                  const std::function<bool(const QString&)>* decide) {
  dialog->setWindowTitle(caption);
  // A fixed-size dialog with only a title and a close button.
  dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  auto* field = new QLineEdit(dialog);
  field->setMaxLength(75);
  field->setMinimumWidth(260);
  accept = new QPushButton(button, dialog);
  // As the default button it is pressed by Enter in the field.
  accept->setDefault(true);
  cancel = new QPushButton(QStringLiteral("Отмена"), dialog);
  auto* grid = new QGridLayout(dialog);
  grid->addWidget(new QLabel(QStringLiteral("Название:"), dialog), 0, 0);
  grid->addWidget(field, 0, 1);
  // The buttons go to row 1, or to row 2 below the check box row.
  int row = 1;
  if (check) {
    grid->addWidget(new QLabel(QStringLiteral("В корне:"), dialog), row, 0);
    grid->addWidget(check, row++, 1);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(accept);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, row, 0, 1, 2);
  // `decide` points at the dialog's own Accept member and is read at click time, so a function
  // assigned after construction is used. An empty Accept leaves the dialog open.
  QObject::connect(accept, &QPushButton::clicked, dialog, [dialog, field, decide] {
    if (*decide && (*decide)(field->text())) dialog->accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  // Fixed only after every widget is in the grid, so the hint covers them all.
  dialog->setFixedSize(dialog->sizeHint());
  return field;
}

}  // namespace

TFormRename::TFormRename(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormRename"));
  // No check box, so the rename dialog has no root row.
  EditSong = LayOut(this, QStringLiteral("Переименование"), QStringLiteral("Переименовать"),
                    ButtonRename, ButtonCancel, nullptr, &Accept);
  EditSong->setObjectName(QStringLiteral("EditSong"));
}

void TFormRename::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Set after the base showEvent, so the field has the focus once the dialog is up.
  EditSong->setFocus();
}

TFormAddFolder::TFormAddFolder(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAddFolder"));
  // Made before LayOut so that the helper can place it in the grid.
  CheckBoxRoot = new QCheckBox(this);
  CheckBoxRoot->setObjectName(QStringLiteral("CheckBoxRoot"));
  EditFolder = LayOut(this, QStringLiteral("Добавить папку"), QStringLiteral("Добавить"),
                      ButtonAddFolder, ButtonCancel, CheckBoxRoot, &Accept);
  EditFolder->setObjectName(QStringLiteral("EditFolder"));
}

void TFormAddFolder::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  EditFolder->setFocus();
}

}  // namespace varelkon

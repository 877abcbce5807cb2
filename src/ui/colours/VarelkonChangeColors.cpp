/*
 * Edits the five text colours of a ColorScheme held by reference, using a role list, a colour grid
 * and a preview of five overlaid labels, one per role. Each time the dialog is shown, the working
 * colours are reloaded from the scheme into the labels, so a cancelled edit leaves nothing behind.
 * Picking a role moves the grid to that role's colour; picking a cell recolours the selected
 * role's label, except for white. Only "Изменить" writes the working colours back as names, and
 * "По умолчанию" replaces the whole scheme; both then call the rerender callback and accept.
 */
#include "colours/VarelkonChangeColors.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "colours/ColorGrid.h"

namespace varelkon {
namespace {

// The preview fragment: five labels lying over each other, one per role.
struct PreviewLabel {
  // X position of the label within the preview: the label holding "Соло" and "Припев" starts at
  // 15, the others at 80.
  int left;
  const char* caption;
};
// The index is the role, in the list's order: text, comments, chords, tabs, repeats. Blank lines
// and spaces line up each role's lines, so the overlaid labels read as one song fragment.
const PreviewLabel kPreview[5] = {
    {80, "\n\n\n\n\nТекст, текст...\nТекст, текст...\n\n\nТекст, текст..."},
    {15, "Соло:\n\n\n\n\n(1)\n\n\n\nПрипев:"},
    {80, "\n\n\n\nAm     Dm\n\n\n\nE   \n"},
    {80, "1) -8-7-5-----------\n2) -------8-6-5-----\n3) -------------7-5-"},
    {80, "\n\n\n\n\n\n\n\n\n                 } 2 раза"},
};

}  // namespace

TFormChangeColors::TFormChangeColors(ColorScheme& scheme, std::function<void()> rerender,
                                     QWidget* parent)
    : QDialog(parent), scheme_(scheme), rerender_(std::move(rerender)) {
  setObjectName(QStringLiteral("FormChangeColors"));
  setWindowTitle(QStringLiteral("Настройка цветов"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(427, 256);

  // "Выбор": the roles and the colour grid.
  auto* choice = new QGroupBox(QStringLiteral("Выбор"), this);
  ListRoles = new QListWidget(choice);
  ListRoles->setObjectName(QStringLiteral("ListRoles"));
  ListRoles->addItems({QStringLiteral("Текст"), QStringLiteral("Комментарии"),
                       QStringLiteral("Аккорды"), QStringLiteral("Табулатуры"),
                       QStringLiteral("Повторы")});
  ListRoles->setSelectionMode(QAbstractItemView::SingleSelection);
  ListRoles->setFixedSize(106, 86);
  // This runs on every selection change, deselection included; ListRolesClick then keeps the
  // previous role.
  connect(ListRoles, &QListWidget::itemSelectionChanged, this, [this] { ListRolesClick(); });
  ColorGrid1 = new TColorGrid(choice);
  ColorGrid1->setObjectName(QStringLiteral("ColorGrid1"));
  connect(ColorGrid1, &TColorGrid::Changed, this, [this](int cell) { ColorGrid1Change(cell); });
  auto* choiceLayout = new QVBoxLayout(choice);
  choiceLayout->setContentsMargins(4, 2, 4, 4);
  choiceLayout->addWidget(ListRoles);
  choiceLayout->addWidget(ColorGrid1, 0, Qt::AlignHCenter);

  // "Просмотр": the fragment on white.
  auto* preview = new QGroupBox(QStringLiteral("Просмотр"), this);
  auto* paper = new QFrame(preview);
  paper->setObjectName(QStringLiteral("ShapePreview"));
  paper->setStyleSheet(
      QStringLiteral("QFrame#ShapePreview { background: white; border: 1px solid gray; }"));
  // A fixed-width font keeps the overlaid labels aligned column for column; the style hint asks
  // for a monospaced substitute if the family is missing.
  QFont courier(QStringLiteral("Courier New"));
  courier.setStyleHint(QFont::TypeWriter);
  courier.setPixelSize(13);
  for (int role = 0; role < 5; ++role) {
    auto* label = new QLabel(QString::fromUtf8(kPreview[role].caption), paper);
    label->setObjectName(QStringLiteral("Label%1").arg(role + 1));
    label->setTextFormat(Qt::PlainText);
    label->setFont(courier);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Transparent so that upper labels do not hide the ones beneath them.
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(kPreview[role].left, 8);
    label->adjustSize();
    Labels[static_cast<size_t>(role)] = label;
  }
  auto* previewLayout = new QVBoxLayout(preview);
  previewLayout->setContentsMargins(4, 2, 4, 4);
  previewLayout->addWidget(paper);

  ButtonDefault = new QPushButton(QStringLiteral("По умолчанию"), this);
  ButtonModify = new QPushButton(QStringLiteral("Изменить"), this);
  ButtonCancel = new QPushButton(QStringLiteral("Отмена"), this);
  ButtonModify->setDefault(true);
  connect(ButtonDefault, &QPushButton::clicked, this, [this] { ButtonDefaultClick(); });
  connect(ButtonModify, &QPushButton::clicked, this, [this] { ButtonModifyClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* groups = new QHBoxLayout;
  groups->setSpacing(4);
  groups->addWidget(choice);
  groups->addWidget(preview, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButtonDefault);
  buttons->addWidget(ButtonModify);
  buttons->addWidget(ButtonCancel);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 6);
  layout->addLayout(groups, 1);
  layout->addLayout(buttons);
}

void TFormChangeColors::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

void TFormChangeColors::FormActivate() {
  SelectedRole = 0;
  {
    // Blocked so that selecting row 0 does not run ListRolesClick before the label colours have
    // been loaded from the scheme.
    const QSignalBlocker quiet(ListRoles);
    ListRoles->setCurrentRow(0);
  }
  SetLabelColor(0, ColorNameToValue(scheme_.text));
  SetLabelColor(1, ColorNameToValue(scheme_.comments));
  SetLabelColor(2, ColorNameToValue(scheme_.accords));
  SetLabelColor(3, ColorNameToValue(scheme_.tabs));
  SetLabelColor(4, ColorNameToValue(scheme_.loops));
  // The grid emits Changed, which runs ColorGrid1Change and sets role 0's colour again from the
  // chosen cell.
  ColorGrid1->SetChosenCell(ColorNameToIndex(scheme_.text));
}

Rgb TFormChangeColors::LabelColor(int role) const {
  return labelColors_[static_cast<size_t>(role)];
}

void TFormChangeColors::SetLabelColor(int role, Rgb value) {
  labelColors_[static_cast<size_t>(role)] = value;
  Labels[static_cast<size_t>(role)]->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(QColor::fromRgb(value).name()));
}

void TFormChangeColors::ListRolesClick() {
  const int row = ListRoles->currentRow();
  if (row >= 0 && ListRoles->item(row)->isSelected()) SelectedRole = row;
  // The role's RGB value is mapped back to a name and a cell index for the grid; the grid's signal
  // then runs ColorGrid1Change, which stores the same colour again.
  ColorGrid1->SetChosenCell(ColorNameToIndex(ColorValueToName(LabelColor(SelectedRole))));
}

void TFormChangeColors::ColorGrid1Change(int cell) {
  if (cell == kColorWhiteCell) {
    // White is refused: the grid goes back to the role's colour.
    ColorGrid1->SetChosenCell(ColorNameToIndex(ColorValueToName(LabelColor(SelectedRole))));
    return;
  }
  // Only the selected role's working colour changes; the scheme itself stays untouched until
  // "Изменить".
  SetLabelColor(SelectedRole, IndexToColorValue(cell));
}

void TFormChangeColors::ButtonModifyClick() {
  scheme_.text = ColorValueToName(LabelColor(0));
  scheme_.comments = ColorValueToName(LabelColor(1));
  scheme_.accords = ColorValueToName(LabelColor(2));
  scheme_.tabs = ColorValueToName(LabelColor(3));
  scheme_.loops = ColorValueToName(LabelColor(4));
  // The callback runs after all five names are stored, so it renders with the new scheme.
  rerender_();
  accept();
}

void TFormChangeColors::ButtonDefaultClick() {
  // Replaces the whole scheme with a default-constructed one; the working colours in the labels
  // are not used.
  scheme_ = ColorScheme{};
  rerender_();
  accept();
}

}  // namespace varelkon

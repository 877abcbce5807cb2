// TFormChangeColors: "Настройка цветов", the colour of each kind of line.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "colours/ColorNames.h"
#include "colours/ColorScheme.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace varelkon {

class TColorGrid;

class TFormChangeColors final : public QDialog {
  Q_OBJECT

 public:
  // `scheme` is the program's scheme; `rerender` shows the current song anew.
  TFormChangeColors(ColorScheme& scheme, std::function<void()> rerender, QWidget* parent = nullptr);

  // Rebuilds the working state from the scheme (every opening does this).
  void FormActivate();

  int SelectedRole = 0;
  QListWidget* ListRoles = nullptr;
  TColorGrid* ColorGrid1 = nullptr;
  std::array<QLabel*, 5> Labels{};  // Label1 to Label5: text, comments, accords, tabs, loops
  QPushButton* ButtonDefault = nullptr;
  QPushButton* ButtonModify = nullptr;
  QPushButton* ButtonCancel = nullptr;

  // The working colour of role i (the font colour of its preview label).
  Rgb LabelColor(int role) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetLabelColor(int role, Rgb value);
  void ListRolesClick();
  void ColorGrid1Change(int cell);
  void ButtonModifyClick();
  void ButtonDefaultClick();

  ColorScheme& scheme_;
  std::function<void()> rerender_;
  std::array<Rgb, 5> labelColors_{};
};

}  // namespace varelkon

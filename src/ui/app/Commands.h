// The main window's commands. Every command and every submenu is one row of
// the command table (app/CommandTable.cpp): its name, caption, hint, icon,
// shortcut, initial state, availability in the three states and handler.
// Commands makes the actions and menus of those rows and lays out menus and
// toolbars from lists of names.
#pragma once

#include <QString>

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace varelkon {

class TForm1;

// What is current in the tree: the three availability states.
enum class Availability { Song, Folder, None };

// A row's enabled state in one availability state.
enum class On {
  Yes,
  No,
  Leave,    // left as it is
  WhenCut,  // on exactly when a cut song waits to be pasted
};

enum class Initial { Enabled, Disabled, Checked, Unchecked, CheckableDisabled };

struct CommandRow {
  const char* name;  // ActionX for a command, MX or PMX for a submenu
  const char* caption;
  const char* hint;
  int icon;  // index in the command icon list; -1 for none
  const char* shortcut;
  Initial initial;
  On song, folder, none;
  void (*handler)(TForm1&);  // a submenu has none
  bool submenu = false;
  const char* button = nullptr;  // a submenu's drop-down button on a toolbar
};

// The main window's rows, in the order of its command list; submenus follow.
std::span<const CommandRow> CommandTable();
// The song editor's rows.
std::span<const CommandRow> EditorCommandTable();

class Commands final {
 public:
  // Makes every row's action or menu, owned by `owner` (the window whose
  // commands they are), and connects each command to its handler.
  Commands(QWidget& owner, std::span<const CommandRow> rows, TForm1& handlers);

  // The action of a command row, or the menu action of a submenu row. A name
  // that is not in the table stops the program: it is a fault of the layout.
  QAction* Action(std::string_view name) const;
  QAction* operator[](std::string_view name) const { return Action(name); }
  QMenu* Menu(std::string_view name) const;

  // A widget of a part that a toolbar lists by name.
  void AddWidget(std::string_view name, QWidget* widget);

  // Lays out menus and toolbars from names: "-" is a separator, a submenu row
  // adds its submenu (on a toolbar: its drop-down button), any other name is
  // a command or a widget added above.
  void Fill(QMenu* menu, std::initializer_list<std::string_view> names) const;
  void Fill(QMenuBar* bar, std::initializer_list<std::string_view> names) const;
  void Fill(QToolBar* bar, std::initializer_list<std::string_view> names) const;

  // Enables and disables the rows the availability table governs.
  void Apply(Availability state, bool cutPending) const;

 private:
  struct Entry {
    const CommandRow* row;
    QAction* action;  // the menu action for a submenu
    QMenu* menu;      // a submenu row's menu
  };
  struct NamedWidget {
    std::string_view name;
    QWidget* widget;
  };
  const Entry& Find(std::string_view name) const;
  QWidget* FindWidget(std::string_view name) const;

  std::vector<Entry> entries_;
  std::vector<NamedWidget> widgets_;
};

}  // namespace varelkon

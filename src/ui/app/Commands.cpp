/*
 * Builds one QAction or QMenu per command row and keeps them in table order, so that menus,
 * toolbars and the availability rules can reach them by row name. The constructor must run first,
 * because Fill and Apply only look up the entries it made. A toolbar's widgets must also be
 * registered with AddWidget before a toolbar Fill names them. Every lookup is a linear scan by
 * name. An unknown command name ends the program, while an unknown widget name falls through to
 * the command lookup.
 */
#include "app/Commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "app/Icons.h"

namespace varelkon {

Commands::Commands(QWidget& owner, std::span<const CommandRow> rows, TForm1& handlers) {
  for (const CommandRow& row : rows) {
    const QString caption = QString::fromUtf8(row.caption);
    const QString hint = QString::fromUtf8(row.hint);
    Entry entry{&row, nullptr, nullptr};
    if (row.submenu) {
      entry.menu = new QMenu(caption, &owner);
      entry.menu->setObjectName(QLatin1String(row.name));
      if (row.icon >= 0) entry.menu->setIcon(CommandIcon(row.icon));
      // The submenu's own menu action stands for it in entries_, so Apply, Action() and the tool
      // buttons treat submenus the same way as commands.
      entry.action = entry.menu->menuAction();
    } else {
      entry.action = new QAction(caption, &owner);
      if (row.icon >= 0) entry.action->setIcon(CommandIcon(row.icon));
      entry.action->setObjectName(QLatin1String(row.name));
      if (*row.shortcut) entry.action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
      owner.addAction(entry.action);  // shortcuts work wherever the focus is in the window
    }
    QAction* action = entry.action;
    // The hint is a tool tip only: a status tip would cover the status panels.
    if (!hint.isEmpty()) action->setToolTip(hint);
    switch (row.initial) {
      case Initial::Enabled: break;
      case Initial::Disabled: action->setEnabled(false); break;
      case Initial::Checked:
        action->setCheckable(true);
        action->setChecked(true);
        break;
      case Initial::Unchecked: action->setCheckable(true); break;
      case Initial::CheckableDisabled:
        action->setCheckable(true);
        action->setEnabled(false);
        break;
    }
    // The handler pointer is copied into the lambda, but `handlers` is captured by reference, so
    // that object must outlive the owner's actions. With the owner as the context, the connection
    // ends when the owner is destroyed.
    if (row.handler)
      QObject::connect(action, &QAction::triggered, &owner,
                       [&handlers, handler = row.handler] { handler(handlers); });
    entries_.push_back(entry);
  }
}

const Commands::Entry& Commands::Find(std::string_view name) const {
  for (const Entry& entry : entries_)
    if (name == entry.row->name) return entry;
  qFatal("no command %.*s in the command table", static_cast<int>(name.size()), name.data());
}

QWidget* Commands::FindWidget(std::string_view name) const {
  for (const NamedWidget& named : widgets_)
    if (named.name == name) return named.widget;
  return nullptr;
}

QAction* Commands::Action(std::string_view name) const { return Find(name).action; }

QMenu* Commands::Menu(std::string_view name) const {
  const Entry& entry = Find(name);
  if (!entry.menu)
    qFatal("%.*s is a command, not a submenu", static_cast<int>(name.size()), name.data());
  return entry.menu;
}

// Only the view is stored, so the name's characters must outlive this object; string literals do.
void Commands::AddWidget(std::string_view name, QWidget* widget) {
  widget->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  widgets_.push_back({name, widget});
}

void Commands::Fill(QMenu* menu, std::initializer_list<std::string_view> names) const {
  for (std::string_view name : names) {
    if (name == "-") {
      menu->addSeparator();
      continue;
    }
    const Entry& entry = Find(name);
    if (entry.menu)
      menu->addMenu(entry.menu);
    else
      menu->addAction(entry.action);
  }
}

void Commands::Fill(QMenuBar* bar, std::initializer_list<std::string_view> names) const {
  // Menu() ends the program when a name is a command row, so a menu bar may list only submenu
  // rows.
  for (std::string_view name : names) bar->addMenu(Menu(name));
}

void Commands::Fill(QToolBar* bar, std::initializer_list<std::string_view> names) const {
  for (std::string_view name : names) {
    if (name == "-") {
      bar->addSeparator();
    } else if (QWidget* widget = FindWidget(name)) {
      bar->addWidget(widget);
    } else if (const Entry& entry = Find(name); entry.menu) {
      // A submenu is a button that drops it down and follows its state.
      auto* button = new QToolButton;
      button->setObjectName(QLatin1String(entry.row->button));
      button->setDefaultAction(entry.action);
      button->setPopupMode(QToolButton::InstantPopup);
      button->setAutoRaise(true);
      bar->addWidget(button);
    } else {
      bar->addAction(entry.action);
    }
  }
}

void Commands::Apply(Availability state, bool cutPending) const {
  for (const Entry& entry : entries_) {
    const CommandRow& row = *entry.row;
    // Picks the column for the current state. For example, with Availability::Folder,
    // ActionPaste's WhenCut disables it when cutPending is false and enables it when cutPending is
    // true.
    const On rule = state == Availability::Song     ? row.song
                    : state == Availability::Folder ? row.folder
                                                    : row.none;
    switch (rule) {
      case On::Yes: entry.action->setEnabled(true); break;
      case On::No: entry.action->setEnabled(false); break;
      case On::WhenCut: entry.action->setEnabled(cutPending); break;
      case On::Leave: break;
    }
  }
}

}  // namespace varelkon

// TForm1: the menus and toolbars, as lists of command names.
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/Commands.h"
#include "app/Varelkon_.h"

namespace varelkon {

// Each list names menus or commands that Commands::Fill resolves by name; the top menus are filled
// into the menu bar first, then each menu fetched by name is filled in turn.
void TForm1::SetUpMenus() {
  Commands& c = *commands_;
  c.Fill(menuBar(), {"MProgram", "MSong", "MMusic", "MHistory", "MView", "MHelp"});
  c.Fill(c.Menu("MProgram"), {"MTuning", "ActionRefresh", "ActionHide", "ActionFindSong",
                              "MSpeedScroll", "-", "ActionNetConfig", "-", "ActionExit"});
  c.Fill(c.Menu("MSong"),
         {"ActionBack", "ActionForward", "-", "ActionAdd", "ActionEdit", "-", "ActionPrint",
          "MFont", "ActionImport", "ActionExport", "-", "ActionCut", "ActionPaste", "-",
          "ActionRename", "ActionDelete", "ActionAddFolder", "ActionOpenFolder"});
  // The same four music commands fill both the main "MMusic" menu and "PMMusic", which heads the
  // tree's context menu.
  for (const char* music : {"MMusic", "PMMusic"})
    c.Fill(c.Menu(music),
           {"ActionPlayMusic", "ActionStopMusic", "ActionSelectMusic", "ActionDeleteMusic"});
  c.Fill(c.Menu("MView"),
         {"MFontSizeView", "-", "ActionPages", "ActionHideAccords", "-", "ActionKeyDown",
          "ActionKeyUp", "ActionCapoDown", "ActionCapoUp", "-", "ActionDropBasket",
          "ActionChangeColors", "-", "ActionStandardToolBar", "ActionToolBarSong", "-",
          "ActionStatusBar", "-", "ActionHotTrack", "ActionLines", "ActionDrag"});
  c.Fill(c.Menu("MHelp"), {"ActionReference", "ActionAbout"});

  // The window is the menu's parent, so the menu is freed with the window. Apart from its music
  // menu and "PMFont" in place of "MFont", it repeats the song menu from ActionAdd onward, without
  // back and forward.
  popupMenuTree_ = new QMenu(this);
  popupMenuTree_->setObjectName(QStringLiteral("PopupMenuTree"));
  c.Fill(popupMenuTree_, {"PMMusic", "-", "ActionAdd", "ActionEdit", "-", "ActionPrint", "PMFont",
                          "ActionImport", "ActionExport", "-", "ActionCut", "ActionPaste", "-",
                          "ActionRename", "ActionDelete", "ActionAddFolder", "ActionOpenFolder"});
}

// QMainWindow calls this on a right click in the toolbar area, and the caller owns the result.
QMenu* TForm1::createPopupMenu() {
  // The toolbar area offers only the two toolbars. Qt takes ownership of the
  // menu it gets, so a fresh one is made each time.
  auto* menu = new QMenu(this);
  commands_->Fill(menu, {"ActionStandardToolBar", "ActionToolBarSong"});
  return menu;
}

void TForm1::SetUpToolbars() {
  Commands& c = *commands_;
  // The window owns the toolbar; the title is the name the toolbar is shown by.
  toolBarPanel_ = addToolBar(QStringLiteral("Стандартная панель инструментов"));
  toolBarPanel_->setObjectName(QStringLiteral("ToolBarPanel"));
  toolBarPanel_->setIconSize(QSize(22, 22));
  // Mirrors the menus in their order: navigation, the program menu's commands, the song commands,
  // part of the view menu, help and exit.
  c.Fill(toolBarPanel_, {"ActionBack",
                         "ActionForward",
                         "-",
                         "MTuning",
                         "ActionRefresh",
                         "ActionHide",
                         "ActionFindSong",
                         "MSpeedScroll",
                         "-",
                         "ActionNetConfig",
                         "-",
                         "ActionAdd",
                         "ActionEdit",
                         "-",
                         "ActionPrint",
                         "MFont",
                         "ActionImport",
                         "ActionExport",
                         "-",
                         "ActionCut",
                         "ActionPaste",
                         "-",
                         "ActionRename",
                         "ActionDelete",
                         "ActionAddFolder",
                         "ActionOpenFolder",
                         "-",
                         "ActionPages",
                         "ActionHideAccords",
                         "ActionDropBasket",
                         "ActionChangeColors",
                         "-",
                         "ActionReference",
                         "ActionAbout",
                         "-",
                         "ActionExit"});

  // The break puts the song toolbar on a row of its own below the standard one.
  addToolBarBreak();
  toolBarSong_ = addToolBar(QStringLiteral("Панель прослушивания музыки"));
  toolBarSong_->setObjectName(QStringLiteral("ToolBarSong"));
  toolBarSong_->setIconSize(QSize(22, 22));
  // Next to the four music commands, which also make up the music menus, this list names further
  // entries of the song toolbar by the same kind of name.
  c.Fill(toolBarSong_, {"ActionPlayMusic", "ActionStopMusic", "ActionSelectMusic",
                        "ActionDeleteMusic", "-", "ProgressBarSong", "-", "ToolButtonLed", "-",
                        "ScrollBarTempo", "LabelTempo", "-", "ActionTempo", "-",
                        "TransposeBox"});
}

}  // namespace varelkon

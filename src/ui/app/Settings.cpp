// TForm1: reading the settings at start-up and writing them at the close.
#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>

#include "QtText.h"
#include "app/Dialogs.h"
#include "app/Varelkon_.h"
#include "library/LibraryTreeModel.h"
#include "library/LibraryTreeView.h"
#include "song/SongFile.h"
#include "text/FileIO.h"

namespace varelkon {

// Triggering an action, rather than setting its state, runs its handler as if it were clicked. The
// status bar, hot tracking, lines, tree and both toolbars are triggered when stored off, and
// dragging when stored on, so each goes from the window's start-up state to the stored one.
void TForm1::LoadSettings() {
  ConfigModel current;
  current.colors = Colors;
  // The present colours are passed as the starting values of the loaded model.
  Config = varelkon::LoadSettings(*Settings, current);

  ScrollSpeed = Config.scrollSpeed;
  // The speed counts from 1 and the menu items from 0: speed 1 checks item 0.
  MSpeedScrollItems[static_cast<size_t>(ScrollSpeed - 1)]->setChecked(true);
  ScrollBarTempo->setValue(Config.metronome);
  MFontView13Click(Config.viewFontSize);  // as if chosen; renders nothing yet
  Colors = Config.colors;
  if (!Config.statusBar) ActionStatusBar->trigger();
  if (!Config.hotTrack) ActionHotTrack->trigger();
  if (!Config.lines) ActionLines->trigger();
  MFont8Click(Config.printFontSize);
  SetTreeWidth(Config.treeWidth);
  if (!Config.treeVisible) ActionHide->trigger();
  if (!Config.standardToolbar) ActionStandardToolBar->trigger();
  if (!Config.songToolbar) ActionToolBarSong->trigger();
  // Only noted here; the editor's toolbar is not touched.
  EditToolbarHidePending = !Config.editToolbar;
  if (Config.dragging) ActionDrag->trigger();
  PageCount = Config.pagesCount;
  // Tabs are made after PageCount is set, so their number follows the stored count.
  CreateTabs();
  if (Config.pages) {
    ActionPages->setChecked(true);
    TabSetPages->show();
  }
  // kNothing means no node was selected at the last close.
  if (Config.selected != config::kNothing) RestoreSelection(Config.selected);
  if (Config.hideAccords) ActionHideAccords->setChecked(true);
}

void TForm1::RestoreSelection(const std::string& libraryPath) {
  LibraryNode* found = FindNodeByLibraryPath(Library, libraryPath);
  if (!found) return;
  SelectNode(found);  // shows nothing while start-up runs
  CurrentNode = found;
  if (found->IsFolder()) {
    SongSelected = 0;
    SetButtonsFolder();
    return;
  }
  // Dragging is switched on only when a song is restored, not a folder.
  if (ActionDrag->isChecked()) SetTreeDragging(true);
  CurrentSongPath = Library.NodeSongPath(*found);
  SetButtonsSong();
  std::string header;
  // A header that cannot be read leaves the status panel as it was.
  if (ReadSongHeader(CurrentSongPath, header))
    StatusPanel1->setText(QStringLiteral(" ") + FromCp1251(TitlePart(header)));
  // 1 marks a song selection, 0 a folder.
  SongSelected = 1;
}

void TForm1::SaveSettings() {
  // A null store means the settings were already saved at an earlier close, or were never opened.
  if (!Settings) return;
  Config.scrollSpeed = ScrollSpeed;
  Config.metronome = ScrollBarTempo->value();
  Config.viewFontSize = ViewFontSize;
  Config.colors = Colors;
  Config.printFontSize = PrintFontSize;
  // The selection is kept only when the library has songs and a node is current.
  Config.selected =
      SongCount > 0 && CurrentNode ? NodeLibraryPath(*CurrentNode) : std::string(config::kNothing);
  Config.dragging = ActionDrag->isChecked();
  Config.pages = ActionPages->isChecked();
  Config.pagesCount = PageCount;
  Config.hideAccords = ActionHideAccords->isChecked();
  Config.treeWidth = TreeWidth;
  Config.treeVisible = !TreeView1->isHidden();
  Config.standardToolbar = ActionStandardToolBar->isChecked();
  Config.songToolbar = ActionToolBarSong->isChecked();
  // A hide of the editor's toolbar that is still pending is kept as "off".
  Config.editToolbar = !EditToolbarHidePending && Config.editToolbar;
  Config.hotTrack = ActionHotTrack->isChecked();
  Config.lines = ActionLines->isChecked();
  Config.statusBar = ActionStatusBar->isChecked();
  varelkon::SaveSettings(*Settings, Config);
  if (const FileResult saved = Settings->Save(); !saved) {
    // The store stays, so a later close can try again.
    Dialogs::Get().Message(this, FileErrorText(QStringLiteral("Не удалось сохранить настройки"),
                                               PathText(Settings->FileName()), saved.error));
    return;
  }
  // Releasing the store after a good save makes any later call return at once.
  Settings.reset();
}

}  // namespace varelkon

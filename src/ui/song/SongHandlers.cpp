// TForm1: showing a node of the tree.
#include <QAction>
#include <QLabel>

#include "QtText.h"
#include "app/Dialogs.h"
#include "app/Icons.h"
#include "app/Varelkon_.h"
#include "song/SongBrowser.h"
#include "song/SongFile.h"
#include "song/SongPage.h"
#include "song/ViewOptions.h"
#include "text/FileIO.h"

namespace varelkon {

// Calls made while FirstActivation is set, or with no node, are ignored. The view handlers re-show
// CurrentNode through this method whenever a view option or the page tab changes.
void TForm1::TreeView1Change(LibraryNode* node) {
  if (FirstActivation || !node) return;
  if (node->IsSong())
    ShowSong(node);
  else
    ShowFolder(node);
}

void TForm1::ShowSong(LibraryNode* node) {
  if (MusicPlaying) ActionStopMusic->trigger();
  if (ActionDrag->isChecked()) SetTreeDragging(true);
  SongSelected = 1;
  SetButtonsSong();
  // This is taken before CurrentNode is overwritten. Only a different node recounts the pages and
  // rebuilds the tabs, so re-showing the same node after an option change keeps the chosen page.
  const bool newNode = node != CurrentNode;
  CurrentNode = node;
  CurrentSongPath = Library.NodeSongPath(*node);
  CurrentSongName = NodeDisplayName(*node);
  setWindowTitle(QStringLiteral("Варелкон: ") + FromCp1251(CurrentSongName));

  std::string bytes;
  // On a read failure the method returns after the message. CurrentNode, the window title and the
  // song buttons have already been switched to the new node, but the view keeps the previous page.
  if (auto read = ReadFileBytes(CurrentSongPath, bytes); !read) {
    Dialogs::Get().Message(this, FileErrorText(QStringLiteral("Не удалось прочитать песню"),
                                               PathText(CurrentSongPath), read.error));
    return;
  }
  SongText song = ReadSongForView(bytes);
  // The raw file bytes are released once the song text has been parsed from them.
  bytes = std::string();
  StatusPanel1->setText(QStringLiteral(" ") + FromCp1251(TitlePart(song.header)));

  if (newNode) {
    PageCount = CountPages(song.body);
    CreateTabs();
  }
  // The page is cut out before the chords are removed, so page mode and hidden chords combine in
  // either setting.
  if (ActionPages->isChecked()) song.body = SelectPage(song.body, CurrentPage);
  if (ActionHideAccords->isChecked()) song.body = RemoveAccords(song.body);

  std::string page = BuildSongPage(CurrentSongName, song.body, Colors, ViewFontSize, ScrollSpeed);
  page += "\r\n";
  // If out.html cannot be written, the browser keeps whatever it showed before and the node is not
  // selected in the tree.
  if (auto written = WriteFileReplacing(OutHtmlPath(), page); !written) {
    Dialogs::Get().Message(this, FileErrorText(QStringLiteral("Не удалось записать страницу"),
                                               PathText(OutHtmlPath()), written.error));
    return;
  }
  WebBrowser1->ShowFile(OutHtmlPath());
  SelectNode(node);
}

void TForm1::ShowFolder(LibraryNode* node) {
  SetTreeDragging(false);
  SetLed(kLedYellow, QStringLiteral("Папкам музыка не назначается"));
  if (MusicPlaying) ActionStopMusic->trigger();
  SongSelected = 0;
  CurrentNode = node;
  SetButtonsFolder();
  // A folder's own page replaces the view; a failed copy leaves the view as it was.
  const std::filesystem::path index = Library.NodeFolderPath(*node) / "index.html";
  if (CopyFileReplacing(index, OutHtmlPath())) WebBrowser1->ShowFile(OutHtmlPath());
}

}  // namespace varelkon

// TForm1: reading the settings at start-up and writing them at the close.
#include <QLabel>
#include <QTreeView>

#include "QtText.h"
#include "app/Dialogs.h"
#include "app/Varelkon_.h"
#include "library/LibraryTreeModel.h"
#include "song/SongFile.h"
#include "text/FileIO.h"

namespace varelkon {

void TForm1::LoadSettings() {
  ConfigModel current;
  current.colors = Colors;
  Config = varelkon::LoadSettings(*Settings, current);

  ScrollSpeed = Config.scrollSpeed;
  ViewFontSize = Config.viewFontSize;
  Colors = Config.colors;
  PrintFontSize = Config.printFontSize;
  SetTreeWidth(Config.treeWidth);
  TreeView1->setVisible(Config.treeVisible);
  PageCount = Config.pagesCount;
  CurrentPage = 1;
  if (Config.selected != config::kNothing) RestoreSelection(Config.selected);
}

void TForm1::RestoreSelection(const std::string& libraryPath) {
  LibraryNode* found = nullptr;
  Library.ForEachNode([&](const LibraryNode& node) {
    if (!found && NodeLibraryPath(node) == libraryPath) found = const_cast<LibraryNode*>(&node);
  });
  if (!found) return;
  SelectNode(found);  // shows nothing while start-up runs
  CurrentNode = found;
  if (found->IsFolder()) {
    SongSelected = 0;
    return;
  }
  CurrentSongPath = Library.NodeSongPath(*found);
  std::string header;
  if (ReadSongHeader(CurrentSongPath, header))
    StatusPanel1->setText(QStringLiteral(" ") + FromCp1251(TitlePart(header)));
  SongSelected = 1;
}

void TForm1::SaveSettings() {
  if (!Settings) return;
  Config.scrollSpeed = ScrollSpeed;
  Config.viewFontSize = ViewFontSize;
  Config.colors = Colors;
  Config.printFontSize = PrintFontSize;
  Config.selected = SongCount > 0 && CurrentNode ? NodeLibraryPath(*CurrentNode)
                                                 : std::string(config::kNothing);
  Config.pagesCount = PageCount;
  Config.treeWidth = TreeWidth;
  Config.treeVisible = !TreeView1->isHidden();
  varelkon::SaveSettings(*Settings, Config);
  if (const FileResult saved = Settings->Save(); !saved) {
    // The store stays, so a later close can try again.
    Dialogs::Get().Message(this, FileErrorText(QStringLiteral("Не удалось сохранить настройки"),
                                               PathText(Settings->FileName()), saved.error));
    return;
  }
  Settings.reset();
}

}  // namespace varelkon

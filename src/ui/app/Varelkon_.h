// TForm1: the main window. Its handlers live in a few files by subsystem:
// this one builds the window and runs its life; library/LibraryHandlers.cpp
// holds the tree's, song/SongHandlers.cpp the page's.
#pragma once

#include <QMainWindow>

#include <filesystem>
#include <memory>
#include <string>

#include "colours/ColorScheme.h"
#include "library/LibraryTree.h"
#include "settings/ConfigKeys.h"
#include "settings/KLViniFile.h"

class QAction;
class QLabel;
class QSplitter;
class QTreeView;

namespace varelkon {

class LibraryTreeModel;
class TSongBrowser;

class TForm1 final : public QMainWindow {
  Q_OBJECT

 public:
  // `programFolder` is the folder with songs, config.ini and out.html.
  explicit TForm1(std::filesystem::path programFolder, QWidget* parent = nullptr);
  ~TForm1() override;

  // --- state shared by the window's subsystems ---
  const std::filesystem::path ProgramFolder;
  LibraryTree Library;
  LibraryNode* CurrentNode = nullptr;
  std::filesystem::path CurrentSongPath;
  std::string CurrentSongName;  // Windows-1251
  int SongSelected = 1;
  int SongCount = 0;
  bool FirstActivation = true;
  ColorScheme Colors;
  int ViewFontSize = 13;
  int ScrollSpeed = 3;
  int PrintFontSize = 8;
  int PageCount = 1;
  int CurrentPage = 1;
  int TreeWidth = 200;

  // config.ini: the store, open from the first activation to the close, and
  // the settings model that also keeps the values of windows that do not
  // show them yet, so that they are written back as they were read.
  std::unique_ptr<TKLViniFile> Settings;
  ConfigModel Config;

  // --- controls and commands ---
  QTreeView* TreeView1 = nullptr;
  LibraryTreeModel* TreeModel = nullptr;
  TSongBrowser* WebBrowser1 = nullptr;
  QLabel* StatusPanel1 = nullptr;
  QLabel* StatusPanel2 = nullptr;
  QLabel* StatusPanel3 = nullptr;
  QAction* ActionRefresh = nullptr;

  std::filesystem::path OutHtmlPath() const { return ProgramFolder / "out.html"; }

  // Library (library/LibraryHandlers.cpp).
  void MyScanTree();
  void ActionRefreshExecute();
  // Selects the node in the tree (none clears the selection).
  void SelectNode(const LibraryNode* node);

  // Showing a node (song/SongHandlers.cpp).
  void TreeView1Change(LibraryNode* node);

  // Start-up (first show or activation of the window).
  void FormActivate();

  // Settings (app/Settings.cpp).
  void LoadSettings();
  void SaveSettings();
  // Selects the node stored as song/selected without showing it.
  void RestoreSelection(const std::string& libraryPath);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetUpActions();
  void SetUpWindow();
  void SetUpStatusBar();
  void ShowSong(LibraryNode* node);
  void ShowFolder(LibraryNode* node);
  void RestoreCaptionFromPage();
  void FormResize();
  void SetTreeWidth(int width);

  QSplitter* splitter_ = nullptr;
};

}  // namespace varelkon

// TForm1: the main window. Its handlers live in a few files by subsystem:
// app/Varelkon_.cpp builds the window and runs its life, app/Commands.cpp
// lays out the commands, menus and toolbars and keeps their availability,
// app/Settings.cpp reads and writes config.ini, library/LibraryHandlers.cpp
// holds the tree's handlers and song/SongHandlers.cpp the page's.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "chords/ChordDictionary.h"
#include "colours/ColorScheme.h"
#include "library/LibraryTree.h"
#include "settings/ConfigKeys.h"
#include "settings/KLViniFile.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QProgressBar;
class QScrollBar;
class QSplitter;
class QTabBar;
class QToolBar;
class QToolButton;

namespace varelkon {

class LibraryTreeModel;
class TFormAbout;
class TFormAccords;
class TFormChangeColors;
class TFormSplash;
class TLibraryTreeView;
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
  bool CutPending = false;
  bool MusicPlaying = false;
  bool TuningNotifyArmed = true;
  bool EditToolbarHidePending = false;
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

  // The splash, asked to close at the end of start-up; the about box.
  QPointer<TFormSplash> Splash;
  TFormAbout* FormAbout = nullptr;
  TFormChangeColors* FormChangeColors = nullptr;
  TFormAccords* FormAccords = nullptr;
  ChordDictionary Chords;  // accords.txt, read when the chord window is made

  // --- controls ---
  TLibraryTreeView* TreeView1 = nullptr;
  LibraryTreeModel* TreeModel = nullptr;
  TSongBrowser* WebBrowser1 = nullptr;
  QTabBar* TabSetPages = nullptr;
  QLabel* StatusPanel1 = nullptr;
  QLabel* StatusPanel2 = nullptr;
  QLabel* StatusPanel3 = nullptr;
  QToolBar* ToolBarPanel = nullptr;
  QToolBar* ToolBarSong = nullptr;
  QToolButton* ToolButtonTuning = nullptr;
  QToolButton* ToolButtonScrollSpeed = nullptr;
  QToolButton* ToolButtonFont = nullptr;
  QToolButton* ToolButtonLed = nullptr;
  QProgressBar* ProgressBarMusic = nullptr;
  QScrollBar* ScrollBarTempo = nullptr;
  QLabel* LabelTempo = nullptr;

  // --- commands, in the order of the window's command list ---
  QAction* ActionRefresh = nullptr;
  QAction* ActionHide = nullptr;
  QAction* ActionFindSong = nullptr;
  QAction* ActionNetConfig = nullptr;
  QAction* ActionAdd = nullptr;
  QAction* ActionEdit = nullptr;
  QAction* ActionPrint = nullptr;
  QAction* ActionImport = nullptr;
  QAction* ActionExport = nullptr;
  QAction* ActionCut = nullptr;
  QAction* ActionPaste = nullptr;
  QAction* ActionRename = nullptr;
  QAction* ActionDelete = nullptr;
  QAction* ActionAddFolder = nullptr;
  QAction* ActionOpenFolder = nullptr;
  QAction* ActionStandardToolBar = nullptr;
  QAction* ActionToolBarSong = nullptr;
  QAction* ActionPlayMusic = nullptr;
  QAction* ActionStopMusic = nullptr;
  QAction* ActionSelectMusic = nullptr;
  QAction* ActionDeleteMusic = nullptr;
  QAction* ActionHotTrack = nullptr;
  QAction* ActionLines = nullptr;
  QAction* ActionStatusBar = nullptr;
  QAction* ActionPages = nullptr;
  QAction* ActionHideAccords = nullptr;
  QAction* ActionDropBasket = nullptr;
  QAction* ActionChangeColors = nullptr;
  QAction* ActionDrag = nullptr;
  QAction* ActionReference = nullptr;
  QAction* ActionAbout = nullptr;
  QAction* ActionExit = nullptr;
  QAction* ActionTempo = nullptr;
  QAction* ActionBack = nullptr;
  QAction* ActionForward = nullptr;

  // --- menus and their items ---
  QMenu* MTuning = nullptr;
  std::array<QAction*, 6> MTuningItems{};  // MTuning1 to MTuning6
  QMenu* MSpeedScroll = nullptr;
  std::array<QAction*, 5> MSpeedScrollItems{};  // MSpeedScroll1 to MSpeedScroll5
  QMenu* MFontSizeView = nullptr;
  QAction* MFontView11 = nullptr;
  QAction* MFontView12 = nullptr;
  QAction* MFontView13 = nullptr;
  QAction* MFontView15 = nullptr;
  QAction* MFontView16 = nullptr;
  QMenu* MFont = nullptr;                // print sizes, main menu
  QMenu* PMFont = nullptr;               // its twin in the tree's menu
  std::array<QAction*, 7> MFontItems{};  // MFont6 ... MFont14
  std::array<QAction*, 7> PMFontItems{};
  QMenu* MHistory = nullptr;
  std::array<QAction*, 16> MHistoryItems{};  // MHistory1 to MHistory16
  QMenu* PopupMenuTree = nullptr;

  std::filesystem::path OutHtmlPath() const { return ProgramFolder / "out.html"; }
  std::filesystem::path HelpPath() const { return ProgramFolder / "help.html"; }

  // Command availability (app/Commands.cpp).
  void SetButtonsSong();
  void SetButtonsFolder();
  void SetButtonsNone();

  // View toggles (app/Commands.cpp).
  void ActionHideExecute();
  void ActionStandardToolBarExecute();
  void ActionToolBarSongExecute();
  void ActionStatusBarExecute();
  void ActionHotTrackExecute();
  void ActionLinesExecute();
  void ActionDragExecute();
  // The tree's drag mode: songs can be dragged only while this is on.
  void SetTreeDragging(bool on);
  bool TreeDragging() const;
  void MFont8Click(int size);         // every print size item
  void MFontView13Click(int size);    // every view font item
  void MSpeedScrollClick(int speed);  // every scroll speed item
  void ScrollBarTempoChange();

  // Help, about and exit (app/Varelkon_.cpp).
  void ActionReferenceExecute();
  void ActionAboutExecute();
  void ActionChangeColorsExecute();
  void ActionExitExecute();

  // Library (library/LibraryHandlers.cpp).
  void MyScanTree();
  void ActionRefreshExecute();
  // Selects the node in the tree (none clears the selection).
  void SelectNode(const LibraryNode* node);
  void TreeView1DblClick();

  // Showing a node (song/SongHandlers.cpp).
  void TreeView1Change(LibraryNode* node);

  // View options and chord links (song/ViewHandlers.cpp).
  void ActionPagesExecute();
  void ActionHideAccordsExecute();
  void TabSetPagesChange(int index);
  // Rebuilds the page tabs from PageCount, the first one selected.
  void CreateTabs();
  // A chord link was clicked: everything after the first "#" of its address.
  void WebBrowser1ChordClicked(const QString& name);

  // Start-up (first show or activation of the window).
  void FormActivate();

  // Settings (app/Settings.cpp).
  void LoadSettings();
  void SaveSettings();
  // Selects the node stored as song/selected without showing it.
  void RestoreSelection(const std::string& libraryPath);

 signals:
  // The window was closed: the program ends.
  void Closed();

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  QMenu* createPopupMenu() override;

 private:
  void SetUpActions();
  void SetUpMenus();
  void SetUpToolbars();
  void SetUpWindow();
  void SetUpStatusBar();
  void ShowSong(LibraryNode* node);
  void ShowFolder(LibraryNode* node);
  void RestoreCaptionFromPage();
  void FormResize();
  void SetTreeWidth(int width);
  void SetLed(int image, const QString& hint);

  QSplitter* splitter_ = nullptr;
  QMenu* toolbarMenu_ = nullptr;
};

}  // namespace varelkon

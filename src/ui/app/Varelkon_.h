// TForm1: the main window. It is put together from parts, each with its own
// state: the selection, the library pane, history and search, the song view,
// sound, printing,
// import and export, chord diagrams, the drop basket, the editor and
// library editing. The window lays them out, runs the program's life (start-up,
// settings, close) and holds the operations that cross parts: showing a node
// and the availability states. The commands are rows of app/CommandTable.cpp.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <memory>

#include "app/VarelkonSplash.h"
#include "settings/ConfigKeys.h"
#include "settings/KLViniFile.h"

class QLabel;
class QMenu;
class QToolBar;

namespace varelkon {

class BasketPart;
class ChordsPart;
class EditorPart;
class HistoryPart;
class ImportExportPart;
class LibraryEditPart;
class Commands;
class LibraryNode;
class LibraryPart;
class PrintPart;
class SelectionPart;
class SongViewPart;
class SoundPart;
class TransposePart;
class TFormAbout;
class TFormHelp;

class TForm1 final : public QMainWindow {
  Q_OBJECT

 public:
  // `programFolder` holds the songs, config.ini and out.html.
  explicit TForm1(std::filesystem::path programFolder, QWidget* parent = nullptr);
  ~TForm1() override;

  const std::filesystem::path& ProgramFolder() const { return programFolder_; }
  Commands& Actions() { return *commands_; }
  SelectionPart& Selection() { return *selection_; }
  LibraryPart& Library() { return *library_; }
  HistoryPart& History() { return *history_; }
  SongViewPart& SongView() { return *songView_; }
  SoundPart& Sound() { return *sound_; }
  PrintPart& Print() { return *print_; }
  ImportExportPart& ImportExport() { return *importExport_; }
  ChordsPart& Chords() { return *chords_; }
  BasketPart& Basket() { return *basket_; }
  EditorPart& Editor() { return *editor_; }
  LibraryEditPart& LibraryEdit() { return *libraryEdit_; }
  TransposePart& Transpose() { return *transpose_; }
  TFormAbout* FormAbout() const { return formAbout_; }
  // The help window, once help has been asked for.
  TFormHelp* FormHelp() const { return formHelp_; }
  // config.ini: open from the first activation until a successful save.
  const TKLViniFile* SettingsStore() const { return settings_.get(); }
  // Set until the first activation's start-up work is done.
  bool FirstActivation() const { return firstActivation_; }
  // The splash, asked to close at the end of start-up.
  void SetSplash(TFormSplash* splash) { splash_ = splash; }

  // Shows a node: every selection, and every command that must show the
  // current song anew, ends here.
  void TreeView1Change(LibraryNode* node);
  void TreeView1DblClick();
  void MyScanTree();
  // The song count in the second status panel; a text in the first.
  void ShowSongCount();
  void ShowStatus(const QString& text);
  void ActionRefreshExecute() { MyScanTree(); }
  // A new song in the current folder, or the current song, in the editor.
  void ActionAddExecute();
  void ActionEditExecute();

  // Command availability.
  void SetButtonsSong();
  void SetButtonsFolder();
  void SetButtonsNone();

  // The window's own commands.
  void ActionStandardToolBarExecute();
  void ActionToolBarSongExecute();
  void ActionStatusBarExecute();
  void ActionReferenceExecute();
  void ActionAboutExecute();
  void ActionExitExecute();

  // Start-up and close.
  void FormActivate();
  void LoadSettings();
  void SaveSettings();

 signals:
  // The window was closed: the program ends.
  void Closed();

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  QMenu* createPopupMenu() override;

 private:
  void SetUpParts();
  void SetUpMenus();
  void SetUpToolbars();
  void SetUpWindow();
  void SetUpStatusBar();
  void ConnectParts();
  void FormCreate();
  void FormResize();
  void ShowSong(LibraryNode* node);
  void ShowFolder(LibraryNode* node);
  void RestoreSelection(LibraryNode* node);
  void SetCaption(const std::string& songName);
  void SelectSongKey(const LibraryNode& song);

  const std::filesystem::path programFolder_;
  bool firstActivation_ = true;
  bool activating_ = false;
  int exposeWaits_ = 0;  // start-up waits for the window to be on screen
  // The one copy of the settings; each part holds its own slice.
  ConfigModel config_;
  std::unique_ptr<TKLViniFile> settings_;

  // The parts refer to the settings above, so they go first, in the reverse
  // of this order: the song view's area leaves the library's splitter before
  // the splitter goes.
  std::unique_ptr<Commands> commands_;
  std::unique_ptr<SelectionPart> selection_;
  std::unique_ptr<LibraryPart> library_;
  std::unique_ptr<HistoryPart> history_;
  std::unique_ptr<SongViewPart> songView_;
  std::unique_ptr<SoundPart> sound_;
  std::unique_ptr<PrintPart> print_;
  std::unique_ptr<ImportExportPart> importExport_;
  std::unique_ptr<ChordsPart> chords_;
  std::unique_ptr<BasketPart> basket_;
  std::unique_ptr<EditorPart> editor_;
  std::unique_ptr<LibraryEditPart> libraryEdit_;
  std::unique_ptr<TransposePart> transpose_;

  TFormAbout* formAbout_ = nullptr;
  TFormHelp* formHelp_ = nullptr;
  QPointer<TFormSplash> splash_;
  QMenu* popupMenuTree_ = nullptr;
  QToolBar* toolBarPanel_ = nullptr;
  QToolBar* toolBarSong_ = nullptr;
  QLabel* statusPanel1_ = nullptr;
  QLabel* statusPanel2_ = nullptr;
  QLabel* statusPanel3_ = nullptr;
};

}  // namespace varelkon

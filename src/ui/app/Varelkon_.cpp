#include "app/Varelkon_.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include "QtText.h"
#include "app/Commands.h"
#include "app/Dialogs.h"
#include "app/Icons.h"
#include "app/MainWindowTexts.h"
#include "app/VarelkonAbout.h"
#include "app/VarelkonHelp.h"
#include "app/VarelkonSplash.h"
#include "basket/BasketPart.h"
#include "chords/ChordsPart.h"
#include "editor/EditorPart.h"
#include "library/HistoryPart.h"
#include "library/LibraryEditPart.h"
#include "library/LibraryPart.h"
#include "library/LibraryTreeView.h"
#include "library/SelectionPart.h"
#include "output/ImportExportPart.h"
#include "output/PrintPart.h"
#include "song/SongFile.h"
#include "song/SongViewPart.h"
#include "song/TransposePart.h"
#include "sound/SoundPart.h"

namespace varelkon {
namespace {

constexpr int kStatusPanel1Margin = 200;
constexpr int kStatusPanel2Width = 80;

}  // namespace

TForm1::TForm1(std::filesystem::path programFolder, QWidget* parent)
    : QMainWindow(parent), programFolder_(std::move(programFolder)) {
  SetUpParts();
  SetUpMenus();
  SetUpToolbars();
  SetUpWindow();
  SetUpStatusBar();
  ConnectParts();
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::SetUpParts() {
  commands_ = std::make_unique<Commands>(*this, CommandTable(), *this);
  selection_ = std::make_unique<SelectionPart>();
  library_ =
      std::make_unique<LibraryPart>(programFolder_, config_.library, *selection_, *commands_);
  history_ =
      std::make_unique<HistoryPart>(config_.history, *commands_, *library_, *selection_, this);
  songView_ =
      std::make_unique<SongViewPart>(programFolder_ / "out.html", config_.view, *commands_, this);
  sound_ =
      std::make_unique<SoundPart>(config_.sound, *commands_, *selection_, programFolder_, this);
  print_ = std::make_unique<PrintPart>(config_.print, *commands_, *selection_, *songView_, this);
  importExport_ = std::make_unique<ImportExportPart>(programFolder_ / "out.html", *library_,
                                                     *selection_, *songView_, this);
  formAbout_ = new TFormAbout(this);
  chords_ = std::make_unique<ChordsPart>(programFolder_ / "accords.txt", this);
  basket_ = std::make_unique<BasketPart>(config_.basket, config_.net, *commands_, *library_, this);
  editor_ = std::make_unique<EditorPart>(config_.editor, *library_, *this);
  libraryEdit_ = std::make_unique<LibraryEditPart>(*library_, *selection_, *this);
  transpose_ = std::make_unique<TransposePart>(programFolder_ / kTransposeFileName, *commands_, this);
}

void TForm1::SetUpWindow() {
  setWindowTitle(FromCp1251(ProgramCaption()));
  setWindowIcon(ApplicationIcon());
  setMinimumSize(600, 450);
  library_->PlaceSongArea(songView_->Area());
  setCentralWidget(library_->Splitter());
}

void TForm1::SetUpStatusBar() {
  auto panel = [this](const char* name, const std::string& text) {
    auto* label = new QLabel(FromCp1251(text));
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);  // a song's title is shown as its characters
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    statusBar()->addWidget(label);
    return label;
  };
  statusPanel1_ = panel("StatusPanel1", StartStatus());
  statusPanel2_ = panel("StatusPanel2", SongCountStatusBeforeScan());
  statusPanel2_->setMinimumWidth(kStatusPanel2Width);  // and wider when the count needs it
  statusPanel3_ = panel("StatusPanel3", {});
  statusPanel3_->setFixedWidth(50);
  statusPanel3_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  statusPanel3_->setFrameShape(QFrame::NoFrame);
}

void TForm1::ConnectParts() {
  connect(library_.get(), &LibraryPart::NodeSelected, this,
          [this](LibraryNode* node) { TreeView1Change(node); });
  connect(library_.get(), &LibraryPart::DoubleClicked, this, [this] { TreeView1DblClick(); });
  connect(library_.get(), &LibraryPart::ContextMenuRequested, popupMenuTree_,
          [this](const QPoint& at) { popupMenuTree_->popup(at); });
  connect(history_.get(), &HistoryPart::ShowRequested, this,
          [this](LibraryNode* node) { TreeView1Change(node); });
  connect(songView_.get(), &SongViewPart::RerenderRequested, this,
          [this] { TreeView1Change(selection_->Node()); });
  connect(songView_.get(), &SongViewPart::ChordClicked, chords_.get(),
          &ChordsPart::WebBrowser1ChordClicked);
  connect(editor_.get(), &EditorPart::SongAdded, this, [this](LibraryNode* node) {
    ShowSongCount();
    TreeView1Change(node);
  });
  connect(importExport_.get(), &ImportExportPart::SongsImported, this, [this](LibraryNode* last) {
    ShowSongCount();
    TreeView1Change(last);
  });
  connect(basket_.get(), &BasketPart::SongFiled, this, [this] { ShowSongCount(); });
  connect(sound_.get(), &SoundPart::SongHeaderChanged, this,
          [this] { TreeView1Change(selection_->Node()); });
  connect(editor_.get(), &EditorPart::SongRewritten, songView_.get(), &SongViewPart::SetPageCount);
  connect(transpose_.get(), &TransposePart::RerenderRequested, this,
          [this] { TreeView1Change(selection_->Node()); });
  connect(libraryEdit_.get(), &LibraryEditPart::SongMoved, transpose_.get(),
          &TransposePart::SongMoved);
  connect(libraryEdit_.get(), &LibraryEditPart::SongDeleted, transpose_.get(),
          &TransposePart::SongDeleted);
  connect(libraryEdit_.get(), &LibraryEditPart::FolderDeleted, transpose_.get(),
          &TransposePart::FolderDeleted);
  connect(editor_.get(), &EditorPart::SongTextTransposed, transpose_.get(),
          &TransposePart::TextTransposed);
}

void TForm1::FormCreate() {
  move(0, 0);
  FormResize();
  firstActivation_ = true;
  // The library is read once the window is on screen (FormActivate): a large
  // one then never keeps the window from showing.
  SetButtonsNone();
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    FormActivate();
  } else if (event->type() == QEvent::Show && firstActivation_) {
    // Without a window manager a window may never be activated; start-up must
    // still run once the window is on screen.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
  }
  return QMainWindow::event(event);
}

void TForm1::FormActivate() {
  // A message box during start-up runs its own event loop, in which the
  // window may be shown or activated again: the work is entered once.
  if (!firstActivation_ || activating_) return;
  // The window is drawn before the library is read; until the window system
  // has put it on screen (half a second at most), start-up waits for it.
  if (const QWindow* handle = windowHandle(); handle && !handle->isExposed() && exposeWaits_ < 50) {
    ++exposeWaits_;
    QTimer::singleShot(10, this, [this] { FormActivate(); });
    return;
  }
  activating_ = true;
  // The page of the previous run is shown as it was left, not rebuilt.
  if (songView_->ShowPreviousPage()) SetCaption(songView_->ShownName());
  if (splash_) splash_->RequestClose();
  repaint();
  MyScanTree();

  selection_->Clear();
  FileResult opened;
  settings_ = TKLViniFile::CreateFromFile(programFolder_ / "config.ini", opened);
  if (!opened)
    Dialogs::Get().Message(this,
                           FileErrorText(QStringLiteral("Не удалось прочитать настройки"),
                                         PathText(programFolder_ / "config.ini"), opened.error));
  LoadSettings();
  // The keys go to the library: the arrows move through the songs, rather
  // than through whichever toolbar control comes first.
  library_->TreeView1()->setFocus(Qt::OtherFocusReason);
  firstActivation_ = false;
}

void TForm1::LoadSettings() {
  // Colours not in the file keep the default scheme.
  config_ = varelkon::LoadSettings(*settings_, ColorScheme{});
  sound_->ApplySettings();
  songView_->ApplySettings();
  const WindowSettings window = config_.window;
  if (!window.statusBar) (*commands_)["ActionStatusBar"]->trigger();
  print_->ApplySettings();
  history_->ApplySettings();
  library_->ApplySettings();
  editor_->ApplySettings();
  if (!window.standardToolbar) (*commands_)["ActionStandardToolBar"]->trigger();
  if (!window.songToolbar) (*commands_)["ActionToolBarSong"]->trigger();
  basket_->ApplySettings();
  RestoreSelection(library_->StoredNode());
}

void TForm1::RestoreSelection(LibraryNode* node) {
  // The node is selected without being shown: the page, the caption and the
  // page tabs stay those of the previous run.
  if (!node) return;
  library_->SelectNode(node);
  if (node->IsFolder()) {
    selection_->SelectFolder(node);
    SetButtonsFolder();
    return;
  }
  library_->FollowSelection(*node);
  selection_->SelectSong(node, library_->Tree().NodeSongPath(*node));
  SetButtonsSong();
  SelectSongKey(*node);
  std::string header;
  if (ReadSongHeader(selection_->SongPath(), header)) {
    sound_->TestMusic(header);
    statusPanel1_->setText(FromCp1251(SongTitleStatus(header)));
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing is never refused; a failed save has been reported by then.
  SaveSettings();
  QMainWindow::closeEvent(event);
  emit Closed();
}

void TForm1::SaveSettings() {
  if (!settings_) return;
  library_->StoreSelection(selection_->Node());
  varelkon::SaveSettings(*settings_, config_);
  if (const FileResult saved = settings_->Save(); !saved) {
    // The store stays, so a later close can try again.
    Dialogs::Get().Message(this, FileErrorText(QStringLiteral("Не удалось сохранить настройки"),
                                               PathText(settings_->FileName()), saved.error));
    return;
  }
  settings_.reset();
}

// --- showing a node ---

void TForm1::TreeView1Change(LibraryNode* node) {
  if (firstActivation_ || !node) return;
  if (node->IsSong())
    ShowSong(node);
  else
    ShowFolder(node);
}

void TForm1::ShowSong(LibraryNode* node) {
  sound_->StopMusicIfPlaying();
  library_->FollowSelection(*node);
  SetButtonsSong();
  const bool newNode = node != selection_->Node();
  selection_->SelectSong(node, library_->Tree().NodeSongPath(*node));
  const std::string name = NodeDisplayName(*node);
  SetCaption(name);
  SelectSongKey(*node);
  const auto header = songView_->ShowSong(selection_->SongPath(), name, newNode);
  if (header) {
    sound_->TestMusic(*header);
    sound_->SetTempo(*header);
    statusPanel1_->setText(FromCp1251(SongTitleStatus(*header)));
  }
  library_->SelectNode(node);
  // A song whose file could not be read was not shown: it stays out of the
  // history.
  if (header) history_->RecordShownSong(*node);
}

void TForm1::ShowFolder(LibraryNode* node) {
  library_->FollowSelection(*node);
  sound_->ShowFolder();
  sound_->StopMusicIfPlaying();
  selection_->SelectFolder(node);
  SetButtonsFolder();
  transpose_->SelectNone();
  songView_->ShowFolderPage(library_->Tree().NodeFolderPath(*node));
  library_->SelectNode(node);
}

void TForm1::SelectSongKey(const LibraryNode& song) {
  // The song's key and capo, for the controls and for the pages built next.
  transpose_->SelectSong(NodeLibraryPath(song));
  songView_->SetSemitones(transpose_->Current().Semitones());
}

void TForm1::SetCaption(const std::string& songName) {
  setWindowTitle(FromCp1251(SongCaption(songName)));
}

void TForm1::TreeView1DblClick() {
  // The edit command does nothing while it is disabled.
  if (selection_->IsSong()) (*commands_)["ActionEdit"]->trigger();
}

void TForm1::ActionAddExecute() {
  if (selection_->IsFolder()) editor_->OpenNew(selection_->Node());
}

void TForm1::ActionEditExecute() {
  if (!selection_->IsSong()) return;
  // Whatever the editor's outcome, the page shows the song as it now is.
  if (editor_->OpenExisting(selection_->Node(), selection_->SongPath()))
    TreeView1Change(selection_->Node());
}

void TForm1::MyScanTree() {
  selection_->Clear();
  library_->Rescan();
  ShowSongCount();
  SetButtonsNone();
}

void TForm1::ShowSongCount() {
  statusPanel2_->setText(FromCp1251(SongCountStatus(library_->SongCount())));
  FormResize();
}

void TForm1::ShowStatus(const QString& text) { statusPanel1_->setText(text); }

// --- availability: music stops first, exactly as its stop command does ---

void TForm1::SetButtonsSong() {
  sound_->StopMusicIfPlaying();
  commands_->Apply(Availability::Song, libraryEdit_->CutPending());
}

void TForm1::SetButtonsFolder() {
  sound_->StopMusicIfPlaying();
  commands_->Apply(Availability::Folder, libraryEdit_->CutPending());
}

void TForm1::SetButtonsNone() {
  sound_->StopMusicIfPlaying();
  commands_->Apply(Availability::None, libraryEdit_->CutPending());
}

// --- the window's own commands ---

void TForm1::ActionStandardToolBarExecute() {
  config_.window.standardToolbar = (*commands_)["ActionStandardToolBar"]->isChecked();
  toolBarPanel_->setVisible(config_.window.standardToolbar);
}

void TForm1::ActionToolBarSongExecute() {
  config_.window.songToolbar = (*commands_)["ActionToolBarSong"]->isChecked();
  toolBarSong_->setVisible(config_.window.songToolbar);
}

void TForm1::ActionStatusBarExecute() {
  config_.window.statusBar = (*commands_)["ActionStatusBar"]->isChecked();
  statusBar()->setVisible(config_.window.statusBar);
}

void TForm1::ActionReferenceExecute() { OpenHelp(this, formHelp_, programFolder_ / "help.html"); }

void TForm1::ActionAboutExecute() { formAbout_->exec(); }

void TForm1::ActionExitExecute() { close(); }

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TForm1::FormResize() {
  // 200 pixels less than the window, and less again by what the song count
  // needs beyond its 80 pixels.
  const int countExtra = std::max(0, statusPanel2_->sizeHint().width() - kStatusPanel2Width);
  statusPanel1_->setFixedWidth(std::max(0, width() - kStatusPanel1Margin - countExtra));
}

}  // namespace varelkon

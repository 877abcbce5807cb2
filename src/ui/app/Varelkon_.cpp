#include "app/Varelkon_.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "QtText.h"
#include "app/Dialogs.h"
#include "app/Icons.h"
#include "app/VarelkonAbout.h"
#include "app/VarelkonSplash.h"
#include "chords/VarelkonAccords.h"
#include "colours/VarelkonChangeColors.h"
#include "library/LibraryTreeModel.h"
#include "library/LibraryTreeView.h"
#include "song/SongBrowser.h"
#include "song/SongPage.h"
#include "text/FileIO.h"

namespace varelkon {
namespace {

constexpr int kTreeDefaultWidth = 200;
constexpr int kTreeMinWidth = 150;
constexpr int kTreeMaxWidth = 500;
constexpr int kStatusPanel1Margin = 200;

}  // namespace

TForm1::TForm1(std::filesystem::path programFolder, QWidget* parent)
    : QMainWindow(parent), ProgramFolder(std::move(programFolder)), Library(ProgramFolder) {
  SetUpActions();
  SetUpMenus();
  SetUpToolbars();
  SetUpWindow();
  SetUpStatusBar();
  // FormCreate.
  move(0, 0);
  FormResize();
  FirstActivation = true;
  CutPending = false;
  TuningNotifyArmed = true;
  MyScanTree();

  // The other windows, in the program's order of creation.
  FormAbout = new TFormAbout(this);
  FormChangeColors = new TFormChangeColors(
      Colors, [this] { TreeView1Change(CurrentNode); }, this);
  // The chord window reads the chord dictionary when it is made.
  FileResult chords;
  Chords = LoadChordDictionary(ProgramFolder / "accords.txt", chords);
  if (!chords)
    Dialogs::Get().Message(this,
                           FileErrorText(QStringLiteral("Не удалось прочитать базу аккордов"),
                                         PathText(ProgramFolder / "accords.txt"), chords.error));
  FormAccords = new TFormAccords(Chords, this);
}

TForm1::~TForm1() = default;

void TForm1::SetUpWindow() {
  setWindowTitle(QStringLiteral("Варелкон"));
  setWindowIcon(ApplicationIcon());
  setMinimumSize(600, 450);

  TreeModel = new LibraryTreeModel(Library, this);
  TreeModel->SetIcons(NodeIcon(0), NodeIcon(1));
  TreeView1 = new TLibraryTreeView;
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setModel(TreeModel);
  TreeView1->setHeaderHidden(true);
  TreeView1->setIndentation(19);
  TreeView1->setUniformRowHeights(true);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
  TreeView1->setMinimumWidth(kTreeMinWidth);
  TreeView1->setMaximumWidth(kTreeMaxWidth);
  TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(TreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    PopupMenuTree->popup(TreeView1->viewport()->mapToGlobal(at));
  });
  connect(TreeView1, &QAbstractItemView::doubleClicked, this, [this] { TreeView1DblClick(); });
  // The selection, not the current index: a tree that gets the focus makes
  // its first row current without selecting it, and that shows nothing.
  connect(TreeView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected) {
            if (selected.indexes().isEmpty()) return;
            if (LibraryNode* node = LibraryTreeModel::NodeOf(selected.indexes().first()))
              TreeView1Change(node);
          });

  WebBrowser1 = new TSongBrowser;
  WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
  connect(WebBrowser1, &TSongBrowser::ChordClicked, this,
          [this](const QString& name) { WebBrowser1ChordClicked(name); });

  TabSetPages = new QTabBar;
  TabSetPages->setObjectName(QStringLiteral("TabSetPages"));
  TabSetPages->setShape(QTabBar::RoundedSouth);
  TabSetPages->setExpanding(false);
  TabSetPages->setDrawBase(true);
  TabSetPages->setFixedHeight(18);
  TabSetPages->addTab(QStringLiteral(" 1 "));
  TabSetPages->hide();
  connect(TabSetPages, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index >= 0) TabSetPagesChange(index);
  });

  auto* songArea = new QWidget;
  auto* songLayout = new QVBoxLayout(songArea);
  songLayout->setContentsMargins(0, 0, 0, 0);
  songLayout->setSpacing(0);
  songLayout->addWidget(WebBrowser1, 1);
  songLayout->addWidget(TabSetPages);

  splitter_ = new QSplitter(Qt::Horizontal);
  splitter_->addWidget(TreeView1);
  splitter_->addWidget(songArea);
  splitter_->setCollapsible(0, false);
  splitter_->setCollapsible(1, false);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  SetTreeWidth(kTreeDefaultWidth);
  connect(splitter_, &QSplitter::splitterMoved, this, [this] {
    if (!TreeView1->isHidden()) TreeWidth = TreeView1->width();
  });
  setCentralWidget(splitter_);
}

void TForm1::SetUpStatusBar() {
  auto panel = [](const QString& text) {
    auto* label = new QLabel(text);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
  };
  StatusPanel1 = panel(QStringLiteral(
      " Перед началом работы с программой, настоятельно рекомендую прочитать справку!"));
  StatusPanel2 = panel(QStringLiteral(" Песен:"));
  StatusPanel2->setFixedWidth(80);
  StatusPanel3 = panel(QString());
  StatusPanel3->setFixedWidth(50);
  StatusPanel3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  StatusPanel3->setFrameShape(QFrame::NoFrame);
  statusBar()->addWidget(StatusPanel1);
  statusBar()->addWidget(StatusPanel2);
  statusBar()->addWidget(StatusPanel3);
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    FormActivate();
  } else if (event->type() == QEvent::Show && FirstActivation) {
    // Without a window manager a window may never be activated; start-up must
    // still run once the window is on screen.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
  }
  return QMainWindow::event(event);
}

void TForm1::FormActivate() {
  if (!FirstActivation) return;
  // The page of the previous run is shown as it was left, not rebuilt.
  std::error_code ec;
  if (std::filesystem::exists(OutHtmlPath(), ec)) WebBrowser1->ShowFile(OutHtmlPath());
  RestoreCaptionFromPage();
  if (Splash) Splash->RequestClose();

  // The state before the settings are applied.
  CurrentNode = nullptr;
  PrintFontSize = 8;
  MusicPlaying = false;
  CurrentPage = 1;
  PageCount = 1;
  Colors = ColorScheme{};

  FileResult opened;
  Settings = TKLViniFile::CreateFromFile(ProgramFolder / "config.ini", opened);
  if (!opened)
    Dialogs::Get().Message(this,
                           FileErrorText(QStringLiteral("Не удалось прочитать настройки"),
                                         PathText(ProgramFolder / "config.ini"), opened.error));
  LoadSettings();
  FirstActivation = false;
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing is never refused; a failed save has been reported by then.
  SaveSettings();
  QMainWindow::closeEvent(event);
  emit Closed();
}

void TForm1::RestoreCaptionFromPage() {
  std::string head;
  if (!ReadFileHead(OutHtmlPath(), 1 << 20, head)) return;
  // The fourth line is "<title>" + name + "</title>".
  size_t start = 0;
  for (int line = 1; line < 4 && start <= head.size(); ++line) {
    const size_t lf = head.find('\n', start);
    start = lf == std::string::npos ? head.size() + 1 : lf + 1;
  }
  std::string fourth;
  if (start <= head.size()) {
    const size_t lf = head.find('\n', start);
    fourth = head.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    if (!fourth.empty() && fourth.back() == '\r') fourth.pop_back();
  }
  fourth.erase(0, std::min<size_t>(7, fourth.size()));
  if (fourth.size() >= 8) fourth.resize(fourth.size() - 8);
  CurrentSongName = UnescapeTitle(fourth);
  setWindowTitle(QStringLiteral("Варелкон: ") + FromCp1251(CurrentSongName));
}

void TForm1::SetTreeWidth(int width) {
  TreeWidth = std::clamp(width, kTreeMinWidth, kTreeMaxWidth);
  const int total = std::max(splitter_->width(), TreeWidth + 400);
  splitter_->setSizes({TreeWidth, total - TreeWidth});
}

void TForm1::ActionReferenceExecute() {
  // Whether the document or a viewer is there is not checked, as with any
  // document opened through the desktop.
  Dialogs::Get().OpenUrl(QUrl::fromLocalFile(PathText(HelpPath())));
}

void TForm1::ActionAboutExecute() { FormAbout->exec(); }

void TForm1::ActionChangeColorsExecute() {
  FormChangeColors->move(geometry().center() - FormChangeColors->rect().center());
  FormChangeColors->exec();  // its result does not matter
}

void TForm1::ActionExitExecute() { close(); }

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TForm1::FormResize() {
  StatusPanel1->setFixedWidth(std::max(0, width() - kStatusPanel1Margin));
}

}  // namespace varelkon

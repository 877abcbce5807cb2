/*
 * Builds and drives the song view: a browser above a page tab bar that stays hidden until page
 * mode is on, the scroll-speed and font-size menu items, and the colour dialog. ShowSong reads the
 * song file and recounts pages only for a new node. It works out the chord spelling from the whole
 * text, then cuts out the page, hides chords if asked, builds the HTML into outHtml_ and loads it.
 * The option handlers only write into the shared SongViewSettings and emit RerenderRequested; the
 * owner is expected to call ShowSong again. ApplySettings relies on the menu items made in the
 * constructor.
 */
#include "song/SongViewPart.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "QtText.h"
#include "chords/Transpose.h"
#include "app/Commands.h"
#include "app/Dialogs.h"
#include "app/MainWindowTexts.h"
#include "colours/VarelkonChangeColors.h"
#include "song/SongBrowser.h"
#include "song/SongFile.h"
#include "song/SongPage.h"
#include "song/ViewOptions.h"
#include "text/FileIO.h"

namespace varelkon {
namespace {

struct ViewFontItem {
  const char* name;
  const char* caption;
  int size;
  bool separatorAfter;
};
// The menu order follows this table, with the standard size of 13 first and a separator after it.
// Each item keeps its size as action data, which MFontView13Click compares to decide the check
// marks.
constexpr ViewFontItem kViewFonts[] = {
    {"MFontView13", "&Стандартный", 13, true}, {"MFontView11", "&Мелкий", 11, false},
    {"MFontView12", "С&редний", 12, false},    {"MFontView15", "&Большой", 15, false},
    {"MFontView16", "&Огромный", 16, false},
};

}  // namespace

SongViewPart::SongViewPart(std::filesystem::path outHtml, SongViewSettings& settings,
                           Commands& commands, QWidget* window)
    : outHtml_(std::move(outHtml)), settings_(settings), commands_(commands) {
  browser_ = new TSongBrowser;
  browser_->setObjectName(QStringLiteral("WebBrowser1"));
  connect(browser_, &TSongBrowser::ChordClicked, this, &SongViewPart::ChordClicked);

  tabs_ = new QTabBar;
  tabs_->setObjectName(QStringLiteral("TabSetPages"));
  tabs_->setShape(QTabBar::RoundedSouth);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(true);
  tabs_->setFixedHeight(18);
  // The bar starts with a single " 1 " tab and stays hidden until page mode is switched on.
  tabs_->addTab(QStringLiteral(" 1 "));
  tabs_->hide();
  // Every change of the tab (click, arrow keys, mouse wheel) shows its page;
  // the program's own rebuilding of the tabs is silenced in CreateTabs.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    // An index of -1 means no tab is current and names no page.
    if (index >= 0) TabSetPagesChange(index);
  });

  area_ = new QWidget;
  auto* layout = new QVBoxLayout(area_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(browser_, 1);
  layout->addWidget(tabs_);

  // The scroll speeds 1 to 5.
  QMenu* speeds = commands_.Menu("MSpeedScroll");
  // An action group is exclusive by default, so only one speed stays checked. Speed n sits at
  // action index n - 1, which MSpeedScrollClick and ApplySettings rely on when they index the
  // menu's actions.
  auto* speedGroup = new QActionGroup(speeds);
  for (int n = 1; n <= 5; ++n) {
    QAction* item = speeds->addAction(QStringLiteral("&%1").arg(n));
    item->setObjectName(QStringLiteral("MSpeedScroll%1").arg(n));
    item->setCheckable(true);
    speedGroup->addAction(item);
    connect(item, &QAction::triggered, this, [this, n] { MSpeedScrollClick(n); });
  }

  // The view font sizes, the standard one first.
  QMenu* fonts = commands_.Menu("MFontSizeView");
  for (const ViewFontItem& font : kViewFonts) {
    QAction* item = fonts->addAction(QString::fromUtf8(font.caption));
    item->setObjectName(QLatin1String(font.name));
    item->setCheckable(true);
    // The font items are not in an action group. MFontView13Click keeps a single one checked by
    // hand.
    item->setChecked(font.size == 13);
    item->setData(font.size);
    connect(item, &QAction::triggered, this, [this, size = font.size] { MFontView13Click(size); });
    if (font.separatorAfter) fonts->addSeparator();
  }

  // The dialog edits settings_.colors in place. Its callback only asks for a rerender.
  colorsDialog_ = std::make_unique<TFormChangeColors>(
      settings_.colors, [this] { emit RerenderRequested(); }, window);
}

// The layout made area_ the parent of the browser and the tabs, so deleting area_ deletes them
// too. The colour dialog goes with its unique_ptr afterwards.
SongViewPart::~SongViewPart() {
  // The browser and the tabs sit in the window's layout; they go with this part.
  delete area_;
}

std::optional<std::string> SongViewPart::ShowSong(const std::filesystem::path& songFile,
                                                  const std::string& name, bool newNode) {
  // The name is stored even if the file then fails to read.
  shownName_ = name;
  std::string bytes;
  if (auto read = ReadFileBytes(songFile, bytes); !read) {
    Dialogs::Get().Message(browser_->window(),
                           FileErrorText(QStringLiteral("Не удалось прочитать песню"),
                                         PathText(songFile), read.error));
    // A read failure changes neither the page count nor the view.
    return std::nullopt;
  }
  SongText song = ReadSongForView(bytes);
  bytes = std::string();

  if (newNode) {
    settings_.pagesCount = CountPages(song.body);
    CreateTabs();
  }
  // Every page of the song spells the moved chords by the key of the whole.
  const ChordShift shift = SongChordShift(song.body, semitones_);
  if (settings_.pages) song.body = SelectPage(song.body, currentPage_);
  if (settings_.hideAccords) song.body = RemoveAccords(song.body);

  std::string page = BuildSongPage(shownName_, song.body, settings_.colors, settings_.viewFontSize,
                                   settings_.scrollSpeed, shift);
  page += "\r\n";
  if (auto written = WriteFileReplacing(outHtml_, page); !written) {
    Dialogs::Get().Message(browser_->window(),
                           FileErrorText(QStringLiteral("Не удалось записать страницу"),
                                         PathText(outHtml_), written.error));
    // The header is still returned because the file was read. PageShown is not emitted and the
    // view stays as it was.
    return std::move(song.header);
  }
  browser_->ShowFile(outHtml_);
  emit PageShown();
  return std::move(song.header);
}

void SongViewPart::ShowFolderPage(const std::filesystem::path& folder) {
  // A failed copy leaves the view as it was.
  if (CopyFileReplacing(folder / "index.html", outHtml_)) {
    browser_->ShowFile(outHtml_);
    emit PageShown();
  }
}

bool SongViewPart::ShowPreviousPage() {
  std::error_code ec;
  // The page is loaded only if it exists. Up to 1 << 20 bytes (1 MiB) of its head are then read to
  // find the song's name; if that read fails, false is returned and shownName_ is unchanged.
  if (std::filesystem::exists(outHtml_, ec)) browser_->ShowFile(outHtml_);
  std::string head;
  if (!ReadFileHead(outHtml_, 1 << 20, head)) return false;
  shownName_ = SongNameFromPage(head);
  return true;
}

void SongViewPart::ActionPagesExecute() {
  // This reads the action's checked state after the toggle has already changed it.
  settings_.pages = commands_["ActionPages"]->isChecked();
  tabs_->setVisible(settings_.pages);
  emit RerenderRequested();
}

void SongViewPart::ActionHideAccordsExecute() {
  settings_.hideAccords = commands_["ActionHideAccords"]->isChecked();
  emit RerenderRequested();
}

void SongViewPart::ActionChangeColorsExecute() {
  QWidget* window = browser_->window();
  // The dialog is centred on the window. For example, a window centred at (800, 450) and a 300×200
  // dialog whose rect centre is (150, 100) give a position of (650, 350).
  colorsDialog_->move(window->geometry().center() - colorsDialog_->rect().center());
  colorsDialog_->exec();  // its result does not matter
}

void SongViewPart::TabSetPagesChange(int index) {
  // Tab indices start at 0, pages at 1.
  currentPage_ = index + 1;
  emit RerenderRequested();
}

void SongViewPart::CreateTabs() {
  // The program's own choice of the first tab is not a page change.
  const QSignalBlocker quiet(tabs_);
  while (tabs_->count() > 0) tabs_->removeTab(0);
  // A page count of zero or less leaves no tabs, and setCurrentIndex(0) then does nothing;
  // currentPage_ is still reset to 1.
  for (int page = 1; page <= settings_.pagesCount; ++page)
    tabs_->addTab(QStringLiteral(" %1 ").arg(page));
  tabs_->setCurrentIndex(0);
  currentPage_ = 1;
}

void SongViewPart::SetPageCount(int count) {
  settings_.pagesCount = count;
  CreateTabs();
}

void SongViewPart::MFontView13Click(int size) {
  settings_.viewFontSize = size;
  for (QAction* item : commands_.Menu("MFontSizeView")->actions())
    if (!item->isSeparator()) item->setChecked(item->data().toInt() == size);
  emit RerenderRequested();
}

void SongViewPart::MSpeedScrollClick(int speed) {
  settings_.scrollSpeed = speed;
  // The speed must be from 1 to 5; any other value indexes past the menu's speed items.
  commands_.Menu("MSpeedScroll")->actions()[speed - 1]->setChecked(true);
  emit RerenderRequested();
}

void SongViewPart::ApplySettings() {
  // The stored options are read from a copy taken before the calls below write into settings_.
  const SongViewSettings stored = settings_;
  commands_.Menu("MSpeedScroll")->actions()[stored.scrollSpeed - 1]->setChecked(true);
  MFontView13Click(stored.viewFontSize);  // as if chosen; shows nothing while start-up runs
  // The tabs are rebuilt from the stored page count, with page 1 current.
  CreateTabs();
  if (stored.pages) {
    commands_["ActionPages"]->setChecked(true);
    tabs_->show();
  }
  if (stored.hideAccords) commands_["ActionHideAccords"]->setChecked(true);
}

}  // namespace varelkon

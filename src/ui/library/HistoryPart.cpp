/*
 * Keeps the history menu, the back and forward steps and the song search working against the
 * library tree. Settings fill the history list once, each shown song is recorded, and each change
 * to the list goes through MyUpdateHistory, which rewrites the menu entries and the stored
 * favourites together. Back, forward and each search hit pass through Step, which makes the node
 * current before ShowRequested is emitted, while a history entry is emitted directly. The search
 * keeps its position between presses of "Найти далее" and is reset each time the dialog is opened.
 */
#include "library/HistoryPart.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "QtText.h"
#include "app/Commands.h"
#include "app/Dialogs.h"
#include "app/Icons.h"
#include "library/FindDialog.h"
#include "library/LibraryPart.h"
#include "library/LibraryTree.h"
#include "library/SelectionPart.h"
#include "library/TreeNavigation.h"
#include "text/Cp1251.h"

namespace varelkon {
namespace {

constexpr int kHistoryIcon = 30;

}  // namespace

HistoryPart::HistoryPart(HistorySettings& settings, Commands& commands, const LibraryPart& library,
                         SelectionPart& selection, QWidget* window)
    : settings_(settings),
      library_(library),
      selection_(selection),
      window_(window),
      findDialog_(std::make_unique<TFindDialog>(window)) {
  // One hidden action per history slot is made up front; each captures its 1-based slot number,
  // and MyUpdateHistory later gives it a caption or keeps it hidden.
  QMenu* menu = commands.Menu("MHistory");
  for (int n = 1; n <= HistoryList::kSlots; ++n) {
    QAction* entry = menu->addAction(CommandIcon(kHistoryIcon), QString());
    entry->setObjectName(QStringLiteral("MHistory%1").arg(n));
    entry->setVisible(false);
    connect(entry, &QAction::triggered, this, [this, n] { MHistory1Click(n); });
    entries_[n - 1] = entry;
  }
  connect(findDialog_.get(), &TFindDialog::Find, this, &HistoryPart::FindDialogSongFind);
  // The search is told of every node about to go, a null node meaning a rescan, together with the
  // tree it belongs to.
  connect(&library_, &LibraryPart::NodeRemoving, this,
          [this](const LibraryNode* node) { search_.NodeRemoving(library_.Tree(), node); });
}

HistoryPart::~HistoryPart() = default;

void HistoryPart::ApplySettings() {
  for (int n = 1; n <= HistoryList::kSlots; ++n)
    history_.SetSlot(n, settings_.favorites[static_cast<size_t>(n - 1)]);
  // Running the update after loading compacts the stored slots and writes the compacted list back
  // to the settings.
  MyUpdateHistory();
}

void HistoryPart::MyUpdateHistory() {
  history_.Compact();
  const auto captions = history_.MenuCaptions();
  for (int n = 1; n <= HistoryList::kSlots; ++n) {
    const std::string& caption = captions[static_cast<size_t>(n - 1)];
    QAction* entry = entries_[n - 1];
    // The caption is the song's name, not a mnemonic: "&" is shown as it is.
    QString text = FromCp1251(caption);
    // A title such as "Rock & Roll" becomes "Rock && Roll", which the menu shows as "Rock & Roll".
    entry->setText(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
    // An empty caption marks an unused slot, so its entry stays hidden.
    entry->setVisible(!caption.empty());
  }
  // Written back after compaction, so the settings hold the list in the order the menu shows.
  for (int n = 1; n <= HistoryList::kSlots; ++n)
    settings_.favorites[static_cast<size_t>(n - 1)] = history_.Slot(n);
}

void HistoryPart::RecordShownSong(const LibraryNode& song) {
  // The menu is rebuilt only when the list reports a change.
  if (history_.RecordShownSong(NodeLibraryPath(song))) MyUpdateHistory();
}

void HistoryPart::MHistory1Click(int n) {
  if (LibraryNode* node = ResolveHistoryEntry(history_, library_.Tree(), n)) {
    emit ShowRequested(node);
    return;
  }
  // The slot's path no longer resolves to a node; after the message the menu is rebuilt from the
  // list.
  Dialogs::Get().Message(window_, QStringLiteral("Такая песня уже не существует!"));
  MyUpdateHistory();
}

void HistoryPart::Step(LibraryNode* node) {
  // Null means there is no previous or next node in tree order, so nothing happens.
  if (!node) return;
  selection_.SetCurrentNode(node);
  emit ShowRequested(node);
}

void HistoryPart::ActionBackExecute() {
  if (const LibraryNode* current = selection_.Node())
    Step(PreviousInTreeOrder(library_.Tree(), *current));
}

void HistoryPart::ActionForwardExecute() {
  if (const LibraryNode* current = selection_.Node())
    Step(NextInTreeOrder(library_.Tree(), *current));
}

void HistoryPart::ActionFindSongExecute() {
  // Resetting here makes the first "Найти далее" after opening start a new search instead of
  // continuing the last one.
  search_.Reset();
  findDialog_->Open();
}

void HistoryPart::FindDialogSongFind() {
  const std::string text = findDialog_->EditFind->text().toStdString();
  // An empty text is ignored without any message.
  if (text.empty()) return;
  const SearchDirection direction =
      findDialog_->Down() ? SearchDirection::Down : SearchDirection::Up;
  SearchStep step;
  // A text Windows-1251 cannot hold is in no node's name.
  if (const std::optional<std::string> wanted = Utf8ToCp1251(text))
    step = search_.FindNext(library_.Tree(), *wanted, direction, findDialog_->MatchCase());
  else
    step.failure = search_.HasHit() ? SearchFailure::NoMoreSongs : SearchFailure::NoSong;
  if (step.node) {
    Step(step.node);
    return;
  }
  // The message is parented to the find dialog; NoSong means nothing was found in this search,
  // otherwise no further song was found.
  Dialogs::Get().Message(findDialog_.get(),
                         step.failure == SearchFailure::NoSong
                             ? QStringLiteral("Ни одной песни не найдено!")
                             : QStringLiteral("Больше ни одной песни не найдено!"));
}

}  // namespace varelkon

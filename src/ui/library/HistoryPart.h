// Moving around the library without clicking through it: the "&История"
// menu of the 16 songs shown last, "Назад" and "Вперёд" through the tree in
// tree order, and the song search of "По&иск песни" with its find dialog.
#pragma once

#include <QObject>

#include <memory>

#include "library/History.h"
#include "library/SongSearch.h"
#include "settings/ConfigKeys.h"

class QAction;
class QWidget;

namespace varelkon {

class Commands;
class LibraryNode;
class LibraryPart;
class SelectionPart;
class TFindDialog;

class HistoryPart final : public QObject {
  Q_OBJECT

 public:
  HistoryPart(HistorySettings& settings, Commands& commands, const LibraryPart& library,
              SelectionPart& selection, QWidget* window);
  ~HistoryPart() override;

  const HistoryList& History() const { return history_; }
  const SongSearch& Search() const { return search_; }
  TFindDialog* FindDialogSong() const { return findDialog_.get(); }

  // The last step of showing a song: its library path goes to the top.
  void RecordShownSong(const LibraryNode& song);
  // Every history entry (1 to 16).
  void MHistory1Click(int n);
  void ActionBackExecute();
  void ActionForwardExecute();
  // Opens the find dialog for a new search.
  void ActionFindSongExecute();
  // Every "Найти далее" of the find dialog.
  void FindDialogSongFind();

  // The stored list, loaded once at start-up.
  void ApplySettings();

 signals:
  // A node to be shown. "Назад", "Вперёд" and the search make it the current
  // node first, so the page count and the tabs stay those of the song shown
  // before; a history entry is shown as a new node.
  void ShowRequested(LibraryNode* node);

 private:
  // Compacts the list, rebuilds the menu and keeps the list in the settings.
  void MyUpdateHistory();
  // Makes `node` current before it is shown, as the steps and the search do.
  void Step(LibraryNode* node);

  HistorySettings& settings_;
  const LibraryPart& library_;
  SelectionPart& selection_;
  QWidget* window_;
  HistoryList history_;
  SongSearch search_;
  QAction* entries_[HistoryList::kSlots] = {};
  std::unique_ptr<TFindDialog> findDialog_;
};

}  // namespace varelkon

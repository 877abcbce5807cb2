/*
 * Carries out the library's editing commands first on the disk and then in the tree. Each command
 * reads its target from SelectionPart, makes the disk change through the core edit functions, and
 * then updates the tree through LibraryPart according to the outcome, reporting failures in
 * message boxes except for drops. On success the new node is added before the old one is removed,
 * and SongMoved, SongDeleted or FolderDeleted is emitted with library paths read while the nodes
 * still exist. The cut song is a raw node pointer that the NodeRemoving handler clears before its
 * node goes.
 */
#include "library/LibraryEditPart.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QUrl>

#include "QtText.h"
#include "app/Commands.h"
#include "app/Dialogs.h"
#include "app/Varelkon_.h"
#include "library/LibraryEdit.h"
#include "library/LibraryPart.h"
#include "library/LibraryTree.h"
#include "library/LibraryTreeModel.h"
#include "library/LibraryTreeView.h"
#include "library/SelectionPart.h"
#include "library/VarelkonRename.h"
#include "text/Cp1251.h"

namespace varelkon {
namespace {

// True when `node` is `ancestor` itself or lies anywhere below it; a null `node` gives false.
bool Below(const LibraryNode* node, const LibraryNode* ancestor) {
  for (; node; node = node->Parent())
    if (node == ancestor) return true;
  return false;
}

// A name typed by the user in the code page of the library, or nothing when
// it has a character that cannot be a library name.
std::optional<std::string> LibraryName(const QString& typed) {
  const auto name = Utf8ToCp1251(typed.toStdString());
  // Rejects text Windows-1251 cannot hold, an empty name, and a name IsValidName refuses.
  if (!name || name->empty() || !IsValidName(*name)) return std::nullopt;
  return name;
}

}  // namespace

LibraryEditPart::LibraryEditPart(LibraryPart& library, SelectionPart& selection, TForm1& window)
    : library_(library), selection_(selection), window_(window) {
  rename_ = std::make_unique<TFormRename>(&window);
  // The forms call these with the typed text; the bool is returned to the form's Accept.
  rename_->Accept = [this](const QString& name) { return RenameAccepted(name); };
  addFolder_ = std::make_unique<TFormAddFolder>(&window);
  addFolder_->Accept = [this](const QString& name) { return AddFolderAccepted(name); };
  connect(&library_, &LibraryPart::NodeRemoving, this, [this](const LibraryNode* node) {
    // A rescan (null) or the removal of the cut song or of any folder above it drops the cut, so
    // cutNode_ never points at a removed node.
    if (cutNode_ && (!node || Below(cutNode_, node))) cutNode_ = nullptr;
  });
  connect(&library_, &LibraryPart::SongDropped, this,
          [this](LibraryNode* target) { TreeView1DragDrop(target); });
}

LibraryEditPart::~LibraryEditPart() = default;

void LibraryEditPart::ActionCutExecute() {
  // Only a song can be cut; selecting a folder leaves any earlier cut as it is.
  if (selection_.IsSong()) cutNode_ = selection_.Node();
}

void LibraryEditPart::ActionPasteExecute() {
  LibraryNode* folder = selection_.Node();
  // Pasting needs a folder as the current node.
  if (!folder || !folder->IsFolder()) return;
  if (!cutNode_) {  // its song went since the cut
    window_.Actions()["ActionPaste"]->setEnabled(false);
    return;
  }
  const LibraryTree& tree = library_.Tree();
  const std::filesystem::path source = tree.NodeSongPath(*cutNode_);
  const std::filesystem::path target =
      tree.NodeFolderPath(*folder) / (Cp1251ToUtf8(cutNode_->Text()) + ".txt");
  // For example, a song cut from folder A and pasted into A gives the same source and target path.
  if (source == target) return;  // its own folder: the cut stays
  const EditResult moved = MoveSongAsText(source, target);
  // Exists and Failed both keep the cut, so the paste can be tried again in another folder.
  if (moved.outcome == EditOutcome::Exists) {
    Dialogs::Get().Message(&window_,
                           QStringLiteral("В папке «%1» уже есть песня «%2»!")
                               .arg(FromCp1251(folder->Text()), FromCp1251(cutNode_->Text())));
    return;
  }
  if (moved.outcome == EditOutcome::Failed) {
    Dialogs::Get().Message(&window_, FileErrorText(QStringLiteral("Не удалось перенести песню"),
                                                   PathText(source), moved.error));
    return;
  }
  // The new node is added before the old one goes, and both library paths are read while both
  // nodes exist.
  LibraryNode* added = library_.AddSong(folder, std::string(cutNode_->Text()));
  emit SongMoved(NodeLibraryPath(*cutNode_), NodeLibraryPath(*added));
  // Removing the node emits NodeRemoving, and the constructor's handler clears cutNode_ because
  // the node is below itself.
  Remove(cutNode_);  // the count stays: one added, one gone
  window_.TreeView1Change(added);
  window_.Actions()["ActionPaste"]->setEnabled(false);
}

void LibraryEditPart::TreeView1DragDrop(LibraryNode* target) {
  // The dragged song is the current selection; drops on a song, on empty space (null target) or
  // with a folder selected are ignored.
  LibraryNode* song = selection_.Node();
  if (!target || !target->IsFolder() || !song || !song->IsSong()) return;
  const LibraryTree& tree = library_.Tree();
  const std::filesystem::path source = tree.NodeSongPath(*song);
  const std::filesystem::path destination =
      tree.NodeFolderPath(*target) / (Cp1251ToUtf8(song->Text()) + ".txt");
  if (source == destination) return;
  // A title already there, or a copy that fails, changes nothing.
  if (MoveSongFile(source, destination).outcome != EditOutcome::Done) return;
  LibraryNode* added = library_.AddSong(target, std::string(song->Text()));
  emit SongMoved(NodeLibraryPath(*song), NodeLibraryPath(*added));
  Remove(song);
  window_.TreeView1Change(added);
}

void LibraryEditPart::ActionRenameExecute() {
  if (!selection_.IsSong()) return;
  rename_->EditSong->setText(FromCp1251(selection_.Node()->Text()));
  // Centres the dialog over the main window before showing it modally.
  rename_->move(window_.geometry().center() - rename_->rect().center());
  rename_->exec();
}

bool LibraryEditPart::RenameAccepted(const QString& typed) {
  const auto name = LibraryName(typed);
  // Returns false for an invalid or already used name; a failed rename is reported and returns
  // true.
  if (!name) {
    Dialogs::Get().Message(rename_.get(), QStringLiteral("Нужно задать название песни, или Вы "
                                                         "использовали запрещённые символы!"));
    return false;
  }
  LibraryNode* song = selection_.Node();
  const std::filesystem::path from = selection_.SongPath();
  const std::filesystem::path to = from.parent_path() / (Cp1251ToUtf8(*name) + ".txt");
  const EditResult renamed = RenameSong(from, to);
  if (renamed.outcome == EditOutcome::Exists) {
    Dialogs::Get().Message(rename_.get(),
                           QStringLiteral("Песня «%1» в этой папке уже есть!").arg(typed));
    return false;
  }
  if (renamed.outcome == EditOutcome::Failed) {
    Dialogs::Get().Message(rename_.get(),
                           FileErrorText(QStringLiteral("Не удалось переименовать песню"),
                                         PathText(from), renamed.error));
    return true;
  }
  // The page, the caption and the history keep the old title until the song
  // is shown again.
  selection_.SelectSong(song, to);
  // SelectSong has already received the new file path; the old library path must be read before
  // RenameNode changes the node's text.
  const std::string before = NodeLibraryPath(*song);
  library_.RenameNode(song, *name);
  emit SongMoved(before, NodeLibraryPath(*song));
  return true;
}

void LibraryEditPart::ActionDeleteExecute() {
  LibraryNode* node = selection_.Node();
  if (!node) return;
  const QString question =
      QStringLiteral("Вы действительно хотите удалить %1 \"%2\"?")
          .arg(node->IsSong() ? QStringLiteral("песню") : QStringLiteral("папку"),
               FromCp1251(node->Text()));
  // Nothing changes unless the user confirms.
  if (!Dialogs::Get().Confirm(&window_, question)) return;

  const LibraryTree& tree = library_.Tree();
  if (node->IsSong()) {
    // A failed song deletion leaves the tree untouched and skips the neighbour step below.
    if (DeleteSong(tree.NodeSongPath(*node)).outcome != EditOutcome::Done) {
      Dialogs::Get().Message(&window_, QStringLiteral("Ошибка при удалении песни!"));
      return;
    }
    // Emitted before Remove, while the node can still give its path.
    emit SongDeleted(NodeLibraryPath(*node));
    Remove(node);
  } else {
    // Only direct children are checked; a folder holding another folder is refused before anything
    // is deleted.
    for (const auto& child : node->Children())
      if (child->IsFolder()) {
        Dialogs::Get().Message(&window_,
                               QStringLiteral("Нельзя удалять папку со вложенными папками"));
        return;
      }
    // Each deleted file's name is shown in the status bar as it goes.
    const FolderDeletion deleted = DeleteSongFolder(
        tree.NodeFolderPath(*node),
        [this](const std::string& file) { window_.ShowStatus(QString::fromStdString(file)); });
    // Emitted in both cases below, whether or not the folder itself could be removed.
    emit FolderDeleted(NodeLibraryPath(*node));
    if (deleted.folderRemoved) {
      Remove(node);
    } else {
      // The songs are gone from the disk; the folder stays with whatever else
      // it holds.
      while (!node->Children().empty()) Remove(node->Children().back());
      Dialogs::Get().Message(&window_, QStringLiteral("Ошибка при удалении папки!"));
    }
  }
  // Reached after a song deletion or any folder deletion, not after a refusal or a cancelled
  // confirmation.
  ShowNeighbourOrRescan();
}

void LibraryEditPart::Remove(LibraryNode* node) {
  // The selection is cleared first when it is the node or below it, so it never holds a removed
  // node.
  if (Below(selection_.Node(), node)) selection_.Clear();
  library_.RemoveNode(node);
}

void LibraryEditPart::ShowNeighbourOrRescan() {
  window_.ShowSongCount();
  // When the last top-level node is gone the library is scanned anew; otherwise, only when Remove
  // cleared the selection, the row the view moved to becomes the new selection.
  if (library_.Tree().TopLevelCount() == 0) {
    window_.MyScanTree();
    return;
  }
  // The tree moved its current row to a neighbour: that is a selection.
  if (!selection_.Node())
    if (LibraryNode* next = LibraryTreeModel::NodeOf(library_.TreeView1()->currentIndex()))
      window_.TreeView1Change(next);
}

void LibraryEditPart::ActionAddFolderExecute() {
  // A folder goes into the current folder, or at the top when a song or
  // nothing is current.
  const bool forcedRoot = selection_.SongSelected() == 1;
  // When forced, the checkbox is checked and locked; otherwise it starts unchecked and the user
  // chooses.
  addFolder_->CheckBoxRoot->setChecked(forcedRoot);
  addFolder_->CheckBoxRoot->setEnabled(!forcedRoot);
  // Each opening starts with an empty name.
  addFolder_->EditFolder->clear();
  addFolder_->move(window_.geometry().center() - addFolder_->rect().center());
  addFolder_->exec();
}

bool LibraryEditPart::AddFolderAccepted(const QString& typed) {
  const auto name = LibraryName(typed);
  if (!name) {
    Dialogs::Get().Message(addFolder_.get(), QStringLiteral("Нужно задать название папки, или Вы "
                                                            "использовали запрещённые символы!"));
    return false;
  }
  // A checked box, or no current node, gives a null parent and a folder directly under the songs
  // root.
  LibraryNode* parent = addFolder_->CheckBoxRoot->isChecked() ? nullptr : selection_.Node();
  const std::filesystem::path path =
      (parent ? library_.Tree().NodeFolderPath(*parent) : library_.Tree().SongsRoot()) /
      Cp1251ToUtf8(*name);
  // Only Failed stops here; any other outcome goes on to the tree check below.
  const EditResult created = CreateSongFolder(path);
  if (created.outcome == EditOutcome::Failed) {
    Dialogs::Get().Message(addFolder_.get(),
                           QStringLiteral("Невозможно создать папку %1!").arg(PathText(path)));
    return false;
  }
  // A folder already in the tree is selected instead of being added twice; the dialog reports it
  // and still accepts.
  if (LibraryNode* existing = library_.Tree().FindChild(parent, *name)) {
    Dialogs::Get().Message(addFolder_.get(), QStringLiteral("Папка «%1» уже есть.").arg(typed));
    window_.TreeView1Change(existing);
    return true;
  }
  // Otherwise the new node takes its sorted place among its siblings and is selected.
  window_.TreeView1Change(library_.AddFolder(parent, *name));
  return true;
}

void LibraryEditPart::ActionOpenFolderExecute() {
  if (!selection_.IsFolder()) return;
  // The folder path is opened as a local file URL.
  Dialogs::Get().OpenUrl(
      QUrl::fromLocalFile(PathText(library_.Tree().NodeFolderPath(*selection_.Node()))));
}

}  // namespace varelkon

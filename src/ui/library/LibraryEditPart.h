// Library editing: cut and paste, drag and drop, rename, delete, new folders
// and opening a folder in the file manager. The disk changes first (core
// operations that say what happened), then the tree, node by node.
#pragma once

#include <QObject>

#include <memory>
#include <string>

namespace varelkon {

class LibraryNode;
class LibraryPart;
class SelectionPart;
class TForm1;
class TFormAddFolder;
class TFormRename;

class LibraryEditPart final : public QObject {
  Q_OBJECT

 public:
  LibraryEditPart(LibraryPart& library, SelectionPart& selection, TForm1& window);
  ~LibraryEditPart() override;

  TFormRename* FormRename() const { return rename_.get(); }
  TFormAddFolder* FormAddFolder() const { return addFolder_.get(); }
  // A song cut and waiting to be pasted.
  bool CutPending() const { return cutNode_ != nullptr; }
  const LibraryNode* CutNode() const { return cutNode_; }

  void ActionCutExecute();
  void ActionPasteExecute();
  void ActionRenameExecute();
  void ActionDeleteExecute();
  void ActionAddFolderExecute();
  void ActionOpenFolderExecute();
  // A song dragged in the tree was dropped on `target`.
  void TreeView1DragDrop(LibraryNode* target);

 signals:
  // A song was renamed or moved to another folder (library paths).
  void SongMoved(const std::string& from, const std::string& to);
  // A song's file was deleted.
  void SongDeleted(const std::string& libraryPath);
  // The song files of a folder were deleted (the folder may stay, with
  // other files in it).
  void FolderDeleted(const std::string& libraryPath);

 private:
  bool RenameAccepted(const QString& name);
  bool AddFolderAccepted(const QString& name);
  // Takes a node out of the tree; the selection and the cut let go of it.
  void Remove(LibraryNode* node);
  void ShowNeighbourOrRescan();

  LibraryPart& library_;
  SelectionPart& selection_;
  TForm1& window_;
  LibraryNode* cutNode_ = nullptr;  // dropped when its node goes
  std::unique_ptr<TFormRename> rename_;
  std::unique_ptr<TFormAddFolder> addFolder_;
};

}  // namespace varelkon

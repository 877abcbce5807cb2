// The song editor: TFormEdit with its commands, the two ways of opening it
// (a new song in a folder, or an existing song), the closing procedure that
// writes the song, the autoformat and the markup commands.
#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "settings/ConfigKeys.h"

namespace varelkon {

class Commands;
class LibraryNode;
class LibraryPart;
class TForm1;
class TFormEdit;
class TFormHelp;

class EditorPart final : public QObject {
  Q_OBJECT

 public:
  EditorPart(EditorSettings& settings, LibraryPart& library, TForm1& window);
  ~EditorPart() override;

  TFormEdit* FormEdit() const { return form_.get(); }
  Commands& Actions() { return *commands_; }
  bool EditToolbarHidePending() const { return toolbarHidePending_; }

  // A new song in `folder`; the editor adds and shows it when it closes.
  void OpenNew(LibraryNode* folder);
  // The song of `node`, read from `file`; false when the file cannot be read
  // (reported), so that the editor never opens on a text it did not load.
  bool OpenExisting(LibraryNode* node, const std::filesystem::path& file);

  // The editor's commands.
  // The text area's text from a file, or into one.
  void ActionImportExecute();
  void ActionExportExecute();
  void ActionExitExecute();
  void ActionExitDontSaveExecute();
  void ActionUndoExecute();
  void ActionCopyExecute();
  void ActionCutExecute();
  void ActionPasteExecute();
  void ActionDeleteExecute();
  void ActionSelectAllExecute();
  void ActionPanelEditExecute();
  void ActionReferenceExecute();
  void ActionAutoFormatExecute();
  void ActionUndoAutoFormatExecute();
  void ActionAutoFormatLineExecute();
  void ActionAccords1Execute();
  void ActionAccords2Execute();
  void ActionCommentExecute();
  void ActionDeleteAccordsExecute();
  void ActionEraseCommentsExecute();
  // Writes the song's key shift into its chords (one step to undo); once
  // the song is saved, its shift is that much lower and the page the same.
  void ActionTransposeTextExecute();
  // The caret line's label column becomes `label` (a menu caption: its
  // first "&" is dropped).
  void MyInsert(const QString& label);

  // The stored toolbar setting, applied once at start-up.
  void ApplySettings();

 signals:
  // A new song was written and its node added to the tree.
  void SongAdded(LibraryNode* node);
  // An existing song was written; its pages are counted over the whole text.
  void SongRewritten(int pageCount);
  // An existing song was written with its chords `semitones` higher.
  void SongTextTransposed(const std::string& libraryPath, int semitones);
  void AboutRequested();

 private:
  void SetUpMenus();
  void FormActivate();
  bool FormCloseQuery();
  // The text as the file holds it: lines joined by CR LF, Windows-1251.
  // False (and the window stays) when the user goes back to the text.
  bool FileText(std::string& bytes);
  bool WriteSong(const std::filesystem::path& file, const std::string& bytes);
  void UpdateLineCommands();
  void SetKeyShift(int shift);
  void ReplaceCaretLine(const std::function<std::string(std::string_view)>& change);
  void InsertLinesAbove(const QStringList& lines, bool caretMoves);

  EditorSettings& settings_;
  LibraryPart& library_;
  TForm1& window_;
  bool toolbarHidePending_ = false;
  bool saveOnClose_ = true;
  QString autoFormatBackup_;
  LibraryNode* node_ = nullptr;  // the folder of a new song, or the song edited
  int keyShift_ = 0;      // the song's shift, not yet written into the text
  int transposedBy_ = 0;  // written into the text since it was opened
  int transposeUndoSteps_ = 0;  // the undo steps right after it was written
  std::filesystem::path songFile_;
  std::unique_ptr<TFormEdit> form_;
  std::unique_ptr<Commands> commands_;
  TFormHelp* help_ = nullptr;  // a child of the editor, which is modal
};

}  // namespace varelkon

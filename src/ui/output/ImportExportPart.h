// Import and export: outside text files brought into the current folder as
// songs, and the current song saved as its text or as its coloured page.
#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <string>

class QWidget;

namespace varelkon {

class LibraryNode;
class LibraryPart;
class SelectionPart;
class SongViewPart;

// The file dialogs' filters, shared with the editor's import and export.
QString ImportFilter();
QString SongTextFilter();

// What an imported file becomes: the bytes of a song file, or nothing when
// the user chose not to lose the characters Windows-1251 cannot hold.
// `file` names the file in the question.
bool SongBytesForImport(QWidget* parent, const QString& file, const std::string& bytes,
                        std::string& song);

class ImportExportPart final : public QObject {
  Q_OBJECT

 public:
  ImportExportPart(std::filesystem::path outHtml, LibraryPart& library,
                   const SelectionPart& selection, const SongViewPart& songView, QWidget* window);

  // Files chosen by the user become songs of the current folder.
  void ActionImportExecute();
  // The current song, as its file or as its page, under a name the user
  // chooses.
  void ActionExportExecute();

 signals:
  // Songs were imported; `last` is the last of them, to be shown.
  void SongsImported(LibraryNode* last);

 private:
  // One file into `folder`; its node, or none when it was not imported.
  LibraryNode* Import(LibraryNode* folder, const QString& file);

  const std::filesystem::path outHtml_;
  LibraryPart& library_;
  const SelectionPart& selection_;
  const SongViewPart& songView_;
  QWidget* window_;
};

}  // namespace varelkon

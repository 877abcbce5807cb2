/*
 * Brings outside text files into the selected folder as songs and exports the selected song.
 * Import handles one file at a time. It makes a title from the file name and checks that the
 * library can list it. It refuses a target that already exists, reads the file, converts it
 * through SongBytesForImport, which may ask the user, writes the song and adds its node through
 * LibraryPart. Export copies the song's file, the page at outHtml_, or both to the name the user
 * chooses.
 */
#include "output/ImportExportPart.h"

#include <QFileInfo>
#include <QStringList>

#include "QtText.h"
#include "app/Dialogs.h"
#include "library/LibraryPart.h"
#include "library/SelectionPart.h"
#include "output/ImportText.h"
#include "song/SongViewPart.h"
#include "text/Cp1251.h"
#include "text/FileIO.h"

namespace varelkon {

// ";;" separates the filters of one file dialog.
QString ImportFilter() {
  return QStringLiteral(
      "TXT - текстовые файлы (*.txt);;TAB, BTAB - файлы табулатур (*.tab *.btab);;"
      "CRD - файлы песен с аккордами (*.crd)");
}

QString SongTextFilter() { return QStringLiteral("TXT - Текстовый формат песни (*.txt)"); }

bool SongBytesForImport(QWidget* parent, const QString& file, const std::string& bytes,
                        std::string& song) {
  const DecodedText decoded = DecodeImportedText(bytes);
  // Characters the decoding could not keep are listed once, and the user decides for the whole
  // file.
  if (const std::vector<std::string> lost = CharactersLost(decoded); !lost.empty()) {
    const bool replace = Dialogs::Get().Confirm(
        parent, QStringLiteral("Эти символы файла «%1» нельзя сохранить в песне "
                               "(кодировка Windows-1251):\n%2\n\n"
                               "OK — взять файл, заменив их знаком «?»; Отмена — не брать его.")
                    .arg(file, CharactersText(lost)));
    // Cancel drops this file only; the caller goes on with the rest.
    if (!replace) return false;
  }
  // Built from both the raw bytes and their decoding.
  song = SongFileBytes(bytes, decoded);
  return true;
}

ImportExportPart::ImportExportPart(std::filesystem::path outHtml, LibraryPart& library,
                                   const SelectionPart& selection, const SongViewPart& songView,
                                   QWidget* window)
    : outHtml_(std::move(outHtml)),
      library_(library),
      selection_(selection),
      songView_(songView),
      window_(window) {}

void ImportExportPart::ActionImportExecute() {
  // The selected node is the folder that receives every chosen file.
  if (!selection_.IsFolder()) return;
  LibraryNode* folder = selection_.Node();
  const QStringList files =
      Dialogs::Get().FileNames(window_, {.kind = FileDialogRequest::Kind::OpenMany,
                                         .caption = QStringLiteral("Импорт песни"),
                                         .filter = ImportFilter()});
  // A failed file has already shown its message and is skipped; only the last success is sent on.
  // With none, no signal is emitted.
  LibraryNode* last = nullptr;
  for (const QString& file : files)
    if (LibraryNode* added = Import(folder, file)) last = added;
  if (last) emit SongsImported(last);
}

LibraryNode* ImportExportPart::Import(LibraryNode* folder, const QString& file) {
  const std::string title = ImportTitle(QFileInfo(file).fileName().toStdString());
  // A title the library would not list (hidden, empty, or with characters
  // that Windows-1251 or a library path cannot hold) would make a song that
  // vanishes at the next scan.
  const std::optional<std::string> nodeText = Utf8ToCp1251(title);
  // Checked in order: not convertible, empty, starting with a dot, then not a library name.
  if (!nodeText || nodeText->empty() || nodeText->front() == '.' || !IsLibraryName(*nodeText)) {
    Dialogs::Get().Message(window_,
                           QStringLiteral("Из имени файла «%1» нельзя сделать название песни.")
                               .arg(QFileInfo(file).fileName()));
    return nullptr;
  }
  // The file name on disk uses the title as it was; the node gets its converted form.
  const std::filesystem::path target = library_.Tree().NodeFolderPath(*folder) / (title + ".txt");
  std::error_code ec;
  // symlink_status also counts a dangling link as taken. With `ec`, an error gives a status that
  // exists() reports as absent, so the later write decides.
  if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) {
    Dialogs::Get().Message(window_, QStringLiteral("Такая песня уже существует: %1!")
                                        .arg(QString::fromStdString(title)));
    return nullptr;
  }
  std::string bytes;
  // Read only after the name and target checks passed.
  if (const FileResult read = ReadFileBytes(file.toStdString(), bytes); !read) {
    Dialogs::Get().Message(window_, FileErrorText(QStringLiteral("Не удалось прочитать файл"),
                                                  file, read.error));
    return nullptr;
  }
  std::string song;
  if (!SongBytesForImport(window_, file, bytes, song)) return nullptr;
  if (const FileResult written = WriteFileReplacing(target, song, true); !written) {
    Dialogs::Get().Message(window_, FileErrorText(QStringLiteral("Не удалось записать песню"),
                                                  PathText(target), written.error));
    return nullptr;
  }
  // The node is added only after the file was written.
  return library_.AddSong(folder, *nodeText);
}

void ImportExportPart::ActionExportExecute() {
  // Export needs a selected song.
  if (!selection_.IsSong()) return;
  const QString chosen = Dialogs::Get().FileName(
      window_, {.kind = FileDialogRequest::Kind::Save,
                .caption = QStringLiteral("Экспорт песни"),
                .filter = QStringLiteral("TXT - Текстовый формат песни (*.txt);;"
                                         "HTML - Гипертекстовый файл с раскраской (*.html)"),
                .name = FromCp1251(songView_.ShownName())});
  // An empty name means the dialog was cancelled.
  if (chosen.isEmpty()) return;
  // The chosen name decides what is copied. Each flag is handled on its own, and each failure gets
  // its own message.
  const ExportKinds kinds = ExportKindsFor(chosen.toStdString());
  auto copy = [&](const std::filesystem::path& from) {
    if (const FileResult copied = CopyFileReplacing(from, chosen.toStdString()); !copied)
      Dialogs::Get().Message(window_, FileErrorText(QStringLiteral("Не удалось экспортировать песню"),
                                                    chosen, copied.error));
  };
  if (kinds.songText) copy(selection_.SongPath());
  if (kinds.page) copy(outHtml_);
}

}  // namespace varelkon

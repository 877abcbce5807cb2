#include "song/SongBrowser.h"

#include <QUrl>

#include "QtText.h"

namespace varelkon {

TSongBrowser::TSongBrowser(QWidget* parent) : QWebEngineView(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
  // The engine's drawing surface is made with the first page. Making it now,
  // before the window is first shown, spares the window the re-creation that
  // would drop its maximised state.
  setHtml(QString());
}

void TSongBrowser::ShowFile(const std::filesystem::path& file) {
  // A load of the same address re-reads the file: file pages are not cached.
  load(QUrl::fromLocalFile(PathText(file)));
}

}  // namespace varelkon

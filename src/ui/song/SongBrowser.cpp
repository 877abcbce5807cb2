#include "song/SongBrowser.h"

#include <QUrl>

#include "QtText.h"

namespace varelkon {

TSongBrowser::TSongBrowser(QWidget* parent) : QWebEngineView(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
}

void TSongBrowser::ShowFile(const std::filesystem::path& file) {
  // A load of the same address re-reads the file: file pages are not cached.
  load(QUrl::fromLocalFile(PathText(file)));
}

}  // namespace varelkon

// WebBrowser1: the embedded browser view that shows out.html and reports the
// chords clicked in it.
#pragma once

#include <QWebEngineView>

#include <filesystem>

namespace varelkon {

class TSongBrowser final : public QWebEngineView {
  Q_OBJECT

 public:
  explicit TSongBrowser(QWidget* parent = nullptr);

  // Shows the local file, reading it anew even when it is already on view.
  void ShowFile(const std::filesystem::path& file);

 signals:
  // A link whose address holds "#" was clicked: `name` is everything after
  // the first "#". Every click is reported, the same chord twice included.
  void ChordClicked(const QString& name);
};

}  // namespace varelkon

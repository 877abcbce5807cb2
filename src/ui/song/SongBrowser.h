// WebBrowser1: the embedded browser view that shows out.html.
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
};

}  // namespace varelkon

// TFormHelp: the help document help.html in a window of the program's own,
// so that help opens whether or not the desktop has a viewer for it.
#pragma once

#include <QWidget>

#include <filesystem>

class QWebEngineView;

namespace varelkon {

class TFormHelp final : public QWidget {
  Q_OBJECT

 public:
  explicit TFormHelp(QWidget* parent = nullptr);

  // Shows the document (from its start when it is opened anew) and brings the
  // window to the front.
  void ShowDocument(const std::filesystem::path& file);
  QWebEngineView* View() const { return view_; }

 private:
  QWebEngineView* view_ = nullptr;
};

// Shows the help document in `window`, made as a child of `owner` at the first
// call; a missing document is reported instead.
void OpenHelp(QWidget* owner, TFormHelp*& window, const std::filesystem::path& file);

}  // namespace varelkon

// TFormEdit: the song editor window. The window is the widgets only; what its
// commands do and what happens when it closes is the editor part's.
#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QPlainTextEdit>

#include <functional>

class QLabel;
class QLineEdit;
class QMenuBar;
class QToolBar;

namespace varelkon {

// Memo1: the text area. TAB types a TAB; the releases of keys and mouse
// buttons are reported, since the line commands follow the caret only then.
class TEditorMemo final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TEditorMemo(QWidget* parent = nullptr);
  // Key sequences that belong to the window's commands even where the text
  // area has a meaning of its own for them (Ctrl+K, Ctrl+D...).
  void SetCommandKeys(QList<QKeySequence> keys) { commandKeys_ = std::move(keys); }

 signals:
  void Released();

 protected:
  bool event(QEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QList<QKeySequence> commandKeys_;
};

class TFormEdit final : public QDialog {
  Q_OBJECT

 public:
  explicit TFormEdit(QWidget* parent = nullptr);

  QMenuBar* MenuBar = nullptr;
  QLabel* LabelSong = nullptr;
  QLineEdit* EditSong = nullptr;
  QToolBar* ToolBarEdit = nullptr;
  TEditorMemo* Memo1 = nullptr;

  // Asked whenever the window is to close; false keeps it open.
  std::function<bool()> CloseQuery;
  // Runs each time the window is shown.
  std::function<void()> Activated;

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace varelkon

// Support for tests of the real windows: a temporary program folder, message
// boxes and file dialogs answered by the test, modal windows that always
// close, and the browser engine's set-up.
#pragma once

#include <QAction>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Dialogs.h"

class QWebEngineView;

namespace varelkon {
class LibraryNode;
class TForm1;
}  // namespace varelkon

namespace varelkon::test {

// Must run before the QApplication exists.
void PrepareApplication();

class ProgramFolder {
 public:
  ProgramFolder();
  std::filesystem::path path() const;
  // Writes a file (UTF-8 relative name), creating its folders.
  std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  // The names directly in the program folder, sorted.
  QStringList Entries() const;

 private:
  QTemporaryDir dir_;
};

// Records every message, question and file dialog instead of showing it.
// Questions get `answer`; file dialogs take the next of `files`, or nothing.
// A test takes what it expects with Take(); whatever is left at the end of
// the test was not expected and fails it.
class RecordedDialogs final : public Dialogs {
 public:
  RecordedDialogs() { Dialogs::Set(this); }
  ~RecordedDialogs() override { Dialogs::Set(nullptr); }
  void Message(QWidget*, const QString& text) override {
    shown_ << text;
    if (whileShown) whileShown();
  }
  bool Confirm(QWidget*, const QString& text) override {
    shown_ << text;
    return answer;
  }
  void OpenUrl(const QUrl& url) override { urls << url; }
  QStringList FileNames(QWidget*, const FileDialogRequest& request) override {
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    shown_ << (save ? QStringLiteral("save: ") : QStringLiteral("open: ")) + request.caption;
    requests << request;
    if (files.isEmpty()) return {};
    // Several files of one dialog are one entry, separated by "\n".
    return files.takeFirst().split(QLatin1Char('\n'));
  }

  // Everything shown since the last Take(), in order; file dialogs as
  // "open: caption" and "save: caption".
  QStringList Take() { return std::exchange(shown_, {}); }
  const QStringList& Left() const { return shown_; }

  bool answer = true;
  // What each file dialog returns: one entry per dialog.
  QStringList files;
  // Every file dialog asked for, in order.
  QList<FileDialogRequest> requests;
  // Runs while a message is "on screen", as events would in a real box's loop.
  std::function<void()> whileShown;
  QList<QUrl> urls;

 private:
  QStringList shown_;
};

// Opens a modal window through `open` and runs `use` while it is shown. The
// window is closed afterwards whatever `use` did, so a failed check cannot
// leave it waiting; a window that does not open ends the wait too. True when
// the window opened and `use` ran without a failed check. With no `modal`,
// the first modal window that opens is used.
bool WithModal(QWidget* modal, const std::function<void()>& open, const std::function<void()>& use);

// The page's title once the view has finished loading it.
QString LoadedTitle(QWebEngineView* view);
// The centre of the first element matching `selector` in view coordinates,
// or (-1, -1) when there is none.
QPoint ElementCentre(QWebEngineView* view, const QString& selector);
// Plain text of the page shown.
QString PageText(QWebEngineView* view);
// The value of a script expression in the page, as text.
QString PageValue(QWebEngineView* view, const QString& script);

std::string ReadFixture(const std::string& name);

// A Windows-1251 text from UTF-8, as songs and node texts hold it.
std::string W(const char* utf8);

// A one-track Standard MIDI File: a piano C4 for `noteTicks` at 480 ticks a
// quarter, with `tempo` microseconds a quarter (500000: one quarter is 0.5 s).
QByteArray Midi(quint32 noteTicks, quint32 tempo = 500'000);

// The system's text for an error number, in the language of the user's
// locale, as the program's failure messages quote it.
QString SystemText(int error);

// Widgets and menu items of the window by their names.
QLabel* Status(TForm1& w, int panel);
QWidget* Widget(TForm1& w, const char* name);
QAction* Item(TForm1& w, const char* name);
// The first node in tree order with this library path, e.g. "Барды\\Осень".
LibraryNode* Find(TForm1& w, const char* path);

// A fresh program folder and fresh recorded dialogs for every test function,
// and the real main window over them.
class WindowFixture {
 protected:
  std::unique_ptr<ProgramFolder> folder;
  std::unique_ptr<RecordedDialogs> dialogs;
  std::unique_ptr<TForm1> window;

  void NewFolder();
  // Creates the main window, shows it and waits until start-up is done.
  TForm1& Start();
  // Ends the test's window and folder; a dialog the test did not take fails it.
  void Stop();
};

}  // namespace varelkon::test

#define VARELKON_UI_TEST_MAIN(TestClass)    \
  int main(int argc, char** argv) {         \
    varelkon::test::PrepareApplication();   \
    QApplication app(argc, argv);           \
    TestClass test;                         \
    return QTest::qExec(&test, argc, argv); \
  }

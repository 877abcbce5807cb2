// Support for tests of the real windows: a temporary program folder, message
// boxes answered by the test, and the browser engine's set-up.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Dialogs.h"

class QWebEngineView;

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

 private:
  QTemporaryDir dir_;
};

// Records every message instead of showing it; questions get `answer`.
class RecordedDialogs final : public Dialogs {
 public:
  RecordedDialogs() { Dialogs::Set(this); }
  ~RecordedDialogs() override { Dialogs::Set(nullptr); }
  void Message(QWidget*, const QString& text) override { messages << text; }
  bool Confirm(QWidget*, const QString& text) override {
    messages << text;
    return answer;
  }
  void OpenUrl(const QUrl& url) override { urls << url; }
  QStringList messages;
  QList<QUrl> urls;
  bool answer = true;
};

// The page's title once the view has finished loading it.
QString LoadedTitle(QWebEngineView* view);
// Plain text of the page shown.
QString PageText(QWebEngineView* view);

std::string ReadFixture(const std::string& name);

}  // namespace varelkon::test

namespace varelkon {
class TForm1;
}

namespace varelkon::test {

// A fresh program folder for every test function and the real main window
// over it.
class WindowFixture {
 protected:
  std::unique_ptr<ProgramFolder> folder;
  std::unique_ptr<TForm1> window;

  void NewFolder();
  // Creates the main window, shows it and waits until start-up is done.
  TForm1& Start();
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

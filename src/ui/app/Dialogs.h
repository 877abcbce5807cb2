// Every message box and file dialog of the program goes through here, so that
// tests can answer them instead of a person.
#pragma once

#include <QString>
#include <QStringList>

class QUrl;
class QWidget;

namespace varelkon {

// A file dialog as the program asks for it.
struct FileDialogRequest {
  enum class Kind { Open, OpenMany, Save };
  Kind kind = Kind::Open;
  QString caption{};
  // Qt's form: "Description (*.a *.b);;Another (*.c)".
  QString filter{};
  // A name typed without an extension gets the chosen filter's first one.
  bool addExtension = true;
  // The file name filled in at the start (Save).
  QString name{};
  // Asks before an existing file is replaced (Save).
  bool confirmOverwrite = true;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A message with OK, caption "Варелкон", no icon.
  virtual void Message(QWidget* parent, const QString& text) = 0;
  // A question with OK and Cancel; true for OK.
  virtual bool Confirm(QWidget* parent, const QString& text) = 0;
  // Opens a document, web page or mail address with the desktop's program.
  virtual void OpenUrl(const QUrl& url) = 0;
  // The files chosen in a file dialog, in the order it lists them; none when
  // it was cancelled.
  virtual QStringList FileNames(QWidget* parent, const FileDialogRequest& request) = 0;
  // One file; empty when none was chosen.
  QString FileName(QWidget* parent, const FileDialogRequest& request) {
    const QStringList names = FileNames(parent, request);
    return names.isEmpty() ? QString() : names.first();
  }

  static Dialogs& Get();
  // Replaces the message boxes (tests); nullptr restores the real ones.
  static void Set(Dialogs* dialogs);
};

// The message for a file operation that failed, with the system's text.
QString FileErrorText(const QString& action, const QString& path, const std::string& systemText);

}  // namespace varelkon

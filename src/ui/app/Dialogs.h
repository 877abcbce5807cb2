// Every message box and file dialog of the program goes through here, so that
// tests can answer them instead of a person.
#pragma once

#include <QString>

class QUrl;
class QWidget;

namespace varelkon {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A message with OK, caption "Варелкон", no icon.
  virtual void Message(QWidget* parent, const QString& text) = 0;
  // A question with OK and Cancel; true for OK.
  virtual bool Confirm(QWidget* parent, const QString& text) = 0;
  // Opens a document, web page or mail address with the desktop's program.
  virtual void OpenUrl(const QUrl& url) = 0;
  // The file chosen in an open or a save dialog; empty when none was.
  virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter) = 0;
  virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter) = 0;

  static Dialogs& Get();
  // Replaces the message boxes (tests); nullptr restores the real ones.
  static void Set(Dialogs* dialogs);
};

// The message for a file operation that failed, with the system's text.
QString FileErrorText(const QString& action, const QString& path, const std::string& systemText);

}  // namespace varelkon

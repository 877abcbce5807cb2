/*
 * Supplies the program's real message boxes and file dialogs behind the Dialogs interface and lets
 * tests put their own implementation in its place. Dialogs::Get hands out whatever Dialogs::Set
 * last installed, or else one MessageBoxes object that lives for the whole run. Because that
 * object persists, the folder of the last accepted file dialog carries over to the next one.
 * FileErrorText builds the text shown when a file operation fails.
 */
#include "app/Dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace varelkon {
namespace {

// The one window title shared by every box made here.
const QString kCaption = QStringLiteral("Варелкон");

class MessageBoxes final : public Dialogs {
 public:
  void Message(QWidget* parent, const QString& text) override {
    QMessageBox box(QMessageBox::NoIcon, kCaption, text, QMessageBox::Ok, parent);
    box.exec();
  }
  bool Confirm(QWidget* parent, const QString& text) override {
    QMessageBox box(QMessageBox::NoIcon, kCaption, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    // Any result but OK, including closing the box, gives false.
    return box.exec() == QMessageBox::Ok;
  }
  void OpenUrl(const QUrl& url) override { QDesktopServices::openUrl(url); }
  QStringList FileNames(QWidget* parent, const FileDialogRequest& request) override {
    using Kind = FileDialogRequest::Kind;
    // folder_ stays empty until some file dialog has been accepted.
    QFileDialog dialog(parent, request.caption, folder_, request.filter);
    dialog.setAcceptMode(request.kind == Kind::Save ? QFileDialog::AcceptSave
                                                    : QFileDialog::AcceptOpen);
    // Save maps to AnyFile, so a name that does not exist yet can be typed.
    dialog.setFileMode(request.kind == Kind::OpenMany ? QFileDialog::ExistingFiles
                       : request.kind == Kind::Open   ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setSizeGripEnabled(true);
    if (request.addExtension) {
      // The extension follows the filter chosen, as a typed name without one
      // is meant to be a file of that kind.
      auto follow = [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(FirstExtension(filter));
      };
      // filterSelected fires only when the filter changes, so the suffix for the filter shown at
      // the start is set here by hand.
      follow(dialog.selectedNameFilter());
      // The dialog is the connection's context, so the connection ends with the dialog on the
      // stack.
      QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    }
    if (!request.name.isEmpty()) dialog.selectFile(request.name);
    if (dialog.exec() != QDialog::Accepted) return {};
    // Only an accepted dialog moves the start folder; a cancelled one leaves it as it was.
    folder_ = dialog.directory().absolutePath();
    return dialog.selectedFiles();
  }

 private:
  // "TXT - текстовые файлы (*.txt *.text)" gives "txt".
  static QString FirstExtension(const QString& filter) {
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    // A filter with no "*." gives an empty suffix, and then no extension is added.
    if (star < 0) return {};
    qsizetype end = star + 2;
    while (end < filter.size() && filter[end] != QLatin1Char(' ') &&
           filter[end] != QLatin1Char(')'))
      ++end;
    return filter.mid(star + 2, end - star - 2);
  }

  // The folder of the last file chosen, where the next dialog starts.
  QString folder_;
};

// A function-local static, made at the first call, so its folder_ lasts for the rest of the run.
MessageBoxes& RealBoxes() {
  static MessageBoxes boxes;
  return boxes;
}

Dialogs* current = nullptr;

}  // namespace

// With nothing installed by Set, the real boxes are used.
Dialogs& Dialogs::Get() { return current ? *current : RealBoxes(); }

void Dialogs::Set(Dialogs* dialogs) { current = dialogs; }

QString FileErrorText(const QString& action, const QString& path, const std::string& systemText) {
  // Action "A", path "p" and system text "s" give "A «p».", a line break, then "s".
  return QStringLiteral("%1 «%2».\n%3").arg(action, path, QString::fromStdString(systemText));
}

}  // namespace varelkon

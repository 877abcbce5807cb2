#include "app/Dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace varelkon {
namespace {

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
    return box.exec() == QMessageBox::Ok;
  }
  void OpenUrl(const QUrl& url) override { QDesktopServices::openUrl(url); }
  QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter) override {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
  }
  QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter) override {
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
  }
};

MessageBoxes& RealBoxes() {
  static MessageBoxes boxes;
  return boxes;
}

Dialogs* current = nullptr;

}  // namespace

Dialogs& Dialogs::Get() { return current ? *current : RealBoxes(); }

void Dialogs::Set(Dialogs* dialogs) { current = dialogs; }

QString FileErrorText(const QString& action, const QString& path, const std::string& systemText) {
  return QStringLiteral("%1 «%2».\n%3").arg(action, path, QString::fromStdString(systemText));
}

}  // namespace varelkon

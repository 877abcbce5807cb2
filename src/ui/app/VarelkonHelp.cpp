#include "app/VarelkonHelp.h"

#include <QKeySequence>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "QtText.h"
#include "app/Dialogs.h"
#include "app/Icons.h"

namespace varelkon {
namespace {

// Links inside the document are followed here; a web page or a mail address
// goes to the desktop's own program.
class HelpPage final : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    if (url.isLocalFile() || url.scheme() == QLatin1String("data")) return true;
    Dialogs::Get().OpenUrl(url);
    return false;
  }
};

}  // namespace

TFormHelp::TFormHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FormHelp"));
  setWindowTitle(QStringLiteral("Варелкон — справка"));
  setWindowIcon(ApplicationIcon());
  resize(900, 700);

  view_ = new QWebEngineView(this);
  view_->setObjectName(QStringLiteral("HelpView"));
  view_->setPage(new HelpPage(QWebEngineProfile::defaultProfile(), view_));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  // The engine's drawing surface is made with the first page: making it
  // before the window is first shown spares the window its re-creation.
  view_->setHtml(QString());

  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
}

void TFormHelp::ShowDocument(const std::filesystem::path& file) {
  const QUrl url = QUrl::fromLocalFile(PathText(file));
  if (!isVisible() || view_->url().adjusted(QUrl::RemoveFragment) != url) view_->load(url);
  if (!isVisible() && parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  show();
  raise();
  activateWindow();
}

void OpenHelp(QWidget* owner, TFormHelp*& window, const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Dialogs::Get().Message(owner,
                           QStringLiteral("Не найден файл справки «%1».").arg(PathText(file)));
    return;
  }
  // Made at the first use: the browser engine's page is not small.
  if (!window) window = new TFormHelp(owner);
  window->ShowDocument(file);
}

}  // namespace varelkon

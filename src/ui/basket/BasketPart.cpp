/*
 * Runs the drop basket and the network settings. A dropped text that reads as a link joins the
 * queue. A timer takes one link per tick, and only while no download is under way; `downloadBusy_`
 * is set when a link is taken and cleared after success or after the failure message. The body of
 * an http or https reply is filed as a `.txt` song under a free name in the basket folder, and
 * then added to the library tree. Proxy fields go into the settings on every edit, but they become
 * the live proxy only when applied.
 */
#include "basket/BasketPart.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTimer>

#include <filesystem>
#include <system_error>

#include "QtText.h"
#include "app/Commands.h"
#include "app/Dialogs.h"
#include "basket/VarelkonDropBasket.h"
#include "basket/VarelkonNetConfig.h"
#include "library/LibraryPart.h"
#include "library/LibraryTree.h"
#include "text/Cp1251.h"
#include "text/FileIO.h"

namespace varelkon {
namespace {

// The queue is polled every half second, so a burst of drops is fetched one link after another
// rather than all at once.
constexpr int kLoadSongMs = 500;
// A song is a few kilobytes; a server that sends more than this is not
// sending a song, and a stalled one must not hold the queue forever.
constexpr qint64 kMaxSongBytes = 16 * 1024 * 1024;
// Qt aborts a transfer when no data moves for this long, so a stalled server ends in a failure
// message instead of keeping the busy flag set.
constexpr int kTransferTimeoutMs = 60'000;

const QString kCannotGet = QStringLiteral("Не удалось получить песню c сервера!");

}  // namespace

BasketPart::BasketPart(BasketSettings& basket, NetSettings& net, Commands& commands,
                       LibraryPart& library, QWidget* window)
    : basketSettings_(basket),
      netSettings_(net),
      commands_(commands),
      library_(library),
      window_(window),
      http_(std::make_unique<QNetworkAccessManager>()),
      basket_(std::make_unique<TFormDropBasket>(window)),
      netConfig_(std::make_unique<TFormNetConfig>(window)) {
  basket_->PopupMenu->addAction(commands_["ActionDropBasket"]);
  connect(basket_.get(), &TFormDropBasket::TextDropped, this, &BasketPart::MyAcceptURL);
  connect(basket_.get(), &TFormDropBasket::Activated, this, &BasketPart::BasketActivated);
  // Closing goes through the command, so its checked state and the stored visibility stay in step
  // with the window.
  connect(basket_.get(), &TFormDropBasket::CloseRequested, this, [this] {
    if (commands_["ActionDropBasket"]->isChecked()) commands_["ActionDropBasket"]->trigger();
  });
  // Lets `eventFilter` record the basket's moves in the settings.
  basket_->installEventFilter(this);

  connect(netConfig_.get(), &TFormNetConfig::ApplyRequested, this,
          &BasketPart::ButtonAddFolderClick);
  // Every edit is stored at once, but the proxy that downloads use changes only on ApplyRequested.
  connect(netConfig_->CheckEnableProxy, &QCheckBox::toggled, this, &BasketPart::StoreFields);
  connect(netConfig_->EditProxyAddr, &QLineEdit::textChanged, this, &BasketPart::StoreFields);
  connect(netConfig_->EditProxyPort, &QLineEdit::textChanged, this, &BasketPart::StoreFields);

  // The download timer runs from the start, also while the basket is hidden.
  timerLoadSong_ = new QTimer(this);
  timerLoadSong_->setObjectName(QStringLiteral("TimerLoadSong"));
  timerLoadSong_->setInterval(kLoadSongMs);
  connect(timerLoadSong_, &QTimer::timeout, this, &BasketPart::TimerLoadSongTimer);
  timerLoadSong_->start();
}

BasketPart::~BasketPart() = default;

void BasketPart::MyAcceptURL(const QByteArray& dropped) {
  // A text that gives no link is refused with a message and nothing is queued.
  const std::optional<std::string> link = DroppedLinkText(dropped.toStdString());
  if (!link) {
    Dialogs::Get().Message(basket_.get(),
                           QStringLiteral("Источник не является приемлемой ссылкой!"));
    return;
  }
  queue_.Append(*link);
  basket_->Highlight();
}

void BasketPart::TimerLoadSongTimer() {
  // One download at a time: a tick during a transfer or a failure message does nothing.
  if (downloadBusy_ || queue_.Empty()) return;
  downloadBusy_ = true;
  // An empty value cannot pass the URL check below, so it would be reported, not fetched.
  const std::string link = queue_.TakeFirst().value_or(std::string());
  const QUrl url(QString::fromStdString(link).trimmed(), QUrl::StrictMode);
  // Only web addresses are fetched: a dropped text must not read the
  // user's own files (file:) or anything else the client could open.
  if (!url.isValid() || (url.scheme() != QLatin1String("http") &&
                         url.scheme() != QLatin1String("https")) || url.host().isEmpty()) {
    Failed(link, QStringLiteral("Это не адрес страницы в сети."));
    return;
  }
  QNetworkRequest request(url);
  request.setRawHeader("Accept", "text/html, */*");
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/html"));
  request.setHeader(QNetworkRequest::UserAgentHeader,
                    QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library)"));
  // Redirects are followed, but never from https to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(kTransferTimeoutMs);
  // Set on every request, so an applied proxy change takes effect with the next link.
  http_->setProxy(proxy_);
  QNetworkReply* reply = http_->get(request);
  // Aborting makes the reply finish with an error, which `Downloaded` reports. The limit is 16 ×
  // 1024 × 1024 = 16777216 bytes.
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
    if (received > kMaxSongBytes) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this,
          [this, reply, link] { Downloaded(reply, link); });
}

void BasketPart::Downloaded(QNetworkReply* reply, const std::string& link) {
  // `deleteLater` keeps the reply valid for the rest of this call.
  reply->deleteLater();
  if (reply->error() != QNetworkReply::NoError) {
    Failed(link, reply->errorString());
    return;
  }
  const QByteArray body = reply->readAll();
  // Checked again on the whole body, because the progress check acts only when that signal fires.
  if (body.size() > kMaxSongBytes) {
    Failed(link, QStringLiteral("Ответ сервера слишком велик для песни."));
    return;
  }
  QString failure;
  if (!AddSong(body, reply->rawHeader("Content-Type"), failure)) {
    Failed(link, failure);
    return;
  }
  // Only a filed song clears the flag here; every other path clears it through `Failed`.
  downloadBusy_ = false;
}

void BasketPart::Failed(const std::string& link, const QString& reason) {
  // The flag stays set while the message is shown, so that the next link
  // waits for it.
  Dialogs::Get().Message(window_, QStringLiteral("%1\n\n%2\n%3")
                                      .arg(kCannotGet, QString::fromStdString(link), reason));
  downloadBusy_ = false;
}

// Checks the folder, builds the file bytes, picks a free name, writes the file, then adds the
// node. Any failure stops before the tree is touched.
bool BasketPart::AddSong(const QByteArray& body, const QByteArray& contentType,
                         QString& failure) {
  if (!MyCreateDirForBasket(false)) {
    failure = QStringLiteral("Не удалось создать папку «%1».").arg(FromCp1251(BasketFolderName()));
    return false;
  }
  LibraryTree& tree = library_.Tree();
  // Takes the first node with this text; when that node is a song rather than a folder, nothing is
  // filed.
  LibraryNode* folder = FindFirstNodeWithText(tree, BasketFolderName());
  if (!folder || !folder->IsFolder()) {
    failure = QStringLiteral("«%1» — не папка.").arg(FromCp1251(BasketFolderName()));
    return false;
  }

  const std::string bytes = body.toStdString();
  const DecodedText decoded = DecodeDownloadedText(bytes, contentType.toStdString());
  const std::string song = SongFileBytes(bytes, decoded);
  // Characters that could not be kept are reported only after the song is written.
  const std::vector<std::string> lost = CharactersLost(decoded);

  // A title that is not safe as a file name, or none, files the song under
  // a made-up name; a name already used gets a number, never replacing a
  // song.
  const std::filesystem::path place = tree.NodeFolderPath(*folder);
  auto fileOf = [&](std::string_view name) {
    return place / (Cp1251ToUtf8(name) + ".txt");
  };
  // A missing title falls back to a name built from a random number from 0 to 65535. A candidate
  // counts as taken when the folder node has such a child or the path exists on disk;
  // `symlink_status` makes a dangling link count as taken too.
  const std::string name = FreeSongName(
      DownloadedSongTitle(song).value_or(
          DefaultSongName(QRandomGenerator::global()->bounded(65536u))),
      [&](std::string_view candidate) {
        std::error_code ec;
        return tree.FindChild(folder, candidate) != nullptr ||
               std::filesystem::exists(std::filesystem::symlink_status(fileOf(candidate), ec));
      });
  if (const FileResult written = WriteFileReplacing(fileOf(name), song, true); !written) {
    failure = FileErrorText(QStringLiteral("Не удалось записать песню"), PathText(fileOf(name)),
                            written.error);
    return false;
  }
  // The node is added only after the write succeeded, so the tree never lists a file that is not
  // there.
  LibraryNode* added = library_.AppendSong(folder, name);
  // Listeners use this to refresh the song count.
  emit SongFiled(added);
  if (!lost.empty()) {
    Dialogs::Get().Message(window_, QStringLiteral("Песня «%1» получена, но эти символы нельзя "
                                                   "записать в кодировке Windows-1251, они "
                                                   "заменены знаком «?»:\n%2")
                                        .arg(FromCp1251(name), CharactersText(lost)));
  }
  return true;
}

bool BasketPart::MyCreateDirForBasket(bool report) {
  LibraryTree& tree = library_.Tree();
  // A folder already in the tree is trusted as it is, without a disk check.
  if (FindFirstNodeWithText(tree, BasketFolderName())) return true;
  const std::filesystem::path folder = tree.SongsRoot() / Cp1251ToUtf8(BasketFolderName());
  std::error_code ec;
  // A folder already on the disk (made after the last scan) is taken as it is.
  std::filesystem::create_directories(folder, ec);
  // `create_directories` gives no error for an existing directory, while `is_directory` turns away
  // a plain file at that path.
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    if (report)
      Dialogs::Get().Message(window_,
                             FileErrorText(QStringLiteral("Не удалось создать папку"),
                                           PathText(folder),
                                           ec ? ec.message() : std::string("Not a directory")));
    return false;
  }
  // A null parent puts the folder at the top of the tree.
  library_.AddFolder(nullptr, BasketFolderName());
  return true;
}

void BasketPart::BasketActivated() {
  basket_->MyTestBasketRange();
  // Reports a failure, since `report` defaults to true.
  MyCreateDirForBasket();
}

void BasketPart::ActionDropBasketExecute() {
  const bool shown = commands_["ActionDropBasket"]->isChecked();
  // Visibility is stored at once, so it is saved whatever the later close path.
  basketSettings_.visible = shown;
  if (!shown) {
    basket_->hide();
    return;
  }
  if (!placed_) {
    // The first showing: centred on the main window.
    basket_->move(window_->frameGeometry().center() - basket_->rect().center());
    placed_ = true;
  }
  basket_->show();
  basket_->raise();
  basket_->activateWindow();
}

void BasketPart::ActionNetConfigExecute() {
  // Centred on the main window each time; `exec` keeps the dialog modal.
  netConfig_->move(window_->frameGeometry().center() - netConfig_->rect().center());
  netConfig_->exec();
}

void BasketPart::ButtonAddFolderClick() {
  // An unchecked box drops the proxy, whatever the fields hold.
  if (!netConfig_->CheckEnableProxy->isChecked()) {
    proxy_ = QNetworkProxy(QNetworkProxy::NoProxy);
    return;
  }
  const QString host = netConfig_->EditProxyAddr->text();
  const int port = ProxyPort(netConfig_->EditProxyPort->text().toStdString());
  // An empty address means no proxy: the downloads go to the server itself.
  proxy_ = host.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy)
                          : QNetworkProxy(QNetworkProxy::HttpProxy, host,
                                          static_cast<quint16>(port));
}

void BasketPart::StoreFields() {
  netSettings_.enableProxy = netConfig_->CheckEnableProxy->isChecked();
  netSettings_.proxyAddress = ToCp1251(netConfig_->EditProxyAddr->text());
  netSettings_.proxyPort = ToCp1251(netConfig_->EditProxyPort->text());
}

void BasketPart::ApplySettings() {
  // Copied first: setting the widgets fires `StoreFields`, which would overwrite the stored
  // address and port with the still-empty fields before they are filled.
  const NetSettings net = netSettings_;
  netConfig_->CheckEnableProxy->setChecked(net.enableProxy);
  netConfig_->CheckEnableProxyClick();
  netConfig_->EditProxyAddr->setText(FromCp1251(net.proxyAddress));
  netConfig_->EditProxyPort->setText(FromCp1251(net.proxyPort));
  // The stored proxy is used from the start, as if "Изменить" was pressed.
  ButtonAddFolderClick();

  // Copied for the same reason: the first showing centres the basket, and `eventFilter` would
  // write that centred place over the stored one.
  const BasketSettings basket = basketSettings_;
  if (!basket.visible) return;
  commands_["ActionDropBasket"]->trigger();
  basket_->move(basket.left, basket.top);
  // Runs the activation checks at the restored place.
  BasketActivated();
}

bool BasketPart::eventFilter(QObject* watched, QEvent* event) {
  if (watched == basket_.get() && event->type() == QEvent::Move) {
    basketSettings_.left = basket_->x();
    basketSettings_.top = basket_->y();
  }
  // The event goes on to the default handling; only the position is recorded.
  return QObject::eventFilter(watched, event);
}

}  // namespace varelkon

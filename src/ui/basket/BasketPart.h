// The drop basket and the network settings: links dropped on the basket are
// queued, fetched over HTTP one at a time (directly or through the proxy of
// "Настройка сети") and filed as songs in the folder "С сервера песен".
#pragma once

#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>

#include <memory>
#include <string>

#include "basket/BasketText.h"
#include "settings/ConfigKeys.h"

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QWidget;

namespace varelkon {

class Commands;
class LibraryNode;
class LibraryPart;
class TFormDropBasket;
class TFormNetConfig;

class BasketPart final : public QObject {
  Q_OBJECT

 public:
  BasketPart(BasketSettings& basket, NetSettings& net, Commands& commands, LibraryPart& library,
             QWidget* window);
  ~BasketPart() override;

  TFormDropBasket* FormDropBasket() const { return basket_.get(); }
  TFormNetConfig* FormNetConfig() const { return netConfig_.get(); }
  QTimer* TimerLoadSong() const { return timerLoadSong_; }
  const UrlQueue& Queue() const { return queue_; }
  bool DownloadBusy() const { return downloadBusy_; }
  // The proxy the downloads go through (none: directly).
  const QNetworkProxy& Proxy() const { return proxy_; }

  // A text dropped on the basket: queued when it is a link.
  void MyAcceptURL(const QByteArray& dropped);
  // Fetches and files the first queued link, unless one is under way.
  void TimerLoadSongTimer();
  // Makes sure the folder "С сервера песен" is on disk and in the tree; a
  // failure is told when `report`. False when there is no such folder.
  bool MyCreateDirForBasket(bool report = true);

  void ActionDropBasketExecute();
  void ActionNetConfigExecute();
  // "Изменить": the fields become the downloads' proxy.
  void ButtonAddFolderClick();

  // The stored basket and network fields, applied once at start-up.
  void ApplySettings();

 protected:
  // Keeps the basket's place in the settings as it moves.
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // A downloaded song was filed: the count has grown.
  void SongFiled(LibraryNode* song);

 private:
  void Downloaded(QNetworkReply* reply, const std::string& link);
  // Files a downloaded text; the reason when it could not.
  bool AddSong(const QByteArray& body, const QByteArray& contentType, QString& failure);
  void Failed(const std::string& link, const QString& reason);
  void BasketActivated();
  void StoreFields();

  BasketSettings& basketSettings_;
  NetSettings& netSettings_;
  Commands& commands_;
  LibraryPart& library_;
  QWidget* window_;
  UrlQueue queue_;
  bool downloadBusy_ = false;
  bool placed_ = false;  // shown once: later showings keep its place
  QNetworkProxy proxy_{QNetworkProxy::NoProxy};
  std::unique_ptr<QNetworkAccessManager> http_;
  std::unique_ptr<TFormDropBasket> basket_;
  std::unique_ptr<TFormNetConfig> netConfig_;
  QTimer* timerLoadSong_ = nullptr;
};

}  // namespace varelkon

// The drop basket on the real main window: showing and hiding it, keeping it
// on the screen, its folder, drops of real mime data, downloads from a local
// HTTP server (directly and through tinyproxy) and the network settings.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "HttpTestServer.h"
#include "UiTestSupport.h"
#include "app/Commands.h"
#include "app/Varelkon_.h"
#include "basket/BasketPart.h"
#include "basket/VarelkonDropBasket.h"
#include "basket/VarelkonNetConfig.h"
#include "library/LibraryPart.h"
#include "library/LibraryTree.h"
#include "text/Cp1251.h"

using namespace varelkon;
using namespace varelkon::test;

namespace {

const QString kCannotGet = QStringLiteral("Не удалось получить песню c сервера!");

// Drops `data` on the basket as a drag from another program would.
bool Drop(TFormDropBasket* basket, QMimeData* data) {
  const QPointF at(20, 20);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(basket, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(basket, &drop);
  return drop.isAccepted();
}

QMimeData* Links(const QList<QByteArray>& links) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const QByteArray& link : links) urls << QUrl::fromEncoded(link);
  data->setUrls(urls);
  return data;
}

QMimeData* Text(const QString& text) {
  auto* data = new QMimeData;
  data->setText(text);
  return data;
}

// tinyproxy on a free port of 127.0.0.1, in the foreground, logging to a file.
class Tinyproxy {
 public:
  explicit Tinyproxy(quint16 port) : port_(port) {
    const QString conf = dir_.filePath(QStringLiteral("tinyproxy.conf"));
    QFile file(conf);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 30\nLogFile \"%2\"\n"
                              "LogLevel Info\nMaxClients 5\nAllow 127.0.0.1\n"
                              "ViaProxyName \"varelkon-test-proxy\"\n")
                   .arg(port)
                   .arg(dir_.filePath(QStringLiteral("tinyproxy.log")))
                   .toUtf8());
    file.close();
    process_.start(QStringLiteral("tinyproxy"), {QStringLiteral("-d"), QStringLiteral("-c"), conf});
  }
  ~Tinyproxy() {
    process_.terminate();
    process_.waitForFinished(5000);
  }
  // Listening once it accepts a connection.
  bool Ready() {
    return QTest::qWaitFor([&] {
      QTcpSocket probe;
      probe.connectToHost(QHostAddress::LocalHost, port_);
      return probe.waitForConnected(200);
    }, 10000);
  }

 private:
  QTemporaryDir dir_;
  quint16 port_;
  QProcess process_;
};

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  return probe.serverPort();
}

}  // namespace

class BasketTest : public QObject, WindowFixture {
  Q_OBJECT

  HttpTestServer* server_ = nullptr;

  BasketPart& Part(TForm1& w) { return w.Basket(); }
  TFormDropBasket* Basket(TForm1& w) { return w.Basket().FormDropBasket(); }
  QStringList BasketSongs(TForm1& w) {
    QStringList names;
    const LibraryNode* folder = Find(w, "С сервера песен");
    if (!folder) return names;
    for (const auto& child : folder->Children())
      names << QString::fromStdString(Cp1251ToUtf8(child->Text()));
    return names;
  }
  // Waits until the queue is empty and no download is under way.
  bool Settled(TForm1& w) {
    return QTest::qWaitFor(
        [&] { return Part(w).Queue().Empty() && !Part(w).DownloadBusy(); }, 20000);
  }
  void SetProxy(TForm1& w, bool on, const QString& address, const QString& port) {
    TFormNetConfig* f = Part(w).FormNetConfig();
    QVERIFY(WithModal(
        f, [&] { w.Actions()["ActionNetConfig"]->trigger(); },
        [&] {
          if (f->CheckEnableProxy->isChecked() != on) QTest::mouseClick(f->CheckEnableProxy, Qt::LeftButton);
          QCOMPARE(f->EditProxyAddr->isEnabled(), on);
          f->EditProxyAddr->setText(address);
          f->EditProxyPort->setText(port);
          f->ButtonAddFolder->click();
        }));
  }

 private slots:
  void init() {
    NewFolder();
    folder->Write("songs/Барды/Осень.txt", W("Осень\r\n"));
    folder->Write("songs/Романсы/Утро.txt", W("Утро\r\n"));
    server_ = new HttpTestServer;
  }
  void cleanup() {
    Stop();
    delete server_;
  }

  void theBasketRangeKeepsTheWindowOnTheScreen() {
    const QRect screen(0, 0, 1024, 768);
    const QSize basket(47, 45);
    const struct {
      QPoint at, expected;
    } cases[] = {
        {{-20, 5000}, {0, 723}},  {{500, 300}, {500, 300}}, {{1000, -3}, {977, 0}},
        {{977, 723}, {977, 723}}, {{2000, 2000}, {977, 723}},
    };
    for (const auto& c : cases) QCOMPARE(BasketRange(c.at, basket, screen), c.expected);
    // A screen that does not start at 0 (the right one of two).
    QCOMPARE(BasketRange({100, 10}, basket, QRect(1024, 0, 800, 600)), QPoint(1024, 10));
  }

  // Ctrl+B shows a frameless basket above the main window, which makes the
  // basket folder when the library has none; its pop-up menu hides it; Alt+F4
  // hides it too; place and visibility come back after a restart and are
  // pulled onto the screen.
  void theBasketShowsHidesAndKeepsItsPlace() {
    TForm1& w = Start();
    QVERIFY(!Find(w, "С сервера песен"));
    QAction* command = w.Actions()["ActionDropBasket"];
    QVERIFY(command->isCheckable() && !command->isChecked());
    command->trigger();
    TFormDropBasket* basket = Basket(w);
    QVERIFY(QTest::qWaitForWindowExposed(basket));
    QVERIFY(command->isChecked());
    QVERIFY(basket->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(basket->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(basket->parentWidget(), &w);
    QCOMPARE(basket->size(), QSize(47, 45));
    QVERIFY(QTest::qWaitFor([&] { return Find(w, "С сервера песен") != nullptr; }, 5000));
    QVERIFY(folder->Exists("songs/С сервера песен"));
    QCOMPARE(Find(w, "С сервера песен")->Parent(), nullptr);
    // Sorted in among the top-level folders.
    QStringList top;
    for (const auto& node : w.Library().Tree().ChildrenOf(nullptr))
      top << QString::fromStdString(Cp1251ToUtf8(node->Text()));
    QCOMPARE(top, (QStringList{QStringLiteral("Барды"), QStringLiteral("Романсы"),
                               QStringLiteral("С сервера песен")}));

    QVERIFY(basket->PopupMenu->actions().contains(command));
    command->trigger();  // as the pop-up menu's item does
    QVERIFY(!basket->isVisible() && !command->isChecked());
    command->trigger();
    QVERIFY(basket->isVisible());
    basket->close();  // the system's close command
    QVERIFY(!basket->isVisible() && !command->isChecked());
    command->trigger();
    QVERIFY(basket->isVisible());
    QVERIFY(Drop(basket, Links({server_->Url("/nothing")})));  // still takes links
    QCOMPARE(Part(w).Queue().Text(), server_->Url("/nothing").toStdString());
    QVERIFY(Settled(w));
    QVERIFY(dialogs->Take().first().startsWith(kCannotGet));

    basket->move(300, 200);
    w.close();
    const std::string ini = folder->Read("config.ini");
    QVERIFY2(ini.find("[dropbasket]\r\nvisible=yes\r\nleft=300\r\ntop=200\r\n") != std::string::npos,
             ini.c_str());
    window.reset();

    folder->Write("config.ini", "[dropbasket]\r\nvisible=yes\r\nleft=-20\r\ntop=5000\r\n");
    TForm1& again = Start();
    QVERIFY(again.Actions()["ActionDropBasket"]->isChecked());
    TFormDropBasket* shown = Basket(again);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QRect screen = shown->screen()->geometry();
    QCOMPARE(shown->pos(), QPoint(0, screen.height() - 45));
  }

  // Only text is taken: a link list or plain text; anything else is refused
  // without a word. Text that is no link says so.
  void dropsTakeLinksAndRefuseTheRest() {
    TForm1& w = Start();
    w.Actions()["ActionDropBasket"]->trigger();
    TFormDropBasket* basket = Basket(w);
    QVERIFY(QTest::qWaitForWindowExposed(basket));
    Part(w).TimerLoadSong()->stop();  // look at the queue before it is fetched

    auto* image = new QMimeData;
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QVERIFY(!Drop(basket, image));
    QVERIFY(Part(w).Queue().Empty());
    QVERIFY(dialogs->Left().isEmpty());

    QVERIFY(Drop(basket, Text(QStringLiteral("просто слова"))));
    QCOMPARE(dialogs->Take(), QStringList{QStringLiteral("Источник не является приемлемой ссылкой!")});
    QVERIFY(Part(w).Queue().Empty());

    QVERIFY(Drop(basket, Links({"http://a.example/1", "https://b.example/2"})));
    QVERIFY(basket->ImageDropBasket2->isVisible());
    QVERIFY(Drop(basket, Text(QStringLiteral("слова http://c.example/3"))));
    // The queue keeps the dropped text as UTF-8, the form it is fetched in.
    QCOMPARE(Part(w).Queue().Text(),
             std::string("http://a.example/1|https://b.example/2|слова http://c.example/3"));
    QVERIFY(QTest::qWaitFor([&] { return !basket->ImageDropBasket2->isVisible(); }, 3000));
    delete image;
  }

  // Two links dropped together are fetched one per tick in drop order and
  // filed byte for byte under their titles; the count grows; failures each
  // say so and drop their link; a redirect is followed.
  void downloadsAreFiledInDropOrder() {
    const QByteArray star = W("#!title Звезда#!song C:\\a.mid\r\n\t\tслова\r\n").c_str();
    const QByteArray krovi = W("#!title Группа крови\n\t\tтёплое место\n").c_str();
    server_->Set("/star", {200, "text/plain; charset=windows-1251", star, {}});
    server_->Set("/krovi", {200, "text/plain", krovi, {}});
    server_->Set("/moved", {302, "text/plain", "", server_->Url("/krovi")});
    TForm1& w = Start();
    const int before = w.Library().SongCount();
    w.Actions()["ActionDropBasket"]->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(Basket(w)));

    QVERIFY(Drop(Basket(w), Links({server_->Url("/star")})));
    QVERIFY(Drop(Basket(w), Links({server_->Url("/krovi")})));
    QVERIFY(Settled(w));
    QCOMPARE(server_->Requests().size(), 2);
    QCOMPARE(server_->Requests()[0].target, QByteArray("/star"));
    QCOMPARE(server_->Requests()[1].target, QByteArray("/krovi"));
    QCOMPARE(server_->Requests()[0].headers.value("user-agent"),
             QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    QCOMPARE(folder->Read("songs/С сервера песен/Звезда.txt"), star.toStdString());
    QCOMPARE(folder->Read("songs/С сервера песен/Группа крови.txt"), krovi.toStdString());
    QCOMPARE(BasketSongs(w), (QStringList{QStringLiteral("Звезда"), QStringLiteral("Группа крови")}));
    QCOMPARE(w.Library().SongCount(), before + 2);
    QCOMPARE(Status(w, 2)->text(), QStringLiteral(" Песен: %1").arg(before + 2));

    // The same title again: filed beside it, nothing replaced; a redirect.
    QVERIFY(Drop(Basket(w), Links({server_->Url("/star")})));
    QVERIFY(Drop(Basket(w), Links({server_->Url("/moved")})));
    QVERIFY(Settled(w));
    QCOMPARE(folder->Read("songs/С сервера песен/Звезда (2).txt"), star.toStdString());
    QCOMPARE(folder->Read("songs/С сервера песен/Группа крови (2).txt"), krovi.toStdString());

    // A 404, a refused connection and words before a link.
    const QByteArray closed = "http://127.0.0.1:" + QByteArray::number(FreePort()) + "/x";
    QVERIFY(Drop(Basket(w), Links({server_->Url("/missing"), closed})));
    QVERIFY(Drop(Basket(w), Text(QStringLiteral("песня: ") + QString::fromLatin1(server_->Url("/star")))));
    QVERIFY(QTest::qWaitFor([&] { return dialogs->Left().size() == 3; }, 20000));
    QVERIFY(Settled(w));
    for (const QString& shown : dialogs->Take()) QVERIFY2(shown.startsWith(kCannotGet), qPrintable(shown));
    QCOMPARE(w.Library().SongCount(), before + 4);
  }

  // A song in UTF-8 is filed in Windows-1251; an unsafe or missing title
  // files it as "Noname" and a number, inside the basket folder.
  void downloadedTextsAreDecodedAndSafelyNamed() {
    server_->Set("/utf8", {200, "text/plain; charset=utf-8",
                           QByteArray("#!title Осень\r\n\t\tлистья — «жёлтые»\r\n"), {}});
    server_->Set("/escape", {200, "text/plain", "#!title ../../x\r\nbody\r\n", {}});
    server_->Set("/untitled", {200, "text/plain", "", {}});
    TForm1& w = Start();
    for (const QByteArray& path : {QByteArray("/utf8"), QByteArray("/escape"), QByteArray("/untitled")})
      Part(w).MyAcceptURL(server_->Url(path));
    QVERIFY(Settled(w));
    QCOMPARE(folder->Read("songs/С сервера песен/Осень.txt"),
             W("#!title Осень\r\n\t\tлистья — «жёлтые»\r\n"));
    const QStringList names = BasketSongs(w);
    QCOMPARE(names.size(), 3);
    for (const QString& name : names.mid(1))
      QVERIFY2(QRegularExpression(QStringLiteral("^Noname\\d{1,5}$")).match(name).hasMatch(),
               qPrintable(name));
    QCOMPARE(QDir(QString::fromStdString((folder->path() / "songs/С сервера песен").string()))
                 .entryList(QDir::Files)
                 .size(),
             3);
    QVERIFY(!std::filesystem::exists(folder->path().parent_path() / "x.txt"));
  }

  // "Настройка сети": the fields follow the box; "Изменить" sets the proxy
  // and the download really goes through it; port "80a" is 0 and fails; the
  // close box applies nothing; the fields are kept in config.ini.
  void downloadsGoThroughTheProxy() {
    if (QStandardPaths::findExecutable(QStringLiteral("tinyproxy")).isEmpty())
      QFAIL("tinyproxy is not installed (scripts/install-deps installs it)");
    const quint16 port = FreePort();
    Tinyproxy proxy(port);
    QVERIFY(proxy.Ready());
    server_->Set("/star", {200, "text/plain", "#!title Proxy\r\n", {}});

    TForm1& w = Start();
    TFormNetConfig* f = Part(w).FormNetConfig();
    QVERIFY(!f->EditProxyAddr->isEnabled() && !f->EditProxyPort->isEnabled());
    SetProxy(w, true, QStringLiteral("127.0.0.1"), QString::number(port));
    QCOMPARE(Part(w).Proxy().type(), QNetworkProxy::HttpProxy);
    QCOMPARE(Part(w).Proxy().port(), port);
    Part(w).MyAcceptURL(server_->Url("/star"));
    QVERIFY(Settled(w));
    QVERIFY(dialogs->Left().isEmpty());
    QCOMPARE(server_->Requests().size(), 1);
    QVERIFY2(server_->Requests()[0].headers.value("via").contains("varelkon-test-proxy"),
             server_->Requests()[0].headers.value("via").constData());
    QVERIFY(folder->Exists("songs/С сервера песен/Proxy.txt"));

    SetProxy(w, true, QStringLiteral("127.0.0.1"), QStringLiteral("80a"));
    QCOMPARE(Part(w).Proxy().port(), 0);
    Part(w).MyAcceptURL(server_->Url("/star"));
    QVERIFY(Settled(w));
    QVERIFY(dialogs->Take().first().startsWith(kCannotGet));
    QCOMPARE(server_->Requests().size(), 1);

    SetProxy(w, false, QStringLiteral("127.0.0.1"), QStringLiteral("80a"));
    QCOMPARE(Part(w).Proxy().type(), QNetworkProxy::NoProxy);
    Part(w).MyAcceptURL(server_->Url("/star"));
    QVERIFY(Settled(w));
    QCOMPARE(server_->Requests().size(), 2);
    QVERIFY(!server_->Requests()[1].headers.contains("via"));

    // Changed and closed with the close box: not applied, but kept.
    QVERIFY(WithModal(
        f, [&] { w.Actions()["ActionNetConfig"]->trigger(); },
        [&] {
          QTest::mouseClick(f->CheckEnableProxy, Qt::LeftButton);
          f->EditProxyAddr->setText(QStringLiteral("10.0.0.1"));
          f->EditProxyPort->setText(QStringLiteral("3128"));
          f->reject();
        }));
    QCOMPARE(Part(w).Proxy().type(), QNetworkProxy::NoProxy);
    w.close();
    const std::string ini = folder->Read("config.ini");
    QVERIFY2(ini.find("[netconfig]\r\nenableproxy=yes\r\naddress=10.0.0.1\r\nport=3128\r\n") !=
                 std::string::npos,
             ini.c_str());
  }
};

VARELKON_UI_TEST_MAIN(BasketTest)
#include "BasketTest.moc"

// A small HTTP/1.1 server on 127.0.0.1 for the basket's tests: fixed answers
// by path, every request recorded with its headers.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

namespace varelkon::test {

// Each request gets one fixed answer and one record, both handled on the Qt event loop. The server
// reads only up to the end of the headers, and every reply ends by closing the connection.
class HttpTestServer final : public QObject {
 public:
  struct Answer {
    int status = 200;
    QByteArray contentType = "text/plain";
    QByteArray body;
    QByteArray location;  // for a redirect
  };
  // One is recorded for each request whose header block has fully arrived, in order of arrival.
  struct Request {
    QByteArray method;
    QByteArray target;  // as sent: a path, or a whole address through a proxy
    QHash<QByteArray, QByteArray> headers;  // names in lower case
  };

  HttpTestServer() {
    // Takes every waiting connection, not only one, in case several are queued when the signal
    // fires.
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) Serve(socket);
    });
    // With no port given, the system chooses a free one; Port() reports it.
    server_.listen(QHostAddress::LocalHost);
  }

  quint16 Port() const { return server_.serverPort(); }
  QByteArray Url(const QByteArray& path) const {
    return "http://127.0.0.1:" + QByteArray::number(Port()) + path;
  }
  // Replaces any earlier answer for the same path. The path is matched exactly, query included.
  void Set(const QByteArray& path, Answer answer) { answers_[path] = std::move(answer); }
  const QList<Request>& Requests() const { return requests_; }

 private:
  void Serve(QTcpSocket* socket) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
      QByteArray& pending = buffers_[socket];
      pending += socket->readAll();
      // The request is handled only once the blank line after the headers is in the buffer; until
      // then the bytes wait in buffers_.
      const qsizetype end = pending.indexOf("\r\n\r\n");
      if (end < 0) return;
      const QList<QByteArray> lines = pending.left(end).split('\n');
      // Anything after the headers, such as a body, is dropped with the buffer.
      pending.clear();
      Request request;
      // "GET /a HTTP/1.1" gives method "GET" and target "/a". value() gives an empty array when a
      // part is missing.
      const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
      request.method = first.value(0);
      request.target = first.value(1);
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines without a name before the colon are skipped. Each line's trailing '\r' from the
        // split on '\n' goes with trimmed().
        if (colon > 0)
          request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                 lines[i].mid(colon + 1).trimmed());
      }
      requests_ << request;
      // Through a proxy the target is the whole address.
      QByteArray path = request.target;
      if (path.startsWith("http://")) path = path.mid(path.indexOf('/', 7));
      const auto found = answers_.constFind(path);
      // An unknown path is answered with 404 and the body "no".
      const Answer answer = found != answers_.constEnd() ? *found : Answer{404, "text/plain", "no", {}};
      QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " " +
                         (answer.status == 200 ? "OK" : "Other") + "\r\n";
      reply += "Content-Type: " + answer.contentType + "\r\n";
      if (!answer.location.isEmpty()) reply += "Location: " + answer.location + "\r\n";
      reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
      reply += "Connection: close\r\n\r\n" + answer.body;
      socket->write(reply);
      // The reply says "Connection: close", and the disconnected signal then deletes the socket.
      socket->disconnectFromHost();
    });
  }

  QTcpServer server_;
  QHash<QByteArray, Answer> answers_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  QList<Request> requests_;
};

}  // namespace varelkon::test

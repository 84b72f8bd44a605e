#pragma once
// The status web server: GET (or HEAD) "/", "/status" and "/metrics", read
// only, on the program's own event loop. Qt HttpServer parses the requests;
// in front of it each connection is screened (request heads too long,
// malformed, or with another method are answered here with their status
// code), limited in number, and closed when it stalls, so that no client
// can hold the program or the link up.
#include <QAbstractHttpServer>
#include <QHash>
#include <QTcpServer>
#include <memory>
#include <string>

#include "control/http_listen.h"
#include "control/http_request_screen.h"

class QTcpSocket;
class QTimer;

namespace kestrune {

class StatusSource;

// Accepts the connections and screens their bytes before the library reads them.
class ScreenedTcpServer final : public QTcpServer {
    Q_OBJECT

public:
    static constexpr int kMostConnections = 32;
    // A request head must be complete, and an idle connection used again,
    // within this time.
    static constexpr int kStallMs = 10000;

    using QTcpServer::QTcpServer;
    // True when the screen has answered this connection itself.
    bool Answered(QTcpSocket* socket) const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Connection {
        HttpRequestScreen screen;
        std::size_t requestsSeen = 0;
        bool answered = false;
        QTimer* stall = nullptr;   // a child of the socket
    };
    void Screen(QTcpSocket* socket);
    void Stalled(QTcpSocket* socket);

    QHash<QTcpSocket*, std::shared_ptr<Connection>> connections_;
};

class HttpStatusServer final : public QAbstractHttpServer {
    Q_OBJECT

public:
    explicit HttpStatusServer(StatusSource& source, QObject* parent = nullptr);
    // False (with error set) when the address cannot be listened on.
    bool Listen(const HttpListen& listen, std::string& error);
    // The port listened on (the one asked for, or the one given for 0).
    quint16 Port() const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    StatusSource& source_;
    ScreenedTcpServer* tcp_ = nullptr;
};

}  // namespace kestrune

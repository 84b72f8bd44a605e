/*
 * Runs the status web server behind a screening TCP server. Each accepted socket gets a Connection
 * record and a stall timer, and its bytes are screened before the HTTP library reads them. Sockets
 * the screen rejects get an error answer from here, and the library's handler then skips them.
 * Requests that pass are routed to the page, JSON or metrics source.
 */
#include "console/http_status_server.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QTimer>

#include "console/status_source.h"
#include "control/status_page.h"

namespace kestrune {

namespace {

// The status line is the status without its newline, and the body is the status plus "\n", so "503
// Service Unavailable" gives Content-Length 24.
QByteArray ErrorAnswer(std::string_view status, bool allowHeader) {
    const QByteArray body = QByteArray(status.data(), static_cast<qsizetype>(status.size())) + "\n";
    QByteArray answer = "HTTP/1.1 " + body.trimmed() + "\r\n";
    answer += "Content-Type: text/plain; charset=utf-8\r\n";
    answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (allowHeader) answer += "Allow: GET, HEAD\r\n";
    answer += "Connection: close\r\n\r\n";
    return answer + body;
}

void AnswerAndClose(QTcpSocket* socket, const QByteArray& answer) {
    socket->write(answer);
    // Closes gracefully, so the answer already written still goes out before the connection ends.
    socket->disconnectFromHost();
}

}  // namespace

bool ScreenedTcpServer::Answered(QTcpSocket* socket) const {
    const auto found = connections_.find(socket);
    return found != connections_.end() && (*found)->answered;
}

void ScreenedTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Over the limit, the socket is answered and deletes itself once disconnected. It is never
    // added as a pending connection, so the library never sees it.
    if (connections_.size() >= kMostConnections) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        AnswerAndClose(socket, ErrorAnswer("503 Service Unavailable", false));
        return;
    }
    auto connection = std::make_shared<Connection>();
    auto* stall = new QTimer(socket);
    connection->stall = stall;
    connections_.insert(socket, connection);
    // The record lives exactly as long as the socket. The stall timer is the socket's child and
    // goes with it.
    connect(socket, &QObject::destroyed, this, [this, socket] { connections_.remove(socket); });
    stall->setSingleShot(true);
    stall->setInterval(kStallMs);
    connect(stall, &QTimer::timeout, this, [this, socket] { Stalled(socket); });
    stall->start();
    // Connected before the library's own handler, so this one sees the
    // bytes first.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Screen(socket); });
    addPendingConnection(socket);
}

void ScreenedTcpServer::Screen(QTcpSocket* socket) {
    const auto found = connections_.find(socket);
    if (found == connections_.end()) return;
    Connection& connection = **found;
    if (connection.answered) {
        // Once answered, further bytes are drained before the library's handler runs, so nothing
        // more reaches it.
        socket->readAll();
        return;
    }
    // Peeking leaves the bytes buffered for the library to read when the request passes.
    const QByteArray bytes = socket->peek(socket->bytesAvailable());
    const HttpRequestScreen::Verdict verdict =
        connection.screen.Feed(std::string_view(bytes.constData(), bytes.size()));
    if (verdict != HttpRequestScreen::Verdict::Pass) {
        connection.answered = true;
        socket->readAll();
        AnswerAndClose(socket, ErrorAnswer(HttpStatusText(verdict),
                                           verdict == HttpRequestScreen::Verdict::MethodNotAllowed));
        return;
    }
    // Each request the screen counts as new restarts the stall timer, so every request gets its
    // own kStallMs.
    if (connection.screen.Requests() != connection.requestsSeen) {
        connection.requestsSeen = connection.screen.Requests();
        connection.stall->start();
    }
}

void ScreenedTcpServer::Stalled(QTcpSocket* socket) {
    const auto found = connections_.find(socket);
    if (found == connections_.end()) return;
    Connection& connection = **found;
    // The graceful close did not finish within a further stall period, so the connection is
    // dropped hard.
    if (connection.answered) return socket->abort();
    connection.answered = true;
    // A half-received head gets a 408; an idle connection between requests is closed without an
    // answer.
    if (connection.screen.InsideHead()) {
        AnswerAndClose(socket, ErrorAnswer("408 Request Timeout", false));
    } else {
        socket->disconnectFromHost();
    }
}

HttpStatusServer::HttpStatusServer(StatusSource& source, QObject* parent)
    : QAbstractHttpServer(parent), source_(source) {}

bool HttpStatusServer::Listen(const HttpListen& listen, std::string& error) {
    // The screening server is a child of this object. On failure it is deleted and tcp_ is reset,
    // so Port reports 0.
    tcp_ = new ScreenedTcpServer(this);
    const QHostAddress address(QString::fromStdString(listen.address));
    if (address.isNull() ||
        !tcp_->listen(address, static_cast<quint16>(listen.port))) {
        error = "cannot listen on " + ShowHttpListen(listen) + ": " +
                (address.isNull() ? std::string("not an address")
                                  : tcp_->errorString().toStdString());
        delete tcp_;
        tcp_ = nullptr;
        return false;
    }
    // Only after binding does the library take connections from the screening server.
    bind(tcp_);
    return true;
}

quint16 HttpStatusServer::Port() const { return tcp_ ? tcp_->serverPort() : 0; }

bool HttpStatusServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Answered by the screen already; what the library parsed is left alone.
    if (tcp_ && tcp_->Answered(socket)) return true;
    QHttpServerResponder responder = makeResponder(request, socket);
    // HEAD sends the headers GET would send, including the full Content-Length, with an empty
    // body.
    const bool head = request.method() == QHttpServerRequest::Method::Head;
    if (!head && request.method() != QHttpServerRequest::Method::Get) {
        responder.write(QByteArray("405 Method Not Allowed\n"),
                        {{"Content-Type", "text/plain; charset=utf-8"}, {"Allow", "GET, HEAD"}},
                        QHttpServerResponder::StatusCode::MethodNotAllowed);
        return true;
    }
    const QString path = request.url().path();
    std::string body;
    QByteArray type;
    // Only these three paths are served; every other path gets a 404 with a plain-text body.
    if (path == "/") {
        body = StatusPageHtml();
        type = "text/html; charset=utf-8";
    } else if (path == "/status") {
        body = source_.Json();
        type = "application/json";
    } else if (path == "/metrics") {
        body = source_.Metrics();
        type = "text/plain; version=0.0.4; charset=utf-8";
    } else {
        responder.write(QByteArray("404 Not Found\n"),
                        {{"Content-Type", "text/plain; charset=utf-8"}},
                        QHttpServerResponder::StatusCode::NotFound);
        return true;
    }
    const QByteArray bytes(body.data(), static_cast<qsizetype>(body.size()));
    if (head) {
        responder.writeStatusLine(QHttpServerResponder::StatusCode::Ok);
        responder.writeHeaders({{"Content-Type", type},
                                {"Content-Length", QByteArray::number(bytes.size())},
                                {"Cache-Control", "no-store"}});
        responder.writeBody(QByteArray());
        return true;
    }
    responder.write(bytes, {{"Content-Type", type}, {"Cache-Control", "no-store"},
                            {"X-Content-Type-Options", "nosniff"}});
    return true;
}

void HttpStatusServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    // The library's fallback answers 404 with no body.
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

}  // namespace kestrune

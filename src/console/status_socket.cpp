/*
 * Serves one-line status requests on a local socket and also provides the client that sends them.
 * The server answers each client once, with the source's summary or JSON, and then disconnects.
 * The client writes its request and reads until the connection closes.
 */
#include "console/status_socket.h"

#include <QLocalSocket>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "console/status_source.h"

namespace kestrune {

namespace {

// A client that says nothing, or a program that does not answer, is given up.
constexpr int kWaitMs = 5000;
// The longest pending input allowed without a newline; beyond it the client is cut off.
constexpr qint64 kMostRequest = 64;

}  // namespace

std::string StatusSocketPath(const std::string& dataDir) { return dataDir + kStatusSocketName; }

StatusSocketServer::StatusSocketServer(StatusSource& source, QObject* parent)
    : QObject(parent), source_(source) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &StatusSocketServer::Serve);
}

bool StatusSocketServer::Listen(const std::string& dataDir, std::string& error) {
    const QString path = QString::fromStdString(StatusSocketPath(dataDir));
    // The instance lock is ours, so a socket left there is a dead run's.
    QLocalServer::removeServer(path);
    if (server_.listen(path)) return true;
    error = "cannot open the status socket " + path.toStdString() + ": " +
            server_.errorString().toStdString();
    return false;
}

void StatusSocketServer::Serve() {
    // Drains every pending connection. Each client is freed when it disconnects and is aborted
    // after kWaitMs in any state. The abort timer is tied to the client, so it does nothing once
    // the client has been deleted.
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        QTimer::singleShot(kWaitMs, client, [client] { client->abort(); });
        connect(client, &QLocalSocket::readyRead, client, [this, client] {
            // Nothing is answered until a whole line has arrived. For example, 65 bytes with no
            // newline abort the client.
            if (!client->canReadLine()) {
                if (client->bytesAvailable() > kMostRequest) client->abort();
                return;
            }
            // trimmed drops the line end and surrounding spaces, so "json\r\n" still matches the
            // json request.
            const QByteArray request = client->readLine(kMostRequest).trimmed();
            std::string answer;
            if (request == "summary") {
                answer = source_.SummaryText();
            } else if (request == "json") {
                answer = source_.Json();
            } else {
                answer = "unknown request\n";
            }
            client->write(answer.data(), static_cast<qint64>(answer.size()));
            client->disconnectFromServer();
        });
    }
}

int RunStatusCommand(const std::vector<std::string>& arguments, const std::string& dataDir) {
    // Only no arguments or exactly "--json" are accepted; anything else exits with 2.
    const bool json = arguments.size() == 1 && arguments[0] == "--json";
    if (!arguments.empty() && !json) {
        std::fputs("Usage: kestrune status [--json]\n", stderr);
        return 2;
    }
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(StatusSocketPath(dataDir)));
    if (!socket.waitForConnected(kWaitMs)) {
        std::fprintf(stderr, "kestrune: no Kestrune is running on %s.\n", dataDir.c_str());
        return 1;
    }
    socket.write(json ? "json\n" : "summary\n");
    socket.flush();
    QByteArray answer;
    // Reads until the server has closed and the buffer is empty; a wait of kWaitMs with no data
    // ends the loop, keeping whatever arrived.
    while (socket.state() == QLocalSocket::ConnectedState || socket.bytesAvailable() > 0) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(kWaitMs)) break;
        answer += socket.readAll();
    }
    if (answer.isEmpty()) {
        std::fprintf(stderr, "kestrune: the Kestrune running on %s did not answer.\n",
                     dataDir.c_str());
        return 1;
    }
    std::fwrite(answer.constData(), 1, static_cast<std::size_t>(answer.size()), stdout);
    return 0;
}

}  // namespace kestrune

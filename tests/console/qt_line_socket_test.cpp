// The Qt socket against real loopback peers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <functional>
#include <memory>

#include "console/qt_line_socket.h"

using ::testing::ElementsAre;

namespace kestrune::testing {
namespace {

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "console_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

// Runs the event loop until done() holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int ms = 30000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

struct Recorder final : LineSocketEvents {
    explicit Recorder(QtLineSocket& socket) : socket(socket) { socket.SetEvents(this); }
    void OnConnect() override {
        ++connects;
        connectedOnConnect = socket.Connected();
    }
    void OnOpenFailed(std::string_view error) override {
        ++openFailures;
        openError = error;
    }
    void OnDisconnect() override { ++disconnects; }
    void OnTimeout() override { ++timeouts; }
    void OnWrite() override { ++writes; }
    void OnLinesDropped(std::size_t count) override { drops.push_back(count); }
    void OnLine(std::string_view line) override {
        ++lineCount;
        if (lines.size() < 100) lines.emplace_back(line);
        if (onLine) onLine(line);
    }

    QtLineSocket& socket;
    int connects = 0, openFailures = 0, disconnects = 0, timeouts = 0, writes = 0;
    std::string openError;
    bool connectedOnConnect = false;
    long lineCount = 0;
    std::vector<std::string> lines;
    std::vector<std::size_t> drops;
    std::function<void(std::string_view)> onLine;
};

// A loopback server that accepts one peer.
struct Peer {
    Peer() {
        EnsureApplication();
        server.listen(QHostAddress::LocalHost, 0);
    }
    std::string port() const { return std::to_string(server.serverPort()); }
    bool Accept() {
        if (!WaitFor([&] { return server.hasPendingConnections() || peer; })) return false;
        if (!peer) peer.reset(server.nextPendingConnection());
        return peer != nullptr;
    }
    std::string ReadAll(std::size_t atLeast) {
        WaitFor([&] { return received.size() + peer->bytesAvailable() >= atLeast; });
        received += peer->readAll().toStdString();
        return received;
    }
    // Reads until the peer closed the link.
    std::string ReadToClose() {
        WaitFor(
            [&] {
                received += peer->readAll().toStdString();
                return peer->state() == QAbstractSocket::UnconnectedState &&
                       peer->bytesAvailable() == 0;
            },
            30000);
        return received;
    }
    QTcpServer server;
    std::unique_ptr<QTcpSocket> peer;
    std::string received;
};

TEST(QtLineSocket, ConnectsExchangesLinesAndSeesTheClose) {
    Peer peer;
    QtLineSocket socket;
    Recorder events(socket);
    socket.SetAddress("127.0.0.1", peer.port());
    std::string error;
    ASSERT_TRUE(socket.Open(error)) << error;
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitFor([&] { return events.connects == 1; }));
    EXPECT_TRUE(events.connectedOnConnect);
    EXPECT_EQ(socket.RemotePort(), peer.server.serverPort());

    socket.WriteLine("PASS :secret");
    socket.WriteLine("SERVER svc 1 :x");
    socket.Flush();
    EXPECT_EQ(peer.ReadAll(31), "PASS :secret\r\nSERVER svc 1 :x\r\n");

    const std::string tooLong(2000, 'x');
    peer.peer->write(("PING :a\r\nSERV" "ER hub 1 :b\r\n" + tooLong + "\r\nPING :c\r\n").c_str());
    peer.peer->flush();
    ASSERT_TRUE(WaitFor([&] { return events.lineCount == 3; }));
    EXPECT_THAT(events.lines, ElementsAre("PING :a", "SERVER hub 1 :b", "PING :c"));

    peer.peer->write("ERROR :bye\r\n");
    peer.peer->disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return events.disconnects == 1; }));
    EXPECT_EQ(events.lines.back(), "ERROR :bye");  // lines before the close come first
    EXPECT_FALSE(socket.Connected());
}

TEST(QtLineSocket, AClosedPortFailsTheOpenLater) {
    Peer peer;
    const std::string port = peer.port();
    peer.server.close();
    QtLineSocket socket;
    Recorder events(socket);
    socket.SetAddress("127.0.0.1", port);
    std::string error;
    ASSERT_TRUE(socket.Open(error));
    ASSERT_TRUE(WaitFor([&] { return events.connects == 1; }));
    EXPECT_FALSE(events.connectedOnConnect);
    EXPECT_FALSE(socket.Connected());
    // And it can be opened again at once, as the retry series does.
    ASSERT_TRUE(socket.Open(error)) << error;
    ASSERT_TRUE(WaitFor([&] { return events.connects == 2; }));
}

TEST(QtLineSocket, AHostWithoutAnAddressFailsTheOpenNotAnAttempt) {
    EnsureApplication();
    QtLineSocket socket;
    Recorder events(socket);
    // A label longer than 63 characters fails in the resolver itself, so the
    // test does not depend on a name server answering.
    socket.SetAddress(std::string(70, 'k') + ".invalid", "6667");
    std::string error;
    ASSERT_TRUE(socket.Open(error));
    ASSERT_TRUE(WaitFor([&] { return events.openFailures + events.connects > 0; }, 20000));
    EXPECT_EQ(events.openFailures, 1);
    EXPECT_EQ(events.connects, 0);
    EXPECT_FALSE(events.openError.empty());
    EXPECT_FALSE(socket.Connected());
}

TEST(QtLineSocket, RefusesAnOpenItCannotStart) {
    EnsureApplication();
    QtLineSocket socket;
    Recorder events(socket);
    std::string error;
    socket.SetAddress("127.0.0.1", "notaport");
    EXPECT_FALSE(socket.Open(error));
    EXPECT_EQ(error, "'notaport' is not a valid port.");
    socket.SetAddress("127.0.0.1", "70000");
    EXPECT_FALSE(socket.Open(error));
    EXPECT_EQ(ResolvePort("6667"), 6667);
    EXPECT_EQ(ResolvePort("0"), 0);

    Peer peer;
    socket.SetAddress("127.0.0.1", peer.port());
    ASSERT_TRUE(socket.Open(error));
    EXPECT_FALSE(socket.Open(error));
    EXPECT_EQ(error, "The connection is already open.");
}

TEST(QtLineSocket, AConnectThatHangsTimesOut) {
    EnsureApplication();
    // A listener with no backlog that never accepts: once one connection
    // waits in it, the kernel leaves further connects unanswered.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const quint16 port = ntohs(address.sin_port);
    QTcpSocket filler;
    filler.connectToHost(QHostAddress::LocalHost, port);
    filler.waitForConnected(1000);

    QtLineSocket socket(nullptr, 300);
    Recorder events(socket);
    socket.SetAddress("127.0.0.1", std::to_string(port));
    std::string error;
    ASSERT_TRUE(socket.Open(error));
    ASSERT_TRUE(WaitFor([&] { return events.timeouts + events.connects > 0; }));
    ::close(listener);
    if (events.connects > 0) GTEST_SKIP() << "this system answers every connect";
    EXPECT_EQ(events.timeouts, 1);
    EXPECT_FALSE(socket.Connected());
    // After a time-out the socket opens again.
    Peer peer;
    socket.SetAddress("127.0.0.1", peer.port());
    EXPECT_TRUE(socket.Open(error)) << error;
}

// A socket opened to a loopback peer, connected.
class ConnectedQtLineSocket : public ::testing::Test {
protected:
    void SetUp() override {
        socket.SetAddress("127.0.0.1", peer.port());
        std::string error;
        ASSERT_TRUE(socket.Open(error)) << error;
        ASSERT_TRUE(peer.Accept());
        ASSERT_TRUE(WaitFor([&] { return events.connects == 1; }));
    }

    Peer peer;
    QtLineSocket socket;
    Recorder events{socket};
};

// Lines numbered from 0, padded to width bytes.
std::string Numbered(int i, std::size_t width) {
    std::string line = std::to_string(i) + " ";
    line.resize(width, 'n');
    return line;
}

// The lines received must be 0, 1, 2, ... unchanged; returns how many.
int CountInOrder(const std::string& received, std::size_t width) {
    int count = 0;
    std::size_t at = 0;
    while (at < received.size()) {
        const std::size_t end = received.find("\r\n", at);
        if (end == std::string::npos || received.substr(at, end - at) != Numbered(count, width)) {
            ADD_FAILURE() << "line " << count << " is not as written";
            break;
        }
        ++count;
        at = end + 2;
    }
    return count;
}

TEST_F(ConnectedQtLineSocket, AServerThatNeverReadsCannotMakeItGrow) {
    // Qt would read on for the peer while the loop turns; the kernel holds
    // back what it does not take.
    peer.peer->setReadBufferSize(4096);
    const int kOffered = 200000;  // 100 MB
    std::size_t most = 0;
    for (int i = 0; i < kOffered; ++i) {
        socket.WriteLine(Numbered(i, 500));
        socket.Flush();
        most = std::max(most, socket.QueuedBytes());
        if (i % 1000 == 0) QCoreApplication::processEvents();
    }
    EXPECT_LE(most, QtLineSocket::kMostQueued);
    EXPECT_TRUE(socket.Connected());
    EXPECT_TRUE(events.drops.empty());  // not while the queue is still full

    // Closed from our side, the queue goes out: the lines that were taken,
    // in order and unchanged, and one report of how many were not.
    socket.Close();
    const int arrived = CountInOrder(peer.ReadToClose(), 500);
    EXPECT_GT(arrived, 1000);
    ASSERT_TRUE(WaitFor([&] { return !events.drops.empty(); }));
    EXPECT_THAT(events.drops, ElementsAre(static_cast<std::size_t>(kOffered - arrived)));
}

// On the way out the program takes the count of dropped lines at once, with
// the queue still full (SIGTERM) or just closed (RESTART, DIE); the report
// the event loop would have made later does not count them again.
class DropsOnTheWayOut : public ConnectedQtLineSocket,
                         public ::testing::WithParamInterface<bool> {};

TEST_P(DropsOnTheWayOut, AreTakenAtOnceAndNotReportedAgain) {
    const bool closeFirst = GetParam();
    peer.peer->setReadBufferSize(4096);
    const int kOffered = 60000;  // 30 MB
    for (int i = 0; i < kOffered; ++i) {
        socket.WriteLine(Numbered(i, 500));
        socket.Flush();
        if (i % 1000 == 0) QCoreApplication::processEvents();
    }
    if (closeFirst) socket.Close();
    const std::size_t taken = socket.TakeDroppedLines();
    if (!closeFirst) socket.Close();
    const int arrived = CountInOrder(peer.ReadToClose(), 500);
    EXPECT_GT(taken, 0u);
    EXPECT_EQ(taken + static_cast<std::size_t>(arrived), static_cast<std::size_t>(kOffered));
    // The report would have come on the first turn of the loop after the close.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(events.drops.empty());
    EXPECT_EQ(socket.TakeDroppedLines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(QueueFullOrClosed, DropsOnTheWayOut, ::testing::Bool());

// A burst of replies while the server is slow to read (an auto-greeting for
// every user of a netburst) fits the queue: none is lost, none reordered.
TEST_F(ConnectedQtLineSocket, ABurstWhileTheServerIsSlowToReadArrivesWhole) {
    const int kLines = 100000;  // 6 MB
    for (int i = 0; i < kLines; ++i) {
        socket.WriteLine(Numbered(i, 58));
        socket.Flush();
        if (i % 1000 == 0) QCoreApplication::processEvents();
    }
    ASSERT_TRUE(WaitFor([&] {
        peer.received += peer.peer->readAll().toStdString();
        return peer.received.size() >= kLines * 60u;
    }, 30000));
    EXPECT_EQ(CountInOrder(peer.received, 58), kLines);
    WaitFor([] { return false; }, 100);
    EXPECT_TRUE(events.drops.empty());
}

// Replies written while received lines are handled leave together when the
// batch ends, in the order written, before lines written afterwards; a lone
// reply is in the kernel before any other event runs.
TEST_F(ConnectedQtLineSocket, RepliesToABatchLeaveInOrderAndALoneReplyAtOnce) {
    std::vector<std::size_t> queuedAfterwards;
    events.onLine = [&](std::string_view line) {
        socket.WriteLine("PONG " + std::string(line.substr(5)));
        socket.Flush();
        QTimer::singleShot(0, [&] { queuedAfterwards.push_back(socket.QueuedBytes()); });
    };

    peer.peer->write("PING :lone\r\n");
    EXPECT_EQ(peer.ReadAll(12), "PONG :lone\r\n");
    ASSERT_EQ(queuedAfterwards.size(), 1u);
    EXPECT_EQ(queuedAfterwards[0], 0u);

    peer.received.clear();
    std::string batch, expected;
    for (int i = 0; i < 500; ++i) {
        batch += "PING :" + std::to_string(i) + "\r\n";
        expected += "PONG :" + std::to_string(i) + "\r\n";
    }
    peer.peer->write(batch.data(), static_cast<qint64>(batch.size()));
    ASSERT_TRUE(WaitFor([&] { return events.lineCount == 501; }));
    socket.WriteLine("after the batch");
    socket.Flush();
    expected += "after the batch\r\n";
    EXPECT_EQ(peer.ReadAll(expected.size()), expected);
}

TEST(QtLineSocket, AFloodOfLinesIsHandledInTurnsAndInFull) {
    Peer peer;
    QtLineSocket socket;
    Recorder events(socket);
    socket.SetAddress("127.0.0.1", peer.port());
    std::string error;
    ASSERT_TRUE(socket.Open(error));
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitFor([&] { return events.connects == 1; }));

    std::string burst;
    const int kLines = 200000;
    for (int i = 0; i < kLines; ++i) burst += ":hub NOTICE x :line " + std::to_string(i) + "\r\n";
    std::size_t offered = 0;
    int timerTurns = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++timerTurns; });
    ticker.start(1);
    ASSERT_TRUE(WaitFor(
        [&] {
            if (offered < burst.size() && peer.peer->bytesToWrite() < 1 << 20) {
                const std::size_t piece = std::min<std::size_t>(1 << 18, burst.size() - offered);
                peer.peer->write(burst.data() + offered, static_cast<qint64>(piece));
                offered += piece;
            }
            return events.lineCount == kLines;
        },
        30000));
    EXPECT_EQ(events.lines.front(), ":hub NOTICE x :line 0");
    EXPECT_GT(timerTurns, 1);  // the event loop kept turning during the flood
}

TEST(QtLineSocket, ClosingFromOurSideSendsTheLastLinesAndNoEvent) {
    Peer peer;
    QtLineSocket socket;
    Recorder events(socket);
    socket.SetAddress("127.0.0.1", peer.port());
    std::string error;
    ASSERT_TRUE(socket.Open(error));
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitFor([&] { return events.connects == 1; }));
    socket.WriteLine(":svc WALLOPS :Shutting down...");
    socket.Flush();
    socket.Close();
    EXPECT_FALSE(socket.Connected());
    ASSERT_TRUE(WaitFor([&] { return peer.peer->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(peer.ReadAll(32), ":svc WALLOPS :Shutting down...\r\n");
    EXPECT_EQ(events.disconnects, 0);
}

TEST(QtLineSocket, ALineHandlerMayCloseTheSocket) {
    Peer peer;
    QtLineSocket socket;
    Recorder events(socket);
    events.onLine = [&](std::string_view) { socket.Close(); };
    socket.SetAddress("127.0.0.1", peer.port());
    std::string error;
    ASSERT_TRUE(socket.Open(error));
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitFor([&] { return events.connects == 1; }));
    peer.peer->write("ERROR :one\r\nERROR :two\r\n");
    ASSERT_TRUE(WaitFor([&] { return events.lineCount > 0; }));
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(events.lineCount, 1);
    EXPECT_EQ(events.disconnects, 0);
}

}  // namespace
}  // namespace kestrune::testing

#include "console/qt_line_socket.h"

#include <QAbstractEventDispatcher>
#include <QTcpSocket>
#include <charconv>
#include <utility>
#include <netdb.h>

#include "console/latin1.h"

namespace kestrune {

namespace {

// Qt reads no further ahead than this; the rest waits in the kernel, and the
// server is held back by TCP itself.
constexpr qint64 kReadAhead = 64 * 1024;
// Bytes handled per turn of the event loop, so that timers and the console
// keep running while the server floods the link.
constexpr std::size_t kReadPerTurn = 64 * 1024;
// Bytes taken from Qt at a time.
constexpr std::size_t kReadChunk = 16 * 1024;
// A graceful close gives the last lines this long to leave.
constexpr int kLingerMs = 5000;

}  // namespace

int ResolvePort(const std::string& port) {
    if (port.empty()) return 0;
    int number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (error == std::errc() && end == port.data() + port.size()) {
        return number >= 1 && number <= 65535 ? number : 0;
    }
    const servent* service = getservbyname(port.c_str(), "tcp");
    return service ? ntohs(static_cast<std::uint16_t>(service->s_port)) : 0;
}

QtLineSocket::QtLineSocket(QObject* parent, int timeoutMs)
    : QObject(parent), chunk_(kReadChunk) {
    timeout_.setSingleShot(true);
    timeout_.setInterval(timeoutMs);
    connect(&timeout_, &QTimer::timeout, this, &QtLineSocket::OnTimedOut);
    // Before the event loop waits, nothing written may still sit with us: a
    // line written inside a nested loop (a message box) or a batch cut short
    // leaves here.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (state_ == State::Open) HandOver();
        });
    }
}

QtLineSocket::~QtLineSocket() {
    events_ = nullptr;
    Release(false);
}

void QtLineSocket::SetAddress(const std::string& host, const std::string& port) {
    host_ = host;
    port_ = port;
}

bool QtLineSocket::Open(std::string& error) {
    if (state_ != State::Idle) {
        error = "The connection is already open.";
        return false;
    }
    const int port = ResolvePort(port_);
    if (port == 0) {
        error = "'" + port_ + "' is not a valid port.";
        return false;
    }
    if (host_.empty()) {
        error = "No host to connect to.";
        return false;
    }
    received_.Clear();
    unsent_.Clear();
    waitingToWrite_ = false;
    readScheduled_ = false;
    const std::uint64_t generation = ++generation_;
    socket_ = new QTcpSocket(this);
    socket_->setReadBufferSize(kReadAhead);
    connect(socket_, &QAbstractSocket::connected, this,
            [this, generation] { OnConnected(generation); });
    connect(socket_, &QAbstractSocket::errorOccurred, this,
            [this, generation](QAbstractSocket::SocketError) { OnFailed(generation); });
    connect(socket_, &QAbstractSocket::disconnected, this,
            [this, generation] { OnClosedByPeer(generation); });
    connect(socket_, &QIODevice::readyRead, this,
            [this, generation] { OnReadable(generation); });
    connect(socket_, &QIODevice::bytesWritten, this,
            [this, generation](qint64) { OnBytesWritten(generation); });
    state_ = State::Opening;
    timeout_.start();
    insideOpen_ = true;
    socket_->connectToHost(QString::fromLatin1(host_.data(), static_cast<qsizetype>(host_.size())),
                           static_cast<quint16>(port));
    insideOpen_ = false;
    return true;
}

bool QtLineSocket::Current(std::uint64_t generation) const {
    return socket_ != nullptr && generation == generation_;
}

void QtLineSocket::OnConnected(std::uint64_t generation) {
    if (!Current(generation) || state_ != State::Opening) return;
    timeout_.stop();
    state_ = State::Open;
    if (events_) events_->OnConnect();
    if (Current(generation) && state_ == State::Open && events_) events_->OnWrite();
}

void QtLineSocket::OnFailed(std::uint64_t generation) {
    if (!Current(generation)) return;
    if (state_ == State::Open) return OnClosedByPeer(generation);
    if (state_ != State::Opening) return;
    if (insideOpen_) {
        // Failed before Open returned: report it once the caller is done.
        QTimer::singleShot(0, this, [this, generation] { OnFailed(generation); });
        return;
    }
    timeout_.stop();
    // A host name without an address fails the open itself, as an open that
    // cannot start does; other failures are failed attempts.
    const bool unknownHost = socket_->error() == QAbstractSocket::HostNotFoundError;
    const std::string reason = FromQt(socket_->errorString());
    Release(false);
    state_ = State::Idle;
    if (!events_) return;
    if (unknownHost) {
        events_->OnOpenFailed(reason);
    } else {
        events_->OnConnect();
    }
}

void QtLineSocket::OnClosedByPeer(std::uint64_t generation) {
    if (!Current(generation) || state_ != State::Open) return;
    // Lines that arrived before the close are handled first.
    while (Current(generation) && state_ == State::Open && socket_->bytesAvailable() > 0) {
        ReadSome(generation);
    }
    if (!Current(generation) || state_ != State::Open) return;
    Release(false);
    state_ = State::Idle;
    if (events_) events_->OnDisconnect();
}

void QtLineSocket::OnReadable(std::uint64_t generation) {
    if (!Current(generation) || state_ != State::Open) return;
    ReadSome(generation);
    ScheduleRead(generation);
}

void QtLineSocket::ScheduleRead(std::uint64_t generation) {
    if (readScheduled_ || !Current(generation) || state_ != State::Open) return;
    if (socket_->bytesAvailable() == 0) return;
    readScheduled_ = true;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != generation_) return;
        readScheduled_ = false;
        OnReadable(generation);
    });
}

void QtLineSocket::ReadSome(std::uint64_t generation) {
    const bool outer = !inBatch_;
    inBatch_ = true;
    ReadLines(generation);
    if (!outer) return;
    inBatch_ = false;
    if (Current(generation) && state_ == State::Open) HandOver();
}

void QtLineSocket::ReadLines(std::uint64_t generation) {
    std::size_t handled = 0;
    while (handled < kReadPerTurn) {
        const qint64 got = socket_->read(chunk_.data(), static_cast<qint64>(chunk_.size()));
        if (got <= 0) return;
        handled += static_cast<std::size_t>(got);
        std::string_view input(chunk_.data(), static_cast<std::size_t>(got));
        while (!input.empty()) {
            std::string_view line;
            bool complete = false;
            input.remove_prefix(received_.Take(input, line, complete));
            if (!complete || !events_) continue;
            events_->OnLine(line);
            // The line's handling may have closed or reopened the connection.
            if (!Current(generation) || state_ != State::Open) return;
        }
    }
}

void QtLineSocket::OnBytesWritten(std::uint64_t generation) {
    if (!Current(generation) || state_ != State::Open || handingOver_) return;
    if (socket_->bytesToWrite() > 0) return;
    HandOver();
    if (!unsent_.Empty() || !socket_ || socket_->bytesToWrite() > 0) return;
    if (waitingToWrite_) {
        waitingToWrite_ = false;
        if (events_) events_->OnWrite();
    }
}

void QtLineSocket::OnTimedOut() {
    if (state_ != State::Opening) return;
    Release(false);
    state_ = State::Idle;
    if (events_) events_->OnTimeout();
}

void QtLineSocket::WriteLine(std::string_view text) {
    if (state_ != State::Open) return;
    if (!unsent_.AppendLine(text)) waitingToWrite_ = true;
}

void QtLineSocket::Flush() {
    // Inside a batch the bytes wait for the batch's end (ReadSome).
    if (state_ != State::Open || inBatch_) return;
    HandOver();
}

// Qt is given our bytes only once it has passed on the previous ones, so
// that its own write buffer never holds more than one chunk. Qt reports
// bytes written from inside flush(), where that report finds us busy here;
// so the next chunk follows in this loop while the kernel keeps taking them.
void QtLineSocket::HandOver() {
    if (handingOver_ || socket_ == nullptr) return;
    handingOver_ = true;
    while (socket_ != nullptr && !unsent_.Empty() && socket_->bytesToWrite() == 0) {
        const std::string_view pending = unsent_.Pending().substr(0, kHandOverChunk);
        const qint64 taken = socket_->write(pending.data(), static_cast<qint64>(pending.size()));
        if (taken <= 0) break;
        unsent_.Consume(static_cast<std::size_t>(taken));
        socket_->flush();  // may fail and let the socket go
    }
    handingOver_ = false;
    if (socket_ == nullptr) return;
    if (socket_->bytesToWrite() > 0 || !unsent_.Empty()) {
        waitingToWrite_ = true;
        return;
    }
    // Drained: a run of dropped lines has ended.
    ReportDrops();
}

void QtLineSocket::ReportDrops() {
    const std::size_t count = unsent_.TakeDropped();
    if (count == 0) return;
    const bool scheduled = unreported_ > 0;
    unreported_ += count;
    if (scheduled) return;
    QTimer::singleShot(0, this, [this] {
        const std::size_t due = std::exchange(unreported_, 0);
        if (due > 0 && events_) events_->OnLinesDropped(due);
    });
}

std::size_t QtLineSocket::TakeDroppedLines() {
    return std::exchange(unreported_, 0) + unsent_.TakeDropped();
}

std::size_t QtLineSocket::QueuedBytes() const {
    const qint64 inQt = socket_ ? socket_->bytesToWrite() : 0;
    return unsent_.Pending().size() + static_cast<std::size_t>(inQt);
}

int QtLineSocket::RemotePort() const { return socket_ ? socket_->peerPort() : 0; }

void QtLineSocket::Close() {
    timeout_.stop();
    Release(state_ == State::Open);
    state_ = State::Idle;
}

void QtLineSocket::Release(bool graceful) {
    if (socket_ == nullptr) return;
    QTcpSocket* socket = socket_;
    socket_ = nullptr;
    ++generation_;
    received_.Clear();
    socket->disconnect(this);
    ReportDrops();
    if (graceful) {
        if (!unsent_.Empty()) {
            const std::string_view pending = unsent_.Pending();
            socket->write(pending.data(), static_cast<qint64>(pending.size()));
        }
        unsent_.Clear();
        // Handed to the system now: a RESTART or DIE ends the process before
        // the event loop would, and the farewell lines must still go out.
        socket->flush();
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kLingerMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        socket->disconnectFromHost();
        return;
    }
    unsent_.Clear();
    socket->abort();
    socket->deleteLater();
}

}  // namespace kestrune

#pragma once
// The uplink connection over QTcpSocket. Lines are framed by the engine's own
// buffers; Qt's buffers are kept small and the send queue bounded, so that a
// server that floods the link or never reads cannot make the program grow.
//
// Lines written while a batch of received lines is handled leave together
// at the end of the batch, in one write; a line written at any other time
// leaves at once. Either way every line is in the kernel before the event
// loop next waits, which is all a server can tell of a flush per line.
#include <QObject>
#include <QTimer>
#include <QAbstractSocket>
#include <cstdint>
#include <string>
#include <vector>

#include "net/line_buffers.h"
#include "net/line_socket.h"

class QTcpSocket;

namespace kestrune {

class QtLineSocket final : public QObject, public LineSocket {
    Q_OBJECT

public:
    static constexpr int kTimeoutMs = 30000;
    // Bytes handed to Qt at a time; Qt gets more once it passed them on.
    static constexpr std::size_t kHandOverChunk = 256 * 1024;
    // The most that QueuedBytes() can ever report.
    static constexpr std::size_t kMostQueued = SendQueue::kLimit + kHandOverChunk;

    explicit QtLineSocket(QObject* parent = nullptr, int timeoutMs = kTimeoutMs);
    ~QtLineSocket() override;

    void SetEvents(LineSocketEvents* events) override { events_ = events; }
    void SetAddress(const std::string& host, const std::string& port) override;
    bool Open(std::string& error) override;
    bool Connected() const override { return state_ == State::Open; }
    void Close() override;
    void WriteLine(std::string_view text) override;
    void Flush() override;
    int RemotePort() const override;
    std::size_t TakeDroppedLines() override;

    // Bytes written but not yet taken by the kernel: ours and Qt's.
    std::size_t QueuedBytes() const;

private:
    enum class State { Idle, Opening, Open };

    void OnConnected(std::uint64_t generation);
    void OnFailed(std::uint64_t generation);
    void OnClosedByPeer(std::uint64_t generation);
    void OnReadable(std::uint64_t generation);
    void OnBytesWritten(std::uint64_t generation);
    void OnTimedOut();

    // One batch of received lines; what they wrote leaves at its end.
    void ReadSome(std::uint64_t generation);
    void ReadLines(std::uint64_t generation);
    void ScheduleRead(std::uint64_t generation);
    void HandOver();
    // Tells the engine, once the event loop is back, how many lines were
    // dropped since the last report.
    void ReportDrops();
    // Lets go of the QTcpSocket; pending output still goes out when graceful.
    void Release(bool graceful);
    bool Current(std::uint64_t generation) const;

    LineSocketEvents* events_ = nullptr;
    std::string host_;
    std::string port_;
    QTcpSocket* socket_ = nullptr;
    // Counts sockets opened, so that a late signal of a released one is ignored.
    std::uint64_t generation_ = 0;
    State state_ = State::Idle;
    bool insideOpen_ = false;
    bool readScheduled_ = false;
    bool handingOver_ = false;
    bool waitingToWrite_ = false;
    bool inBatch_ = false;
    // Dropped lines taken from the queue whose report waits for the event loop.
    std::size_t unreported_ = 0;
    QTimer timeout_;
    ReceiveBuffer received_;
    SendQueue unsent_;
    std::vector<char> chunk_;
};

// A port given as a number (1 to 65535) or a TCP service name; 0 when neither.
int ResolvePort(const std::string& port);

}  // namespace kestrune

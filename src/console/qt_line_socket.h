#pragma once
// The uplink connection over QTcpSocket. Lines are framed by the engine's own
// 1024-byte buffers; Qt's buffers are kept small, so that a server that
// floods the link or never reads cannot make the program grow.
#include <QObject>
#include <QTimer>
#include <QAbstractSocket>
#include <array>
#include <cstdint>
#include <string>

#include "net/line_buffers.h"
#include "net/line_socket.h"

class QTcpSocket;

namespace kestrune {

class QtLineSocket final : public QObject, public LineSocket {
    Q_OBJECT

public:
    static constexpr int kTimeoutMs = 30000;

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

    void ReadSome(std::uint64_t generation);
    void ScheduleRead(std::uint64_t generation);
    void HandOver();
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
    QTimer timeout_;
    ReceiveBuffer received_;
    SendBuffer unsent_;
    std::array<char, 4096> chunk_{};
};

// A port given as a number (1 to 65535) or a TCP service name; 0 when neither.
int ResolvePort(const std::string& port);

}  // namespace kestrune

#pragma once
// The one TCP connection to the uplink, as the engine sees it. The Qt front
// end implements it over QTcpSocket; tests use a fake.
#include <string>
#include <string_view>

namespace kestrune {

// Events the connection delivers back to the engine, on the one thread.
class LineSocketEvents {
public:
    virtual ~LineSocketEvents() = default;
    virtual void OnConnect() = 0;  // an open finished; ask Connected() which way
    // The open could not start after all: the host name has no address. Like
    // an open refused at once, it is not retried.
    virtual void OnOpenFailed(std::string_view error) = 0;
    virtual void OnDisconnect() = 0;  // the server closed the connection
    virtual void OnTimeout() = 0;  // lookup or connect took over 30 seconds
    virtual void OnWrite() = 0;  // the socket can take more data
    virtual void OnLine(std::string_view line) = 0;  // one complete line, no CR LF
    // Lines were dropped because the send queue was full; reported once the
    // queue has drained (or the connection is let go), with their number.
    virtual void OnLinesDropped(std::size_t count) = 0;
};

class LineSocket {
public:
    // The receive buffer: the longest line is this less CR LF.
    static constexpr std::size_t kBufferSize = 1024;

    virtual ~LineSocket() = default;
    virtual void SetEvents(LineSocketEvents* events) = 0;
    virtual void SetAddress(const std::string& host, const std::string& port) = 0;
    // Starts the lookup and the connect. False (with error set) when it fails
    // at once: already open, or the port or host cannot be used.
    virtual bool Open(std::string& error) = 0;
    virtual bool Connected() const = 0;
    virtual void Close() = 0;
    // Appends CR LF and queues the line; dropped (and counted) only when
    // the bounded send queue is full.
    virtual void WriteLine(std::string_view text) = 0;
    // The queued lines leave before the program next waits for an event;
    // outside the handling of received lines, at once.
    virtual void Flush() = 0;
    virtual int RemotePort() const = 0;
    // Lines dropped and not yet reported through OnLinesDropped, whether or
    // not the queue has drained; they count as reported from here on. The
    // program asks on its way out, when no later report could come.
    virtual std::size_t TakeDroppedLines() = 0;
};

}  // namespace kestrune

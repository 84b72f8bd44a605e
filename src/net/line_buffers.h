#pragma once
// The two buffers of the uplink connection: received bytes cut into lines,
// and lines waiting for the socket to take them. Plain byte handling, so that
// every socket implementation frames lines the same way.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "net/line_socket.h"

namespace kestrune {

// Incoming bytes become lines. A CR, an LF or a CR LF pair ends a line (the
// server ends every line with CR LF; a bare CR or LF ends a line here too,
// as it does for the server itself, so no line ever carries one to a
// handler). Empty lines are skipped. A line of more than kMaxLine bytes
// cannot be held: it is dropped whole, up to its line end.
class ReceiveBuffer {
public:
    static constexpr std::size_t kSize = LineSocket::kBufferSize;
    static constexpr std::size_t kMaxLine = kSize - 2;  // room for CR LF

    // Consumes input up to and including the first line end, or all of it
    // when there is none. Returns the number of bytes consumed; line is set
    // (and true returned through complete) when a line was finished. The
    // line points into input when it lies there whole (no copy), else into
    // the buffer; either way it stays valid until the next call or until
    // input changes.
    std::size_t Take(std::string_view input, std::string_view& line, bool& complete);
    void Clear();
    std::size_t Held() const { return used_; }

private:
    std::array<char, kSize> bytes_{};
    std::size_t used_ = 0;
    bool discarding_ = false;  // inside an over-long line: skip to its end
};

// Outgoing lines wait here, in order, until the socket takes them. The queue
// holds at most limit bytes, about what an IRC server lets a server link
// owe it: enough for every reply of a netburst, while a server that never
// reads cannot make the program grow without end. A line that does not fit
// is dropped and counted.
class SendQueue {
public:
    static constexpr std::size_t kLimit = 8 << 20;

    explicit SendQueue(std::size_t limit = kLimit) : limit_(limit) {}

    // Appends text and CR LF. A CR or LF inside the text would end the line
    // early and let the rest pass as a line of its own, so the text is cut
    // there. False when the line was dropped for want of room.
    bool AppendLine(std::string_view text);
    std::string_view Pending() const { return {bytes_.data() + head_, bytes_.size() - head_}; }
    // The first count pending bytes were handed on.
    void Consume(std::size_t count);
    void Clear();
    bool Empty() const { return head_ == bytes_.size(); }
    std::size_t Limit() const { return limit_; }
    // Lines dropped since the last call.
    std::size_t TakeDropped();
    std::size_t Dropped() const { return dropped_; }

private:
    std::size_t limit_;
    std::vector<char> bytes_;  // pending bytes are [head_, size())
    std::size_t head_ = 0;
    std::size_t dropped_ = 0;
};

}  // namespace kestrune

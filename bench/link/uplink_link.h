#pragma once
// The uplink's end of one loopback link, for the end-to-end benchmark: a
// listening port, the accepted connection, and a pump that writes a burst
// while it reads and splits whatever comes back.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrune::bench {

using Clock = std::chrono::steady_clock;

class Listener {
public:
    Listener();  // 127.0.0.1, a free port
    ~Listener();
    int Port() const { return port_; }
    // The next connection, or -1 after timeoutMs.
    int Accept(int timeoutMs);

private:
    int fd_ = -1;
    int port_ = 0;
};

class UplinkLink {
public:
    explicit UplinkLink(int fd);
    ~UplinkLink();
    UplinkLink(const UplinkLink&) = delete;
    UplinkLink& operator=(const UplinkLink&) = delete;

    // Writes out (all of it) while reading, until a line equal to until has
    // been received after the write began. False when the peer closed or
    // timeoutMs passed.
    bool Exchange(std::string_view out, std::string_view until, int timeoutMs);
    // Reads without writing until the line is seen.
    bool WaitFor(std::string_view until, int timeoutMs) { return Exchange({}, until, timeoutMs); }

    // Lines received since the counters were reset, and those of them that
    // contain countPattern.
    std::size_t lines = 0;
    std::size_t matching = 0;
    std::string countPattern = " NOTICE ";
    // Received lines that contain orderPattern must carry the numbers 0, 1,
    // 2, ... after it (past a letter or two), in that order; outOfOrder
    // counts the others.
    std::string orderPattern;
    std::size_t nextInOrder = 0;
    std::size_t outOfOrder = 0;
    void ResetCounts() { lines = matching = nextInOrder = outOfOrder = 0; }
    // Stops reading for this long before the next Exchange starts reading.
    int readDelayMs = 0;

private:
    // Splits what is in in_; true when until was among the lines.
    bool TakeLines(std::string_view until);
    void Note(std::string_view line);

    int fd_;
    std::string in_;
};

}  // namespace kestrune::bench

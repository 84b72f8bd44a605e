#include "link/uplink_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace kestrune::bench {

Listener::Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 4) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

Listener::~Listener() { ::close(fd_); }

int Listener::Accept(int timeoutMs) {
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, timeoutMs) <= 0) return -1;
    return ::accept(fd_, nullptr, nullptr);
}

UplinkLink::UplinkLink(int fd) : fd_(fd) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    in_.reserve(1 << 20);
}

UplinkLink::~UplinkLink() { ::close(fd_); }

void UplinkLink::Note(std::string_view line) {
    ++lines;
    if (!countPattern.empty() && line.find(countPattern) != std::string_view::npos) ++matching;
    if (orderPattern.empty()) return;
    const std::size_t at = line.find(orderPattern);
    if (at == std::string_view::npos) return;
    // The number may follow a letter whose case the services chose.
    const char* digits = line.data() + at + orderPattern.size();
    while (digits < line.data() + line.size() && (*digits < '0' || *digits > '9')) ++digits;
    std::size_t number = 0;
    std::from_chars(digits, line.data() + line.size(), number);
    // A missing number leaves number at 0 and, unless 0 is next, counts as out of order.
    if (number == nextInOrder) {
        ++nextInOrder;
    } else {
        ++outOfOrder;
    }
}

bool UplinkLink::TakeLines(std::string_view until) {
    bool seen = false;
    std::size_t start = 0;
    while (true) {
        const void* end = std::memchr(in_.data() + start, '\n', in_.size() - start);
        if (end == nullptr) break;
        const std::size_t at = static_cast<const char*>(end) - in_.data();
        std::string_view line(in_.data() + start, at - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Note(line);
        if (line == until) seen = true;
        start = at + 1;
    }
    // Only consumed lines are dropped; a trailing partial line stays for the next read.
    in_.erase(0, start);
    return seen;
}

bool UplinkLink::Exchange(std::string_view out, std::string_view until, int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const Clock::time_point readFrom = Clock::now() + std::chrono::milliseconds(readDelayMs);
    char chunk[1 << 16];
    bool seen = false;
    // Keeps going until the whole output is sent and the awaited line is seen, in either order.
    while (!seen || !out.empty()) {
        const Clock::time_point now = Clock::now();
        if (now > deadline) return false;
        const bool reading = now >= readFrom;
        pollfd wait{fd_, static_cast<short>((reading ? POLLIN : 0) | (out.empty() ? 0 : POLLOUT)),
                    0};
        // Before readFrom, with nothing left to write, there is nothing to poll, so it sleeps
        // until reading may begin.
        if (wait.events == 0) {
            std::this_thread::sleep_until(readFrom);
            continue;
        }
        if (::poll(&wait, 1, 100) < 0 && errno != EINTR) return false;
        // An error or hangup with no data left ends the exchange; when data is still pending, it
        // is read first.
        if (wait.revents & (POLLERR | POLLHUP) && !(wait.revents & POLLIN)) return false;
        if (wait.revents & POLLOUT) {
            const ssize_t sent = ::send(fd_, out.data(), out.size(), MSG_NOSIGNAL);
            if (sent > 0) out.remove_prefix(static_cast<std::size_t>(sent));
        }
        if (wait.revents & POLLIN) {
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got == 0) return false;
            if (got > 0) {
                in_.append(chunk, static_cast<std::size_t>(got));
                if (TakeLines(until)) seen = true;
            }
        }
    }
    // The delay applies to one Exchange only.
    readDelayMs = 0;
    return true;
}

}  // namespace kestrune::bench

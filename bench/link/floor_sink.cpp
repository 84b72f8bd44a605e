/*
 * Acts as the least possible peer on the link: it connects on loopback, registers with PASS and
 * SERVER, then splits the received bytes into lines in place, answering each PING with a PONG and
 * each prefixed PRIVMSG with one NOTICE. Answers collect in one string and go out in one write per
 * read; it returns when the peer closes or a write fails.
 */
#include "link/floor_sink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

namespace kestrune::bench {
namespace {

// Retries partial sends; MSG_NOSIGNAL turns a closed peer into an error rather than a SIGPIPE.
bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

void Answer(std::string_view line, std::string& out) {
    if (line.starts_with("PING ")) {
        out += "PONG ";
        out += line.substr(5);
        out += "\r\n";
        return;
    }
    const std::size_t command = line.find(" PRIVMSG ");
    if (command == std::string_view::npos || !line.starts_with(':')) return;
    out += ":NickServ NOTICE ";
    // For ':u1 PRIVMSG #c :hi', command is 3, so substr(1, 2) gives 'u1' as the NOTICE target.
    out += line.substr(1, command - 1);
    out += " :ok\r\n";
}

}  // namespace

int RunFloorSink(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return 1;
    if (!SendAll(fd, "PASS :linkpass\r\nSERVER floor.bench 1 :Floor\r\n")) return 1;

    std::string in(1 << 16, '\0');
    std::size_t held = 0;
    std::string out;
    while (true) {
        if (held == in.size()) held = 0;  // a line longer than the buffer: dropped
        const ssize_t got = ::recv(fd, in.data() + held, in.size() - held, 0);
        if (got <= 0) break;
        const std::size_t end = held + static_cast<std::size_t>(got);
        std::size_t start = 0;
        while (const void* found = std::memchr(in.data() + start, '\n', end - start)) {
            const std::size_t at = static_cast<const char*>(found) - in.data();
            std::string_view line(in.data() + start, at - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (!line.empty()) Answer(line, out);
            start = at + 1;
        }
        // An unfinished tail moves to the front so the next recv completes it.
        held = end - start;
        std::memmove(in.data(), in.data() + start, held);
        if (!out.empty() && !SendAll(fd, out)) break;
        out.clear();
    }
    ::close(fd);
    return 0;
}

}  // namespace kestrune::bench

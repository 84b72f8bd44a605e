/*
 * Sends datagrams to the service manager's socket named by NOTIFY_SOCKET, which the constructor
 * reads once; without a usable path the notifier stays inactive and each send returns false.
 */
#include "control/systemd_notify.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace kestrune {

SystemdNotifier::SystemdNotifier() {
    const char* path = std::getenv("NOTIFY_SOCKET");
    // Only absolute paths and '@' abstract names are kept; anything else leaves the path empty,
    // which Active reads as off.
    if (path && (path[0] == '/' || path[0] == '@')) socketPath_ = path;
}

bool SystemdNotifier::Notify(std::string_view state) const {
    if (!Active()) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath_.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, socketPath_.data(), socketPath_.size());
    // "@name" is a socket in the abstract namespace: a leading NUL, no end.
    if (address.sun_path[0] == '@') address.sun_path[0] = '\0';
    // The length counts the path bytes without a terminating NUL, as an abstract name needs.
    const socklen_t length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socketPath_.size());
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const ssize_t sent = ::sendto(fd, state.data(), state.size(), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&address), length);
    ::close(fd);
    return sent == static_cast<ssize_t>(state.size());
}

void SystemdNotifier::Status(const std::string& text) {
    if (!Active() || text == lastStatus_) return;
    // lastStatus_ changes only after a full send, so a text that failed goes out again on the next
    // identical call.
    if (Notify("STATUS=" + text)) lastStatus_ = text;
}

std::string ServiceStatusLine(bool linked, std::string_view host, std::size_t users,
                              std::string_view consoleStatus) {
    if (!linked) return std::string(consoleStatus);
    return "Linked to " + std::string(host) + ", " + std::to_string(users) +
           (users == 1 ? " user" : " users");
}

}  // namespace kestrune

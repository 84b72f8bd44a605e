/*
 * Decides whether a window could be opened by trying to connect to the display server's local
 * socket. An explicit Qt platform counts as available. Otherwise it tries Wayland first and then
 * X11; a display that is not a local X11 one is reported as reachable without a check.
 */
#include "console/display_check.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kestrune {
namespace {

bool CanConnectUnix(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract socket name starts with a zero byte; sockaddr_un is zero-initialised, so
    // skipping one byte supplies it.
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path) return false;
    path.copy(address.sun_path + offset, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The length covers the name exactly, with no terminator, because abstract names are bound by
    // length: for an abstract "/tmp/.X11-unix/X0" it is the path offset + 1 + 17.
    const socklen_t length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return ok;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool X11DisplayReachable(const std::string& display) {
    // Only local displays (":N" or "unix:N") can be checked cheaply; a remote
    // one is trusted.
    std::string rest = display;
    if (rest.rfind("unix:", 0) == 0) rest.erase(0, 4);
    if (rest.empty() || rest[0] != ':') return true;
    // For ":0.1" the dot is at 2, so the number is "0"; with no dot, npos - 1 keeps the rest of
    // the string.
    const std::string number = rest.substr(1, rest.find('.') - 1);
    const std::string path = "/tmp/.X11-unix/X" + number;
    return CanConnectUnix(path, false) || CanConnectUnix(path, true);
}

bool WaylandDisplayReachable(const std::string& display) {
    // A relative Wayland name is looked up under XDG_RUNTIME_DIR, and without that variable it
    // counts as unreachable.
    if (!display.empty() && display[0] == '/') return CanConnectUnix(display, false);
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    return !runtime.empty() && CanConnectUnix(runtime + "/" + display, false);
}

}  // namespace

bool DisplayAvailable() {
    // An explicit platform (offscreen for tests, say) is the user's choice.
    if (!Env("QT_QPA_PLATFORM").empty()) return true;
    const std::string wayland = Env("WAYLAND_DISPLAY");
    if (!wayland.empty() && WaylandDisplayReachable(wayland)) return true;
    const std::string x11 = Env("DISPLAY");
    return !x11.empty() && X11DisplayReachable(x11);
}

}  // namespace kestrune

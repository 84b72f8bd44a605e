#pragma once
// The service manager's notification socket ($NOTIFY_SOCKET, as systemd sets
// it for a Type=notify unit): readiness and a status line that
// "systemctl status" shows. Without the variable nothing is sent.
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrune {

class SystemdNotifier {
public:
    // Reads $NOTIFY_SOCKET once.
    SystemdNotifier();
    bool Active() const { return !socketPath_.empty(); }
    // Sends "NAME=value" lines, one datagram; false when it could not be sent.
    bool Notify(std::string_view state) const;
    // Sends STATUS=<text> unless it is the text sent last.
    void Status(const std::string& text);

private:
    std::string socketPath_;
    std::string lastStatus_;
};

// What "systemctl status" shows of the services: the link with the size of
// the network while linked, otherwise the console's last status text.
std::string ServiceStatusLine(bool linked, std::string_view host, std::size_t users,
                              std::string_view consoleStatus);

}  // namespace kestrune

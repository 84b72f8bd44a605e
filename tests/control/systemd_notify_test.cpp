/*
 * Tests SystemdNotifier by playing the service manager's end. ManagerSocket binds a Unix datagram
 * socket at a filesystem path or an abstract name and points NOTIFY_SOCKET at it. The notifier,
 * constructed after it, sends there, and Received drains what arrived. The test checks that
 * READY=1 is delivered, that Status sends a STATUS= line only when the rendered text changes, and
 * that with no NOTIFY_SOCKET the notifier is inactive and Notify fails.
 */
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "control/systemd_notify.h"
#include "support/temp_dir.h"

namespace kestrune::testing {
namespace {

// The service manager's end: a datagram socket at a path or an abstract name.
class ManagerSocket {
public:
    // The address length is the sun_path offset plus the name's bytes, with no trailing NUL. A
    // leading '@' is overwritten with '\0', which Linux takes as the abstract namespace, where a
    // name is matched by its exact length.
    explicit ManagerSocket(const std::string& name) {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.data(), name.size());
        if (name[0] == '@') address.sun_path[0] = '\0';
        const socklen_t length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
        // The name goes into NOTIFY_SOCKET as written, '@' included; that is the form the notifier
        // must understand.
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), length), 0);
        ::setenv("NOTIFY_SOCKET", name.c_str(), 1);
    }
    // Unsetting the variable lets the next loop pass, and the notifier built after the loop, start
    // from a clean environment.
    ~ManagerSocket() {
        ::close(fd_);
        ::unsetenv("NOTIFY_SOCKET");
    }
    // Every datagram waiting, without blocking.
    std::vector<std::string> Received() {
        std::vector<std::string> messages;
        char buffer[512];
        for (;;) {
            // MSG_DONTWAIT makes recv fail once the queue is empty, which ends the loop instead of
            // blocking. Each datagram becomes one string of at most 512 bytes.
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n < 0) break;
            messages.emplace_back(buffer, static_cast<std::size_t>(n));
        }
        return messages;
    }

private:
    int fd_ = -1;
};

TEST(SystemdNotify, SendsStatesAndEachNewStatusOnce) {
    TempDir dir;
    // The process id keeps concurrent runs apart, since an abstract name lives in no directory
    // that TempDir removes.
    const std::string abstractName = "@kestrune-test-" + std::to_string(::getpid());
    for (const std::string& name : {dir.File("notify"), abstractName}) {
        ManagerSocket manager(name);
        SystemdNotifier notifier;
        ASSERT_TRUE(notifier.Active()) << name;
        EXPECT_TRUE(notifier.Notify("READY=1"));
        // Unlinked, the status is the given text. Linked, it becomes "Linked to <server>, N
        // users", with "user" for 1. The identical call on the next line sends nothing, and the
        // change of count to 1 sends again.
        notifier.Status(ServiceStatusLine(false, "", 0, "Linking to irc.example.net on port 6667..."));
        notifier.Status(ServiceStatusLine(true, "irc.example.net", 1234, "Connected"));
        notifier.Status(ServiceStatusLine(true, "irc.example.net", 1234, "Connected"));
        notifier.Status(ServiceStatusLine(true, "irc.example.net", 1, "Connected"));
        EXPECT_THAT(manager.Received(),
                    ::testing::ElementsAre("READY=1",
                                           "STATUS=Linking to irc.example.net on port 6667...",
                                           "STATUS=Linked to irc.example.net, 1234 users",
                                           "STATUS=Linked to irc.example.net, 1 user"))
            << name;
    }
    // Built after the last ManagerSocket unset NOTIFY_SOCKET, so there is nowhere to send.
    SystemdNotifier without;
    EXPECT_FALSE(without.Active());
    EXPECT_FALSE(without.Notify("READY=1"));
}

}  // namespace
}  // namespace kestrune::testing

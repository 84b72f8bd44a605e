// The ircd.conf hint is shown once for a refused link, however many ERROR
// lines the server sends before it closes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/connection.h"
#include "support/harness.h"

using ::testing::ElementsAre;

namespace kestrune::testing {
namespace {

const char* const kHint =
    "Add these lines to your IRCD.CONF|C:127.0.0.1:qzvk:services.kestrune.net::30\n\r"
    "N:127.0.0.1:qzvk:services.kestrune.net::30\n\rH:*::services.kestrune.net\n\r"
    "U:services.kestrune.net:*:*";

// The engine opens a link and the server takes the connection.
void OpenAndAccept(Harness& h) {
    Connect(*h.engine, true);
    h.socket.SetConnected(true);
    h.socket.events()->OnConnect();
}

TEST(LinkHintOnce, OnePerRefusedLink) {
    Harness h;
    h.socket.SetConnected(false);
    OpenAndAccept(h);
    h.feed("ERROR :Closing Link: [127.0.0.1] (Link denied (Authentication failed))");
    h.feed("ERROR :Closing Link: 127.0.0.1 (Authentication failed)");
    EXPECT_THAT(h.console.messageBoxes, ElementsAre(kHint));
    // Both are logged all the same.
    EXPECT_THAT(h.logged(),
                ElementsAre("Connecting to 127.0.0.1 on port 7325...",
                            "Connected to 127.0.0.1 on port 7325.",
                            "Received ERROR message Closing Link: [127.0.0.1] (Link denied "
                            "(Authentication failed))",
                            "Received ERROR message Closing Link: 127.0.0.1 (Authentication "
                            "failed)"));
    EXPECT_FALSE(h.console.Checked(ConsoleCheck::AutoConnect));

    // The operator tries again and the server refuses again: a hint for
    // that link too.
    h.socket.SetConnected(false);
    h.socket.events()->OnDisconnect();
    OpenAndAccept(h);
    h.feed("ERROR :Closing Link: [127.0.0.1] (Link denied (Authentication failed))");
    h.feed("ERROR :Closing Link: 127.0.0.1 (Authentication failed)");
    EXPECT_THAT(h.console.messageBoxes, ElementsAre(kHint, kHint));
}

}  // namespace
}  // namespace kestrune::testing

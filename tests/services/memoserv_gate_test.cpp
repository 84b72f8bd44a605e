// Who may use MemoServ: help for anybody, everything else only for a caller
// identified to a registered nick.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/service_fixtures.h"

using ::testing::ElementsAre;
using ::testing::SizeIs;

namespace kestrune::testing {
namespace {

// These are the two refusal replies to joe. The cases below show which one is sent depends on
// whether the nick is registered.
constexpr const char* kNotRegistered =
    ":MemoServ NOTICE joe :Your nick has not been registered. For instructions on registering "
    "your nickname, type: /msg NickServ help";
constexpr const char* kMustIdentify =
    ":MemoServ NOTICE joe :You must identify to your nick.  Type /msg NickServ IDENTIFY <password>";

// joe is neither registered nor identified, yet help asked for in mixed case still comes back as
// 24 notices. Only the lines with fixed text are checked.
TEST(MemoServGate, HelpIsForAnybody) {
    Harness h;
    h.introduce("joe", "joe", "h.example.org");
    const auto lines = h.say("joe", "MemoServ", "HeLp");
    ASSERT_THAT(lines, SizeIs(24));
    EXPECT_EQ(lines[0], ":MemoServ NOTICE joe :*** \002MemoServ Help\002 ***");
    EXPECT_EQ(lines[1], ":MemoServ NOTICE joe : ");
    EXPECT_EQ(lines[2],
              ":MemoServ NOTICE joe :I am the memo service for the network.  I allow people to "
              "send short messages to each other.  To use a command, type /msg MemoServ <command>");
    EXPECT_EQ(lines[4], ":MemoServ NOTICE joe :Here are the commands:");
    EXPECT_EQ(lines[6], ":MemoServ NOTICE joe :     \002LIST\002");
    EXPECT_EQ(lines[7], ":MemoServ NOTICE joe :      - lists your memos");
    EXPECT_EQ(lines[18], ":MemoServ NOTICE joe :     \002FORWARD\002 <nick> <password>");
    EXPECT_EQ(lines[19],
              ":MemoServ NOTICE joe :      - forwards all memos to the specified nick (the "
              "password must be correct)");
    EXPECT_EQ(lines[20], ":MemoServ NOTICE joe :     \002IGNOREALL\002");
    EXPECT_EQ(lines[22], ":MemoServ NOTICE joe : ");
    EXPECT_EQ(lines[23], ":MemoServ NOTICE joe :*** \002End of Help\002 ***");
}

TEST(MemoServGate, HelpNamesTheConfiguredMemoServ) {
    Harness h;
    // The configured name replaces MemoServ both as the sender of the notices and inside the help
    // text.
    h.engine->names.memoServ = "Memo";
    h.introduce("joe", "joe", "h.example.org");
    const auto lines = h.say("joe", "Memo", "help");
    EXPECT_EQ(lines.front(), ":Memo NOTICE joe :*** \002Memo Help\002 ***");
    EXPECT_THAT(lines[2], ::testing::EndsWith("type /msg Memo <command>"));
}

TEST(MemoServGate, RefusesUnregisteredAndUnidentifiedCallers) {
    struct Case { const char* name; bool registered; int identState; const char* reply; };
    // Registration is checked first, so an unregistered nick gets that reply even with IdentState
    // 2. A registered nick needs more than state 0 or 1. Every command, including an unknown one,
    // gets the same single reply, so the gate runs before the command word is looked at.
    const Case cases[] = {
        {"unregistered", false, -1, kNotRegistered},
        {"unregistered even when identified to another nick", false, 2, kNotRegistered},
        {"not recognised", true, 0, kMustIdentify},
        {"recognised by address only", true, 1, kMustIdentify},
    };
    for (const Case& c : cases) {
        Harness h;
        if (c.registered) RegisterNick(h, "joe");
        h.introduce("joe", "joe", "elsewhere.example.net");
        // The raw case value is cast straight into the enum, which is how -1 reaches the gate.
        h.user("joe").IdentState = static_cast<IdentState>(c.identState);
        for (const char* command : {"list", "send bob hi", "purge", "nonsense"}) {
            EXPECT_THAT(h.say("joe", "MemoServ", command), ElementsAre(c.reply))
                << c.name << ": " << command;
        }
    }
}

TEST(MemoServGate, UnknownCommandIsNamedFolded) {
    Harness h;
    IdentifiedOwner(h, "joe");
    // The reply names only the command word, lowercased, and leaves its argument out.
    EXPECT_THAT(h.say("joe", "MemoServ", "ReMoVe 1"),
                ElementsAre(":MemoServ NOTICE joe :Unknown command \"remove\".  Try /msg MemoServ "
                            "help"));
    // The folding turns CTCP framing into '!'.
    EXPECT_THAT(h.say("joe", "MemoServ", "\001VERSION\001"),
                ElementsAre(":MemoServ NOTICE joe :Unknown command \"!version!\".  Try /msg "
                            "MemoServ help"));
}

}  // namespace
}  // namespace kestrune::testing

// Private messages to the services: routing, flood, ignore, CTCP PING and the
// operator gate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/flood.h"
#include "engine/routing.h"
#include "net/line_words.h"
#include "support/harness.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

// Route returns this through a unique_ptr, so the Routed object is never moved after splitting and
// the string that the request's views point into stays where those views expect it.
struct Routed {
    Service service = Service::None;
    ServiceRequest request;
    std::string line;  // the request's views point into it
};

// Every test starts with two online users: joe, a plain user, and op, who is made an operator.
class Routing : public ::testing::Test {
protected:
    Routing() {
        h.introduce("joe", "~joe", "ppp1.example.org");
        h.introduce("op", "op", "staff.example.org");
        h.oper("op");
    }

    // The line is copied into the Routed before it is split, so the word views refer to storage
    // that outlives this call. Words are counted from 1: for ":joe PRIVMSG NickServ :help", word 3
    // is "NickServ".
    std::unique_ptr<Routed> Route(std::string_view line) {
        auto routed = std::make_unique<Routed>();
        routed->line = line;
        LineWords words;
        SplitLine(routed->line, words);
        const PrivateMessage message{
            .sender = words.Source(), .target = words.word[3], .message = words.rest[4]};
        // RouteToService fills the request and returns Service::None whenever the message is not
        // handed on to a service.
        routed->service = RouteToService(*h.engine, message, routed->request);
        return routed;
    }

    Harness h;
};

// The target must equal a service name once case is folded, optionally followed by "@" and any
// text. Near misses such as "NickServX" and "Nick", an empty target, an unknown sender and an
// empty source all give None.
TEST_F(Routing, TargetsAreFoldedAndMayNameTheServer) {
    struct Case { const char* line; Service service; };
    const Case cases[] = {
        {":joe PRIVMSG NickServ :help", Service::NickServ},
        {":joe PRIVMSG nickserv :help", Service::NickServ},
        {":joe PRIVMSG NICKSERV :help", Service::NickServ},
        {":joe PRIVMSG NickServ@services.kestrune.net :help", Service::NickServ},
        {":joe PRIVMSG NickServ@anything :help", Service::NickServ},
        {":joe PRIVMSG ChanServ :help", Service::ChanServ},
        {":joe PRIVMSG memoserv@services.kestrune.net :help", Service::MemoServ},
        {":op PRIVMSG OperServ :help", Service::OperServ},
        {":op PRIVMSG OperServ@services.kestrune.net :help", Service::OperServ},
        {":joe PRIVMSG #help :hello", Service::None},
        {":joe PRIVMSG NickServX :help", Service::None},
        {":joe PRIVMSG Nick :help", Service::None},
        {":joe PRIVMSG  :help", Service::None},
        {":joe PRIVMSG", Service::None},
        {":ghost PRIVMSG NickServ :help", Service::None},  // not in the table
        {": PRIVMSG NickServ :help", Service::None},
    };
    for (const Case& c : cases) {
        // Both counters are reset on each case, so sixteen routings in a row never reach the flood
        // limit and every case is tested on its own.
        h.user("joe").FloodCount = 0;
        h.user("op").FloodCount = 0;
        EXPECT_EQ(Route(c.line)->service, c.service) << c.line;
    }
    // None of these cases sends anything. That includes the refused ones, since no flood or ignore
    // check is reached.
    EXPECT_THAT(h.sent(), IsEmpty());
    h.user("joe").FloodCount = 0;
    for (int i = 0; i < 10; ++i) Route(":joe PRIVMSG #help :hello");
    EXPECT_EQ(h.user("joe").FloodCount, 0);  // only messages to a service count
}

// The configured name replaces the default, and folding treats brackets and braces as equal.
// "Nick[S]" is therefore reached as "nick{s}", while "NickServ" no longer routes.
TEST_F(Routing, ConfiguredNicksAreRoutedToo) {
    h.engine->names.nickServ = "Nick[S]";
    EXPECT_EQ(Route(":joe PRIVMSG nick{s} :help")->service, Service::NickServ);
    EXPECT_EQ(Route(":joe PRIVMSG NickServ :help")->service, Service::None);
}

// Arguments are split on single spaces, so a double space yields an empty argument: "a  b" gives
// arg[2] "a", arg[3] "" and arg[4] "b". argRest[k] runs from argument k to the end of the line.
// The command is lower-cased, while text keeps the original case.
TEST_F(Routing, RequestCarriesTheFoldedCommandAndTheArguments) {
    const auto routed = Route(":joe PRIVMSG NickServ :REGISTER Secret1 a  b c d e");
    const ServiceRequest& r = routed->request;
    EXPECT_EQ(r.sender, "joe");
    EXPECT_EQ(r.user, h.engine->users.FindOnline("joe"));
    EXPECT_EQ(r.command, "register");
    EXPECT_EQ(r.arg[1], "Secret1");
    EXPECT_EQ(r.arg[2], "a");
    EXPECT_EQ(r.arg[3], "");
    EXPECT_EQ(r.arg[4], "b");
    EXPECT_EQ(r.argRest[1], "Secret1 a  b c d e");
    EXPECT_EQ(r.argRest[3], " b c d e");
    EXPECT_EQ(r.argRest[4], "b c d e");
    EXPECT_EQ(r.text, "REGISTER Secret1 a  b c d e");
}

// Five messages per period pass. The sixth is dropped with a warning sent from the name as the
// user wrote it ("nickserv"), and the seventh is dropped silently.
TEST_F(Routing, FloodingIsWarnedOnceThenDropped) {
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Route(":joe PRIVMSG NickServ :help")->service,
                                           Service::NickServ);
    EXPECT_EQ(Route(":joe PRIVMSG nickserv :help")->service, Service::None);
    EXPECT_THAT(h.take(), ElementsAre(":nickserv NOTICE joe :Please do not send messages so "
                                      "quickly.  Sending many messages in a short period of "
                                      "time will degrade the general speed and performance of "
                                      "Services."));
    EXPECT_EQ(Route(":joe PRIVMSG NickServ :help")->service, Service::None);
    EXPECT_THAT(h.sent(), IsEmpty());

    DecayFloodCounters(*h.engine);  // a flooded period: the next one starts at 3
    // Starting from 3, these two raise the count to 4 and 5. The next message is over the limit
    // again and draws a fresh warning.
    EXPECT_EQ(Route(":joe PRIVMSG NickServ :help")->service, Service::NickServ);
    EXPECT_EQ(Route(":joe PRIVMSG NickServ :help")->service, Service::NickServ);
    EXPECT_EQ(Route(":joe PRIVMSG NickServ :help")->service, Service::None);
    EXPECT_THAT(h.take(), ElementsAre(HasSubstr(":NickServ NOTICE joe :Please do not send")));

    DecayFloodCounters(*h.engine);
    DecayFloodCounters(*h.engine);  // a quiet period clears the count
    EXPECT_EQ(h.user("joe").FloodCount, 0);
}

// The notices come from the service name as the user wrote it, but never
// from "<name>@<server>", which is no client the uplink knows.
TEST_F(Routing, WarningsComeFromTheNameAsWrittenWithoutTheServer) {
    // With the count at 5, the next message is the sixth and is warned; the server part
    // "@services.kestrune.net" is dropped from the sender.
    h.user("joe").FloodCount = 5;
    Route(":joe PRIVMSG nickServ@services.kestrune.net :help");
    EXPECT_THAT(h.take(), ElementsAre(HasSubstr(":nickServ NOTICE joe :Please do not send")));
    // ServicesAccess -1 puts joe on services ignore; once more the "@x" suffix is cut from the
    // notice's sender.
    h.user("joe").ServicesAccess = -1;
    h.user("joe").FloodCount = 0;
    Route(":joe PRIVMSG CHANSERV@x :help");
    EXPECT_THAT(h.take(), ElementsAre(HasSubstr(":CHANSERV NOTICE joe :You are not allowed")));
}

// Starting at 254, all five messages are dropped and the count stops at 255 rather than reaching
// 259. No notice is sent, because the warning is tied to the message that first crosses the limit.
TEST_F(Routing, FloodCountSaturatesAndStaysDropped) {
    h.user("joe").FloodCount = 254;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Route(":joe PRIVMSG NickServ :help")->service, Service::None);
    }
    EXPECT_EQ(h.user("joe").FloodCount, 255);
    EXPECT_THAT(h.sent(), IsEmpty());
}

// An ignored plain user is refused with a notice naming the channel to join. An operator with the
// same -1 access is still routed.
TEST_F(Routing, IgnoredUsersAreRefusedUnlessOperators) {
    h.user("joe").ServicesAccess = -1;
    EXPECT_EQ(Route(":joe PRIVMSG MEMOSERV :list")->service, Service::None);
    EXPECT_THAT(h.take(), ElementsAre(":MEMOSERV NOTICE joe :You are not allowed to use services "
                                      "because you are on services ignore.  Join #MyNet to see "
                                      "why you were ignored."));
    h.user("op").ServicesAccess = -1;
    EXPECT_EQ(Route(":op PRIVMSG MemoServ :list")->service, Service::MemoServ);
}

// The reply comes from the service's own spelling, so "operserv" is answered as "OperServ".
// Everything after PING is echoed, including words past the eighth. A PING with no closing \001 is
// answered as "\001PING " with no closing \001 either.
TEST_F(Routing, CtcpPingIsAnsweredByTheServiceAddressed) {
    struct Case { const char* line; std::vector<std::string> sent; };
    const Case cases[] = {
        {":joe PRIVMSG OperServ :\001PING 12345\001", {":OperServ NOTICE joe :\001PING 12345\001"}},
        {":joe PRIVMSG operserv :\001PING", {":OperServ NOTICE joe :\001PING "}},
        // Clients send seconds and microseconds: both go back, with the \001.
        {":joe PRIVMSG NickServ :\001PING 1700000000 123456\001",
         {":NickServ NOTICE joe :\001PING 1700000000 123456\001"}},
        {":joe PRIVMSG OperServ :\001PING 1700000000 123456\001",
         {":OperServ NOTICE joe :\001PING 1700000000 123456\001"}},
        // Past the eighth line word too.
        {":joe PRIVMSG ChanServ :\001PING a b c d e f\001",
         {":ChanServ NOTICE joe :\001PING a b c d e f\001"}},
        {":joe PRIVMSG memoserv :\001PING x\001", {":MemoServ NOTICE joe :\001PING x\001"}},
        {":joe PRIVMSG chanserv :\001PING x\001", {":ChanServ NOTICE joe :\001PING x\001"}},
        // The addressed form is not a PING target: it is handed over as a command.
        {":joe PRIVMSG NickServ@services.kestrune.net :\001PING x\001", {}},
    };
    // The counter is reset each time so that the eight PINGs never trigger a flood warning.
    for (const Case& c : cases) {
        h.user("joe").FloodCount = 0;
        Route(c.line);
        EXPECT_EQ(h.take(), c.sent) << c.line;
    }
    // The addressed PING is not answered; instead NickServ receives it as the command "!ping".
    const auto routed = Route(":joe PRIVMSG NickServ@services.kestrune.net :\001PING x\001");
    EXPECT_EQ(routed->service, Service::NickServ);
    EXPECT_EQ(routed->request.command, "!ping");
}

// A non-operator gets a notice, and the attempt is logged with the full nick!user@host and the
// message text.
TEST_F(Routing, OperServIsForIrcOperatorsOnly) {
    EXPECT_EQ(Route(":joe PRIVMSG OperServ :akill add *@*")->service, Service::None);
    EXPECT_THAT(h.take(),
                ElementsAre(":OperServ NOTICE joe :Sorry, only IRCops can use this service."));
    EXPECT_THAT(h.log(), HasSubstr("] Failed OperServ request by a nonoper "
                                   "joe!joe@ppp1.example.org : :akill add *@*\r\n"));
    // The "@server" form meets the same gate; after h.oper("joe") the plain form routes.
    EXPECT_EQ(Route(":joe PRIVMSG OperServ@services.kestrune.net :help")->service, Service::None);
    h.oper("joe");
    EXPECT_EQ(Route(":joe PRIVMSG OperServ :help")->service, Service::OperServ);
}

// VERSION is not answered during routing; the service receives it as the command "!version!" and
// nothing is sent.
TEST_F(Routing, CtcpVersionReachesTheServiceAsACommand) {
    const auto routed = Route(":joe PRIVMSG NickServ :\001VERSION\001");
    EXPECT_EQ(routed->service, Service::NickServ);
    EXPECT_EQ(routed->request.command, "!version!");
    EXPECT_THAT(h.sent(), IsEmpty());
}

}  // namespace
}  // namespace kestrune::testing

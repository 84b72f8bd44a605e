/*
 * Checks the InspIRCd 3 line builders by comparing each built string with the exact text expected
 * on the wire. Each builder returns a std::string, so one table of built and expected pairs is
 * filled and then compared in a single loop. The builders share no state, so the order of the rows
 * does not matter.
 */
#include "link/inspircd_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrune::inspircd {
namespace {

// One row: the line a builder produced and the text it must equal byte for byte.
struct LineCase {
    std::string built;
    const char* expected;
};

// Every expected line is one a real InspIRCd 3 accepted in this form.
TEST(InspircdLines, EachKindHasItsExactForm) {
    // The client fed to Uid below. Its one host fills both host fields of the UID line, its
    // timestamp is reused as the signon time, and its address goes out as 0.0.0.0.
    const ClientIntroduction nickServ{"42SAAAAAA", 1797135944, "NickServ", "NickServ",
                                      "services.test.net", "+io", "Nickname Service"};
    // Some rows pin edge cases. An empty account name still ends in a bare ':'. An empty prefix
    // mode leaves the FJOIN member as ",UID". Numeric names the source SID twice. Pong takes any
    // SID as its source, a juped one such as 420 included.
    const LineCase cases[] = {
        {CapabStart(), "CAPAB START 1205"},
        {CapabEnd(), "CAPAB END"},
        {Server("services.test.net", "linkpass", "42S", "Test Services"),
         "SERVER services.test.net linkpass 0 42S :Test Services"},
        {Burst("42S", 1797135944), ":42S BURST 1797135944"},
        {EndBurst("42S"), ":42S ENDBURST"},
        {Uid("42S", nickServ),
         ":42S UID 42SAAAAAA 1797135944 NickServ services.test.net services.test.net NickServ "
         "0.0.0.0 1797135944 +io :Nickname Service"},
        {IntroduceServer("42S", "evil.hub.net", "420", "Juped: bad links"),
         ":42S SERVER evil.hub.net 420 :Juped: bad links"},
        {Squit("42S", "Evil.Hub.Net", "No longer juped."), ":42S SQUIT Evil.Hub.Net :No longer juped."},
        {Message("42SAAAAAA", "NOTICE", "01AAAAAAA", "Hello joe"), ":42SAAAAAA NOTICE 01AAAAAAA :Hello joe"},
        {Message("42SAAAAAD", "NOTICE", "$*", "[Global Notice] hi"), ":42SAAAAAD NOTICE $* :[Global Notice] hi"},
        {Kill("42S", "01AAAAAAA", "services.test.net (Killed)"),
         ":42S KILL 01AAAAAAA :services.test.net (Killed)"},
        {Quit("42SAAAAAC", "bye"), ":42SAAAAAC QUIT :bye"},
        {UserMode("42S", "01AAAAAAA", "+r"), ":42S MODE 01AAAAAAA +r"},
        {AccountName("42S", "01AAAAAAA", "joe"), ":42S METADATA 01AAAAAAA accountname :joe"},
        {AccountName("42S", "01AAAAAAA", ""), ":42S METADATA 01AAAAAAA accountname :"},
        {Fjoin("42S", "#chan", 1797135982, "o", "42SAAAAAB"), ":42S FJOIN #chan 1797135982 + :o,42SAAAAAB"},
        {Fjoin("42S", "#new", 1797136913, "", "42SAAAAAB"), ":42S FJOIN #new 1797136913 + :,42SAAAAAB"},
        {Fmode("42SAAAAAB", "#chan", 1797135982, "+o 01AAAAAAA"), ":42SAAAAAB FMODE #chan 1797135982 +o 01AAAAAAA"},
        {Mode("42SAAAAAB", "#room", "-ispklmnt *"), ":42SAAAAAB MODE #room -ispklmnt *"},
        {Ftopic("42SAAAAAB", "#chan", 1797135982, 1797135990, "ChanServ", "Kept topic"),
         ":42SAAAAAB FTOPIC #chan 1797135982 1797135990 ChanServ :Kept topic"},
        {Part("42SAAAAAB", "#chan"), ":42SAAAAAB PART #chan"},
        {Kick("42SAAAAAB", "#chan", "01AAAAAAA", "Go away"), ":42SAAAAAB KICK #chan 01AAAAAAA :Go away"},
        {Invite("42SAAAAAB", "01AAAAAAA", "#chan", 1797135982), ":42SAAAAAB INVITE 01AAAAAAA #chan 1797135982"},
        {Wallops("42SAAAAAA", "wallops from NickServ"), ":42SAAAAAA WALLOPS :wallops from NickServ"},
        {Wallops("42S", "Establishing Services..."), ":42S WALLOPS :Establishing Services..."},
        {ServerNotice("42S", "boss added jupe evil.hub.net"), ":42S SNONOTICE A :boss added jupe evil.hub.net"},
        {Numeric("42S", "01AAAAAAB", "433", ":The nickname you are using is registered"),
         ":42S NUM 42S 01AAAAAAB 433 :The nickname you are using is registered"},
        {AddGline("42S", "bad@127.0.0.1", "services.test.net", 1797136114, "AutoKilled"),
         ":42S ADDLINE G bad@127.0.0.1 services.test.net 1797136114 0 :AutoKilled"},
        {DelGline("42S", "bad@127.0.0.1"), ":42S DELLINE G bad@127.0.0.1"},
        {Pong("42S", "01A"), ":42S PONG 01A"},
        {Pong("420", "01A"), ":420 PONG 01A"},
    };
    // EXPECT_EQ rather than ASSERT, so one wrong builder does not hide the rows after it; a
    // failure prints both strings.
    for (const LineCase& c : cases) EXPECT_EQ(c.built, c.expected);
}

}  // namespace
}  // namespace kestrune::inspircd

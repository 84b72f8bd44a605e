/*
 * Checks ParseWireLine, which cuts one received line into three parts: a source with its ':'
 * removed, a command, and parameters. A leading tag block is skipped. The call returns false when
 * no command is found, and Param(n) reads past the last parameter as an empty string.
 */
#include "link/inspircd_wire.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrune {
namespace {

using ::testing::ElementsAreArray;

// One row: the raw line and the source, command and parameters it must yield. An empty source
// means the line had no prefix.
struct WireCase {
    const char* line;
    const char* source;
    const char* command;
    std::vector<std::string> params;
};

TEST(InspircdWire, CutsLinesIntoSourceCommandAndParameters) {
    const WireCase cases[] = {
        {"CAPAB START 1205", "", "CAPAB", {"START", "1205"}},
        {"SERVER irc.test.net linkpass 0 01A :Test hub", "", "SERVER",
         {"irc.test.net", "linkpass", "0", "01A", "Test hub"}},
        {":01A UID 01AAAAAAA 1797135947 joe 127.0.0.1 127.0.0.1 joe 127.0.0.1 1797135947 + :A user",
         "01A", "UID",
         {"01AAAAAAA", "1797135947", "joe", "127.0.0.1", "127.0.0.1", "joe", "127.0.0.1",
          "1797135947", "+", "A user"}},
        {":01A FJOIN #room 1797136185 +nt :ov,01AAAAAAA:0 ,01AAAAAAB:1", "01A", "FJOIN",
         {"#room", "1797136185", "+nt", "ov,01AAAAAAA:0 ,01AAAAAAB:1"}},
        // A trailing text keeps its colons and blanks; an empty one is a parameter.
        {":01AAAAAAA PRIVMSG 42SAAAAAA :a :b  c ", "01AAAAAAA", "PRIVMSG",
         {"42SAAAAAA", "a :b  c "}},
        {":42S METADATA 01AAAAAAA accountname :", "42S", "METADATA", {"01AAAAAAA", "accountname", ""}},
        // Tags are skipped; runs of blanks separate like one.
        {"@time=2026-12-13T04:00:00Z :01A  PING   42S", "01A", "PING", {"42S"}},
        {":01A ENDBURST", "01A", "ENDBURST", {}},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.line);
        WireLine wire;
        ASSERT_TRUE(ParseWireLine(c.line, wire));
        EXPECT_EQ(wire.source, c.source);
        EXPECT_EQ(wire.command, c.command);
        // The parsed parameters are copied into strings, so gmock can compare them with the
        // expected vector.
        std::vector<std::string> params(wire.params.begin(), wire.params.end());
        EXPECT_THAT(params, ElementsAreArray(c.params));
    }
}

TEST(InspircdWire, LinesWithoutACommandAreRefusedAndShortOnesReadEmpty) {
    WireLine wire;
    for (const char* line : {"", "   ", ":01A", "@tag", "@tag :01A "}) {
        SCOPED_TRACE(line);
        // Empty, blank, prefix-only and tag-only lines all lack a command, so each is refused.
        EXPECT_FALSE(ParseWireLine(line, wire));
    }
    ASSERT_TRUE(ParseWireLine(":01A KICK #room", wire));
    EXPECT_EQ(wire.Param(0), "#room");
    // This KICK has one parameter. Indexes 1 and 7 lie beyond it and read empty instead of
    // failing.
    EXPECT_EQ(wire.Param(1), "");
    EXPECT_EQ(wire.Param(7), "");
}

}  // namespace
}  // namespace kestrune

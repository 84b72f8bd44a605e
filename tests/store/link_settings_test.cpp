#include "store/link_settings.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(LinkSettings, AClassicSetUpWritesNoFile) {
    EXPECT_EQ(LinkSettingsText(LinkSettings{}), "");
    const LinkSettingsRead read = ParseLinkSettings("");
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.settings.serverType, ServerType::Classic);
    EXPECT_EQ(read.settings.sid, "");
}

TEST(LinkSettings, TheFileReadsBackAsWritten) {
    struct Case {
        LinkSettings settings;
        const char* text;
    };
    const Case cases[] = {
        {{ServerType::Inspircd3, "42S"}, "server-type=inspircd3\r\nsid=42S\r\n"},
        {{ServerType::Inspircd3, ""}, "server-type=inspircd3\r\n"},
        {{ServerType::Classic, "42S"}, "server-type=classic\r\nsid=42S\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LinkSettingsText(c.settings), c.text);
        const LinkSettingsRead read = ParseLinkSettings(c.text);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.settings.serverType, c.settings.serverType);
        EXPECT_EQ(read.settings.sid, c.settings.sid);
    }
}

TEST(LinkSettings, LinesEndingInLfAloneAndUnknownKeysAreRead) {
    const LinkSettingsRead read = ParseLinkSettings("colour=blue\nsid=42S\nnoise\nserver-type=inspircd3");
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.settings.serverType, ServerType::Inspircd3);
    EXPECT_EQ(read.settings.sid, "42S");
}

TEST(LinkSettings, AnUnknownServerTypeIsRefused) {
    for (const char* text : {"server-type=unreal6\r\n", "server-type=\r\n", "server-type=InspIRCd3\r\n"}) {
        SCOPED_TRACE(text);
        const LinkSettingsRead read = ParseLinkSettings(text);
        EXPECT_NE(read.error.find("unknown IRC server type \""), std::string::npos) << read.error;
        EXPECT_NE(read.error.find("(the types are classic, inspircd3)"), std::string::npos) << read.error;
    }
}

}  // namespace
}  // namespace kestrune

// The server type and SID as lines of kestrune.conf, which they share with
// other settings: bytes on disk for each state, the other lines kept.
#include "store/link_settings.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "store/store_error.h"
#include "support/temp_dir.h"

namespace kestrune::testing {
namespace {

// Each case seeds kestrune.conf (or leaves it absent), writes the settings, checks the exact bytes
// on disk, then reads the settings back.
TEST(LinkSettings, WrittenAsLinesOfKestruneConfBesideTheOthers) {
    struct Case {
        const char* name;
        const char* before;  // nullptr: no file
        LinkSettings settings;
        const char* after;   // nullptr: no file
    };
    // Classic with an empty SID writes no lines. A changed line is replaced where it stands and a
    // new one is added at the end. When dropping the link lines leaves nothing, the file is
    // removed.
    const Case cases[] = {
        {"classic: no file", nullptr, {}, nullptr},
        {"inspircd", nullptr, {ServerType::Inspircd3, "42S"}, "server-type=inspircd3\nsid=42S\n"},
        {"a type without a sid", nullptr, {ServerType::Inspircd3, ""}, "server-type=inspircd3\n"},
        {"a sid kept for later", nullptr, {ServerType::Classic, "42S"}, "sid=42S\n"},
        {"other lines stay in place", "http-listen=8087\nsid=1AB\nlater=x\n",
         {ServerType::Inspircd3, "42S"}, "http-listen=8087\nsid=42S\nlater=x\nserver-type=inspircd3\n"},
        {"back to classic keeps the others", "server-type=inspircd3\nhttp-listen=8087\nsid=42S\n",
         {}, "http-listen=8087\n"},
        {"back to classic with nothing else: no file", "server-type=inspircd3\nsid=42S\n", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.File("kestrune.conf");
        if (c.before != nullptr) WriteFile(file, c.before);
        WriteLinkSettings(dir.path(), c.settings);
        if (c.after == nullptr) {
            EXPECT_FALSE(std::filesystem::exists(file));
        } else {
            EXPECT_EQ(ReadFile(file), c.after);
        }
        // Reading back must give the same type and SID, including when no file exists.
        const LinkSettings read = ReadLinkSettings(dir.path());
        EXPECT_EQ(read.serverType, c.settings.serverType);
        EXPECT_EQ(read.sid, c.settings.sid);
    }
}

TEST(LinkSettings, AFileWithCrLfLineEndsReads) {
    TempDir dir;
    // Lines ending in CRLF must read the same as LF lines, so "\r" is not left on the SID.
    WriteFile(dir.File("kestrune.conf"), "server-type=inspircd3\r\nsid=42S\r\n");
    const LinkSettings read = ReadLinkSettings(dir.path());
    EXPECT_EQ(read.serverType, ServerType::Inspircd3);
    EXPECT_EQ(read.sid, "42S");
}

TEST(LinkSettings, AnUnknownServerTypeIsRefused) {
    // Type names match case-sensitively, so "InspIRCd3" and the empty name are refused like an
    // unknown type.
    for (const char* type : {"unreal6", "", "InspIRCd3"}) {
        SCOPED_TRACE(type);
        TempDir dir;
        WriteFile(dir.File("kestrune.conf"), "server-type=" + std::string(type) + "\n");
        try {
            ReadLinkSettings(dir.path());
            // Reached only when no StoreError was thrown.
            ADD_FAILURE() << "read";
        } catch (const StoreError& error) {
            // The message names the file path, quotes the refused type and lists the accepted
            // types.
            EXPECT_EQ(std::string(error.what()),
                      dir.File("kestrune.conf") + ": unknown IRC server type \"" + type +
                          "\" (the types are classic, inspircd3)");
        }
    }
}

}  // namespace
}  // namespace kestrune::testing

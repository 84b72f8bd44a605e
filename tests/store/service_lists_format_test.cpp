// services.conf and services.ni on the store alone: bytes in, records and
// texts out, and back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "store/service_lists.h"
#include "store/settings_file.h"
#include "support/temp_dir.h"

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Each line is a letter, a colon and fields. Colons inside the last field ("abuse: spam", "12:30")
// must survive the round trip.
TEST(ServiceListsFormat, AReadFileIsFormattedBackAsItStood) {
    const std::string file =
        "A:Jane Admin:jane:jane@example.org\r\n"
        "J:juped.example.net:abuse: spam\r\n"
        "C:*@*.dialup.example:3:5\r\n"
        "K:*dialup*:*:guest\r\n"
        "X:*.flood.example:*:bot*\r\n"
        "G:Welcome: enjoy your stay\r\n"
        "M:Meeting at 12:30\r\n";
    auto lists = std::make_unique<ServiceLists>();
    ServiceListsReading reading;
    // M lines go to reading.motd rather than the lists, an A line sets adminRead, and notes holds
    // messages about dropped lines.
    ParseServiceLists(file, *lists, reading);
    EXPECT_TRUE(reading.adminRead);
    EXPECT_THAT(reading.motd, ElementsAre("Meeting at 12:30"));
    EXPECT_TRUE(reading.notes.empty());
    // With the greeting flag on and the motd passed back, formatting reproduces the file byte for
    // byte, in the same order of line kinds.
    EXPECT_EQ(FormatServiceLists(*lists, true, reading.motd), file);
    // Without the greeting switched on there is no G line.
    EXPECT_THAT(FormatServiceLists(*lists, false, {}), ::testing::Not(HasSubstr("G:")));
}

TEST(ServiceListsFormat, ABadLimitStopsTheReadingWithWhatCameBeforeKept) {
    auto lists = std::make_unique<ServiceLists>();
    lists->AdminName = "kept";
    ServiceListsReading reading;
    // The non-numeric limit in the C line throws StoreError. The M and K lines before it stay
    // read, the C record is not counted, the later M line is never reached, and the preset
    // AdminName stays because no A line was read.
    EXPECT_THROW(ParseServiceLists("M:before\r\nK:h:*:u\r\nC:*@x:3:many\r\nM:after\r\n", *lists,
                                   reading),
                 StoreError);
    EXPECT_EQ(lists->AutoKillCount, 1);
    EXPECT_EQ(lists->CloneLimitCount, 0);
    EXPECT_FALSE(reading.adminRead);
    EXPECT_EQ(lists->AdminName.view(), "kept");
    EXPECT_THAT(reading.motd, ElementsAre("before"));
}

TEST(ServiceListsFormat, LinesBeyondAFullListAreDroppedAndNoted) {
    std::string file;
    // Two lines more than kListRoom; the note below shows kListRoom is 128.
    for (std::size_t i = 0; i < kListRoom + 2; ++i) {
        file += "X:host" + std::to_string(i) + ":*:u\r\n";
    }
    auto lists = std::make_unique<ServiceLists>();
    ServiceListsReading reading;
    ParseServiceLists(file, *lists, reading);
    EXPECT_EQ(lists->IgnoreCount, kListRoom);
    EXPECT_THAT(reading.notes,
                ElementsAre("services.conf: 2 services ignore (X) lines beyond the 128 the list "
                            "holds were dropped."));
}

TEST(SettingsFile, AMissingFileIsCreatedWithTheDefaultsAndReadBack) {
    TempDir dir;
    // A missing file is created with default values at exactly kSettingsSize bytes and then read,
    // so NickServNick comes back as "NickServ".
    const SettingsRecord read = ReadSettingsFile(dir.File("services.ni"));
    EXPECT_EQ(read.NickServNick.view(), "NickServ");
    EXPECT_EQ(ReadFile(dir.File("services.ni")).size(), kSettingsSize);

    SettingsRecord changed = read;
    changed.Port = "7000";
    WriteSettingsFile(dir.File("services.ni"), changed);
    EXPECT_EQ(ReadSettingsFile(dir.File("services.ni")).Port.view(), "7000");
}

TEST(SettingsFile, AFileOfTheWrongSizeIsRefusedAndLeftAsItIs) {
    TempDir dir;
    // 100 bytes is not kSettingsSize, so reading throws and the file is not rewritten.
    WriteFile(dir.File("services.ni"), std::string(100, '\x07'));
    EXPECT_THROW(ReadSettingsFile(dir.File("services.ni")), StoreError);
    EXPECT_EQ(ReadFile(dir.File("services.ni")), std::string(100, '\x07'));
}

}  // namespace
}  // namespace kestrune

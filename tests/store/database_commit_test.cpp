// What an interrupted save of a database pair leaves, and what is made of
// it: the files a commit record vouches for are put in place, temporaries
// without one are removed; a reader that changes nothing sees the pair as it
// will be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/channel_table.h"
#include "store/database_commit.h"
#include "store/database_image.h"
#include "store/nick_store.h"
#include "support/temp_dir.h"

namespace kestrune {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

struct Leftover {
    const char* name;
    bool record;
    bool nicksTemporary;
    bool channelsTemporary;
    // What the pair holds afterwards ('o' old, 'n' new) and the text.
    const char* after;
    const char* text;
};

void PrintTo(const Leftover& c, std::ostream* os) { *os << c.name; }

class InterruptedCommit : public ::testing::TestWithParam<Leftover> {};

TEST_P(InterruptedCommit, IsFinishedWithTheRecordAndUndoneWithout) {
    const Leftover& c = GetParam();
    TempDir dir;
    // Killed during a commit: both temporaries were written, then the
    // record made (or not), then the files renamed one by one.
    WriteFile(dir.File("nicks.lst"), c.record && !c.nicksTemporary ? "new nicks" : "old nicks");
    WriteFile(dir.File("chans.lst"), c.record && !c.channelsTemporary ? "new chans" : "old chans");
    if (c.nicksTemporary) WriteFile(dir.File("nicks.lst.tmp"), "new nicks");
    if (c.channelsTemporary) WriteFile(dir.File("chans.lst.tmp"), "new chans");
    if (c.record) WriteFile(dir.File("databases.lst.commit"), "");

    const std::string readerSees = ReadFile(CommittedPath(dir.path(), kMainDatabases, "nicks.lst")) +
                                   "|" +
                                   ReadFile(CommittedPath(dir.path(), kMainDatabases, "chans.lst"));
    const std::vector<std::string> texts = FinishInterruptedCommit(dir.path(), kMainDatabases);

    const std::string expected = c.after[0] == 'n' ? "new nicks|new chans" : "old nicks|old chans";
    EXPECT_EQ(ReadFile(dir.File("nicks.lst")) + "|" + ReadFile(dir.File("chans.lst")), expected);
    EXPECT_EQ(readerSees, expected);
    if (*c.text == '\0') {
        EXPECT_TRUE(texts.empty());
    } else {
        EXPECT_EQ(texts, std::vector<std::string>{c.text});
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"chans.lst", "nicks.lst"}));
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, InterruptedCommit,
    ::testing::Values(
        Leftover{"Nothing", false, false, false, "o", ""},
        Leftover{"NicksWritten", false, true, false, "o",
                 "Interrupted save of nicks.lst and chans.lst undone: nicks.lst.tmp removed; "
                 "both files stay as the save before left them."},
        Leftover{"BothWritten", false, true, true, "o",
                 "Interrupted save of nicks.lst and chans.lst undone: nicks.lst.tmp and "
                 "chans.lst.tmp removed; both files stay as the save before left them."},
        Leftover{"Committed", true, true, true, "n",
                 "Interrupted save of nicks.lst and chans.lst completed: nicks.lst.tmp and "
                 "chans.lst.tmp put in place."},
        Leftover{"NicksRenamed", true, false, true, "n",
                 "Interrupted save of nicks.lst and chans.lst completed: chans.lst.tmp put in "
                 "place."},
        Leftover{"BothRenamed", true, false, false, "n",
                 "Interrupted save of nicks.lst and chans.lst completed: both files were already "
                 "in place."}),
    [](const auto& info) { return std::string(info.param.name); });

// The commands that look into the databases read what start-up will load
// and change nothing: here nicks.lst is already the new file, chans.lst the
// old one, and the record says chans.lst.tmp is to follow.
TEST(InterruptedCommit, TheDatabaseCommandsReadTheCommittedPairAndChangeNothing) {
    TempDir dir;
    auto nicks = std::make_unique<NickStore>();
    auto channels = std::make_unique<ChannelTable>();
    const std::uint16_t carol = AddNick(*nicks, "Carol", "pw", "c@host", "C", 46000.0);
    AddChannel(*channels, *nicks, "#c", carol, "pw", "c", 46000.0);
    WriteFile(dir.File("nicks.lst"), ImageBytes(*nicks));
    WriteFile(dir.File("chans.lst.tmp"), ImageBytes(*channels));
    WriteFile(dir.File("databases.lst.commit"), "");
    WriteFile(dir.File("chans.lst"), ImageBytes(*std::make_unique<ChannelTable>()));

    const StoredDatabases stored = ReadStoredDatabases(dir.path());
    ASSERT_EQ(stored.channels->ChannelCount, 1);
    EXPECT_EQ(stored.channels->Channels[1].Name.view(), "#c");
    EXPECT_EQ(stored.nicks->NickTable[stored.channels->Channels[1].Founder].Nick.view(), "Carol");
    EXPECT_TRUE(std::filesystem::exists(dir.File("databases.lst.commit")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("chans.lst.tmp")));
}

}  // namespace
}  // namespace kestrune

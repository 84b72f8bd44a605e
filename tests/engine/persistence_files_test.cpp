// nicks.lst and chans.lst: first start, the backup rule, crash-safe writes,
// files of the wrong size, the repairs after loading, and expiry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "store/channel_table.h"
#include "engine/persistence.h"
#include "services/nick/expiry.h"
#include "store/database_files.h"
#include "store/nick_store.h"
#include "store/settings_file.h"
#include "support/harness.h"

namespace kestrune {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::Harness;
using testing::ReadFile;
using testing::WriteFile;

// The nick file holds 512 records of 1160 bytes (593920 bytes, indexes 0 to 511), a 2-byte
// NickCount, 4096 memo texts of 241 bytes, 4096 senders of 73 bytes and a 2-byte MemoPoolCount:
// 593920 + 2 + 987136 + 299008 + 2 = 1880068.
constexpr std::size_t kNickFileSize = 1880068;
// The channel file is 256 records of 1836 bytes (470016) followed by four bytes, and the first two
// of those hold ChannelCount, as the first-start test checks.
constexpr std::size_t kChannelFileSize = 470020;

// Copies the store object's bytes exactly as they sit in memory. The tests compare saved files
// against this, so a save must write the in-memory image with no conversion or reordering.
std::string BytesOf(const NickStore& store) {
    return {reinterpret_cast<const char*>(&store), sizeof store};
}

// With databasesLoaded false and no files present, the load creates both files at full size. They
// are all zero except the sentinel in nick slot 0: a length byte of 12 followed by UNREGISTERED.
// The flag is then set, so later saves go ahead.
TEST(DatabaseFiles, FirstStartCreatesEmptyDatabasesWithTheSentinel) {
    Harness h;
    h.engine->databasesLoaded = false;
    LoadDatabases(*h.engine);
    EXPECT_TRUE(h.engine->databasesLoaded);
    const std::string nicks = ReadFile(h.dir.File("nicks.lst"));
    const std::string chans = ReadFile(h.dir.File("chans.lst"));
    ASSERT_EQ(nicks.size(), kNickFileSize);
    ASSERT_EQ(chans.size(), kChannelFileSize);
    EXPECT_EQ(nicks.substr(0, 13), "\x0cUNREGISTERED");
    EXPECT_EQ(nicks.substr(593920, 2), std::string(2, '\0'));   // NickCount
    EXPECT_EQ(chans.substr(470016, 2), std::string(2, '\0'));   // ChannelCount
    EXPECT_EQ(h.engine->nicks->NickCount, 0);
    // The write goes through nicks.lst.tmp, and its absence shows the temporary file was moved
    // into place rather than left behind.
    EXPECT_FALSE(std::filesystem::exists(h.dir.File("nicks.lst.tmp")));
}

// One damaged-file case: which file, how many bytes it holds, the size the load requires, and
// whether it is short. Only a short file makes the error carry the end-of-file message.
struct WrongSize {
    const char* file;
    std::size_t size;
    std::size_t expected;
    bool shortFile;
};

// Lets gtest name each parameter in failure output by file and size instead of dumping its raw
// bytes.
void PrintTo(const WrongSize& c, std::ostream* os) { *os << c.file << " of " << c.size; }

class WrongSizeFile : public ::testing::TestWithParam<WrongSize> {};

TEST_P(WrongSizeFile, StopsTheLoadAndIsNeverWrittenOver) {
    const WrongSize& c = GetParam();
    Harness h;
    // The other file is fine, so only the wrong one can stop the load.
    WriteFile(h.dir.File("nicks.lst"), std::string(kNickFileSize, '\0'));
    WriteFile(h.dir.File("chans.lst"), std::string(kChannelFileSize, '\0'));
    // The content itself plays no part in the case; what is checked afterwards is that these exact
    // bytes survive untouched.
    const std::string content(c.size, '\x5a');
    WriteFile(h.dir.File(c.file), content);

    // LoadDatabases must throw StoreError, and returning normally fails the test. The message
    // names the path, the actual byte count and the required one, for example 1000 and 1880068 for
    // the short nick file.
    try {
        LoadDatabases(*h.engine);
        FAIL() << "the load went on";
    } catch (const StoreError& error) {
        const std::string message = error.what();
        EXPECT_THAT(message, HasSubstr(h.dir.File(c.file)));
        EXPECT_THAT(message, HasSubstr(std::to_string(c.size) + " bytes"));
        EXPECT_THAT(message, HasSubstr(std::to_string(c.expected) + " bytes"));
        if (c.shortFile) {
            EXPECT_THAT(message, HasSubstr("Read beyond end of file"));
        } else {
            EXPECT_THAT(message, Not(HasSubstr("Read beyond end of file")));
        }
    }
    // A refused load leaves databasesLoaded false, and that flag is what makes every later save
    // skip.
    EXPECT_FALSE(h.engine->databasesLoaded);
    EXPECT_EQ(h.engine->nicks->NickCount, 0);   // nothing half-loaded

    // The routine save later in the run leaves both files alone.
    EXPECT_EQ(SaveDatabases(*h.engine, SaveNotice::Announced), SaveResult::Skipped);
    // The damaged file keeps its exact bytes. Even an announced save sends no WALLOPS and only
    // logs that nothing was saved.
    EXPECT_TRUE(ReadFile(h.dir.File(c.file)) == content);
    EXPECT_TRUE(h.take().empty());
    EXPECT_THAT(h.log(), HasSubstr("Databases not saved"));
}

// The lengths include short, empty, one byte too long, two bytes short and twice the size, so
// lengths both below and above the required size must stop the load.
INSTANTIATE_TEST_SUITE_P(
    Files, WrongSizeFile,
    ::testing::Values(WrongSize{"nicks.lst", 1000, kNickFileSize, true},
                      WrongSize{"nicks.lst", 0, kNickFileSize, true},
                      WrongSize{"nicks.lst", kNickFileSize + 1, kNickFileSize, false},
                      WrongSize{"chans.lst", kChannelFileSize - 2, kChannelFileSize, true},
                      WrongSize{"chans.lst", 2 * kChannelFileSize, kChannelFileSize, false}));

// The same flag guards saving when start-up never reached the load: the save reports Skipped and
// creates no file, so empty tables never reach the disk.
TEST(DatabaseFiles, SaveBeforeAnyLoadWritesNothing) {
    Harness h;
    h.engine->databasesLoaded = false;   // start-up stopped before the load
    EXPECT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Skipped);
    EXPECT_FALSE(std::filesystem::exists(h.dir.File("nicks.lst")));
}

// One save at a given uptime, with whether it is announced and whether a backup is expected.
struct BackupCase {
    std::uint32_t uptimeMinutes;
    bool announce;
    bool backup;
};

void PrintTo(const BackupCase& c, std::ostream* os) {
    *os << c.uptimeMinutes << " minutes" << (c.announce ? ", announced" : "");
}

class BackupRule : public ::testing::TestWithParam<BackupCase> {};

// The cases pin a backup to uptimeMinutes modulo 60 being below 15. Announced saves add two
// WALLOPS after any backup line, and a quiet save without a backup sends nothing at all.
TEST_P(BackupRule, BackupsInTheFirstQuarterOfEveryLinkedHour) {
    const BackupCase& c = GetParam();
    Harness h;
    h.engine->names.serverName = "services.my.net";
    h.engine->uptimeMinutes = c.uptimeMinutes;
    const SaveNotice notice = c.announce ? SaveNotice::Announced : SaveNotice::Quiet;
    ASSERT_EQ(SaveDatabases(*h.engine, notice), SaveResult::Saved);

    // The backup notice must come before the announcement of the save itself, since the lines are
    // compared in order.
    std::vector<std::string> expected;
    if (c.backup) expected.push_back(":services.my.net WALLOPS :Saving Backup Databases.");
    if (c.announce) expected.push_back(":services.my.net WALLOPS :Saving Services Database...");
    if (c.announce) expected.push_back(":services.my.net WALLOPS :Database saved.");
    EXPECT_EQ(h.take(), expected);
    // Both .bak files appear together or not at all, while the .lst files are written at full size
    // every time.
    EXPECT_EQ(std::filesystem::exists(h.dir.File("nicks.bak")), c.backup);
    EXPECT_EQ(std::filesystem::exists(h.dir.File("chans.bak")), c.backup);
    EXPECT_EQ(ReadFile(h.dir.File("nicks.lst")).size(), kNickFileSize);
    EXPECT_EQ(ReadFile(h.dir.File("chans.lst")).size(), kChannelFileSize);
}

// 73 % 60 = 13 is under 15, so a backup is made; 80 gives 20, so none. 0 and 14 are the ends of
// the window and 15 is the first minute past it; 60 wraps to 0 and backs up again.
INSTANTIATE_TEST_SUITE_P(Uptime, BackupRule,
                         ::testing::Values(BackupCase{73, false, true}, BackupCase{80, false, false},
                                           BackupCase{0, true, true}, BackupCase{14, true, true},
                                           BackupCase{15, true, false},
                                           BackupCase{60, false, true}));

// With the socket disconnected, an announced save still writes the files and the backup, but sends
// no lines at all.
TEST(DatabaseFiles, UnlinkedSavesWriteTheFilesWithoutLines) {
    Harness h;
    h.socket.SetConnected(false);
    ASSERT_EQ(SaveDatabases(*h.engine, SaveNotice::Announced), SaveResult::Saved);
    EXPECT_TRUE(h.take().empty());
    EXPECT_TRUE(std::filesystem::exists(h.dir.File("nicks.bak")));
    EXPECT_TRUE(std::filesystem::exists(h.dir.File("nicks.lst")));
}

TEST(DatabaseFiles, AFailedWriteLeavesTheOldFileAndSaysSo) {
    Harness h;
    // At 30 minutes the save is past the backup window, so only the .lst files are involved.
    h.engine->uptimeMinutes = 30;
    ASSERT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Saved);
    const std::string before = ReadFile(h.dir.File("nicks.lst"));
    // Changes the table so that the next save would write different bytes, which makes any
    // overwrite detectable.
    AddNick(*h.engine->nicks, "Joe", "pw", "joe@host", "Joe", 46000.0);
    // The temporary file cannot be created where a directory stands.
    std::filesystem::create_directory(h.dir.File("nicks.lst.tmp"));

    // The failed temporary write must leave nicks.lst with the earlier save's bytes, and the
    // console shows exactly one message box, naming the file.
    EXPECT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Failed);
    EXPECT_TRUE(ReadFile(h.dir.File("nicks.lst")) == before);
    ASSERT_EQ(h.console.messageBoxes.size(), 1u);
    EXPECT_THAT(h.console.messageBoxes[0], HasSubstr("nicks.lst"));
}

// The saved nick file and its backup both equal the raw bytes of the store, and neither temporary
// file remains afterwards.
TEST(DatabaseFiles, SaveWritesTheSameBytesAsTheTables) {
    Harness h;
    AddNick(*h.engine->nicks, "Joe", "pw", "joe@host", "Joe", 46000.0);
    ASSERT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Saved);
    EXPECT_TRUE(ReadFile(h.dir.File("nicks.lst")) == BytesOf(*h.engine->nicks));
    EXPECT_TRUE(ReadFile(h.dir.File("nicks.bak")) == BytesOf(*h.engine->nicks));
    EXPECT_FALSE(std::filesystem::exists(h.dir.File("nicks.lst.tmp")));
    EXPECT_FALSE(std::filesystem::exists(h.dir.File("chans.lst.tmp")));
}

// A nick store image to damage, with one nick "Joe" at index 1.
struct Image {
    // The stores are built apart from the engine, so damage made to them reaches the engine only
    // through the files that Write produces.
    std::unique_ptr<NickStore> nicks = std::make_unique<NickStore>();
    std::unique_ptr<ChannelTable> channels = std::make_unique<ChannelTable>();
    Image() {
        AddNick(*nicks, "Joe", "pw", "joe@host", "Joe", 46000.0);
        // Joe forwards memos to himself, a valid value, so each test changes only the field it
        // means to damage.
        nicks->NickTable[1].MemoForward = 1;
    }
    // Writes both stores as their raw bytes; the channel table stays all zero unless a test fills
    // it.
    void Write(const Harness& h) const {
        WriteFile(h.dir.File("nicks.lst"), BytesOf(*nicks));
        WriteFile(h.dir.File("chans.lst"),
                  std::string_view(reinterpret_cast<const char*>(channels.get()),
                                   sizeof *channels));
    }
};

// MemoForward 0 names the sentinel. The load turns it into the nick's own index, 1, and does not
// count this among the logged repairs.
TEST(DatabaseRepairs, ForwardingToNobodyBecomesForwardingToSelf) {
    Harness h;
    Image image;
    image.nicks->NickTable[1].MemoForward = 0;
    image.Write(h);
    LoadDatabases(*h.engine);
    EXPECT_EQ(h.engine->nicks->NickTable[1].MemoForward, 1);
    EXPECT_THAT(h.log(), Not(HasSubstr("Repaired")));   // an ordinary repair
}

// A record has room for 64 memo positions (layout offsets 968 to 1096, 2 bytes each), so a count
// of 70 is not trusted. The count, the unread count and every unread flag up to 64 go to zero.
TEST(DatabaseRepairs, MemoCountAbove64IsZeroAndItsUnreadFlagsCleared) {
    Harness h;
    Image image;
    NickRecord& joe = image.nicks->NickTable[1];
    joe.MemoCount = 70;
    joe.UnreadCount = 9;
    joe.MemoUnread[1] = 1;
    joe.MemoUnread[30] = 1;
    joe.MemoUnread[64] = 1;
    image.Write(h);
    LoadDatabases(*h.engine);
    const NickRecord& loaded = h.engine->nicks->NickTable[1];
    EXPECT_EQ(loaded.MemoCount, 0);
    EXPECT_EQ(loaded.UnreadCount, 0);
    EXPECT_EQ(loaded.MemoUnread[1], 0);
    EXPECT_EQ(loaded.MemoUnread[64], 0);
}

// Both memos are added unread, then the second flag is cleared. The load ignores the stored 40 and
// counts the flags, giving 1, while MemoCount stays 2.
TEST(DatabaseRepairs, UnreadCountIsRecountedFromTheFlags) {
    Harness h;
    Image image;
    AddMemo(*image.nicks, 1, "Ann", "one");
    AddMemo(*image.nicks, 1, "Ann", "two");
    image.nicks->NickTable[1].UnreadCount = 40;
    image.nicks->NickTable[1].MemoUnread[2] = 0;
    image.Write(h);
    LoadDatabases(*h.engine);
    EXPECT_EQ(h.engine->nicks->NickTable[1].UnreadCount, 1);
    EXPECT_EQ(h.engine->nicks->NickTable[1].MemoCount, 2);
}

// Each count is cut to what its table holds: 511 nicks because slot 0 is the sentinel, 4096 pool
// slots, 10 access masks and 256 channels.
TEST(DatabaseRepairs, CountsBeyondTheTablesAreCutAndLogged) {
    Harness h;
    Image image;
    image.nicks->NickCount = 600;
    image.nicks->MemoPoolCount = 5000;
    image.nicks->NickTable[1].AccessCount = 200;
    image.channels->ChannelCount = 300;
    ChannelRecord& first = image.channels->Channels[1];
    first.Founder = 1;
    // 255 is the largest value a one-byte count can hold.
    first.AopCount = 255;
    first.SopCount = 61;
    first.AvoiceCount = 25;
    first.CofounderCount = 5;
    first.AkickCount = 17;
    image.Write(h);

    LoadDatabases(*h.engine);
    const NickStore& nicks = *h.engine->nicks;
    const ChannelRecord& loaded = h.engine->channels->Channels[1];
    EXPECT_EQ(nicks.NickCount, 511);
    EXPECT_EQ(nicks.MemoPoolCount, 4096);
    EXPECT_EQ(nicks.NickTable[1].AccessCount, 10);
    EXPECT_EQ(h.engine->channels->ChannelCount, 256);
    // 103 = (428 − 222) / 2 aop entries, and the other per-channel limits follow from the layout
    // offsets the same way: 60 sops, 24 avoices, 4 cofounders and 16 akicks.
    EXPECT_EQ(loaded.AopCount, 103);
    EXPECT_EQ(loaded.SopCount, 60);
    EXPECT_EQ(loaded.AvoiceCount, 24);
    EXPECT_EQ(loaded.CofounderCount, 4);
    EXPECT_EQ(loaded.AkickCount, 16);
    // Each cut is logged with file, record and both values. This channel has no name, hence the
    // empty parentheses.
    const std::string log = h.log();
    EXPECT_THAT(log, HasSubstr("Repaired nicks.lst: NickCount 600 cut to 511"));
    EXPECT_THAT(log, HasSubstr("Repaired nicks.lst: MemoPoolCount 5000 cut to 4096"));
    EXPECT_THAT(log, HasSubstr("Repaired nicks.lst: nick 1 (Joe): AccessCount 200 cut to 10"));
    EXPECT_THAT(log, HasSubstr("Repaired chans.lst: ChannelCount 300 cut to 256"));
    EXPECT_THAT(log, HasSubstr("Repaired chans.lst: channel 1 (): AopCount 255 cut to 103"));

    // Every table operation stays inside after the repair.
    EXPECT_EQ(AddNick(*h.engine->nicks, "More", "pw", "a@b", "M", 46000.0), 0);
    // With 511 nicks the table is full, so AddNick returns 0. Deleting nick 1 then brings the
    // count to 510, so the cut count agrees with what the operations use.
    DeleteNick(*h.engine->nicks, *h.engine->channels, 1);
    EXPECT_EQ(h.engine->nicks->NickCount, 510);
}

// Indexes are checked against the loaded counts as well as the array sizes. Ann's forward 900,
// Joe's slot 3000 (two pool slots in use), founder 700 and Aop entry 512 are out of range. Sop
// entry 3 fits the array but exceeds NickCount 2.
TEST(DatabaseRepairs, IndexesPointingOutsideAreCleared) {
    Harness h;
    Image image;
    AddNick(*image.nicks, "Ann", "pw", "ann@host", "Ann", 46000.0);
    NickStore& nicks = *image.nicks;
    nicks.NickTable[2].MemoForward = 900;
    AddMemo(nicks, 1, "Ann", "first");
    AddMemo(nicks, 1, "Ann", "second");
    nicks.NickTable[1].MemoSlots[1] = 3000;   // beyond the pool
    ChannelRecord& channel = image.channels->Channels[1];
    image.channels->ChannelCount = 1;
    channel.Name = "#c";
    channel.Founder = 700;
    channel.AopCount = 2;
    channel.AopList[1] = 2;
    channel.AopList[2] = 512;
    channel.SopCount = 1;
    channel.SopList[1] = 3;   // inside the array, but no nick holds it
    image.Write(h);

    LoadDatabases(*h.engine);
    const NickStore& loaded = *h.engine->nicks;
    // The cleared forward then falls under the forward-to-nobody rule and becomes Ann's own index,
    // 2.
    EXPECT_EQ(loaded.NickTable[2].MemoForward, 2);
    // Dropping memo position 1 moves "second" up to position 1, so MemoCount goes from 2 to 1.
    EXPECT_EQ(loaded.NickTable[1].MemoCount, 1);
    EXPECT_EQ(loaded.MemoText[loaded.NickTable[1].MemoSlots[1]].view(), "second");
    const ChannelRecord& c = h.engine->channels->Channels[1];
    // Bad entries are zeroed in place and not shifted: Aop entry 1, a real nick, stays where it
    // was.
    EXPECT_EQ(c.Founder, 0);
    EXPECT_EQ(c.AopList[1], 2);
    EXPECT_EQ(c.AopList[2], 0);
    EXPECT_EQ(c.SopList[1], 0);
    const std::string log = h.log();
    EXPECT_THAT(log, HasSubstr("nick 2 (Ann): MemoForward 900 names no nick; cleared"));
    EXPECT_THAT(log, HasSubstr("nick 1 (Joe): 1 memos outside the memo pool dropped"));
    EXPECT_THAT(log, HasSubstr("channel 1 (#c): Founder 700 names no nick; cleared"));
    EXPECT_THAT(log, HasSubstr("channel 1 (#c): AopList: 1 entries naming no nick cleared"));

    // The remaining memo deletes cleanly.
    DeleteAllMemos(*h.engine->nicks, 1);
    // Pool slot 1, which held "first", is named by no memo after the repair. Deleting Joe's last
    // memo frees only slot 2, so the count falls from 2 to 1.
    EXPECT_EQ(h.engine->nicks->MemoPoolCount, 1);   // the orphaned slot stays
}

// Two memo positions naming one pool slot, of one nick and of two: the first
// in table order keeps it, and deleting what is left touches nobody else's.
TEST(DatabaseRepairs, APoolSlotNamedTwiceStaysWithItsFirstPosition) {
    Harness h;
    Image image;
    AddNick(*image.nicks, "Ann", "pw", "ann@host", "Ann", 46000.0);
    NickStore& nicks = *image.nicks;
    nicks.NickTable[2].MemoForward = 2;
    AddMemo(nicks, 1, "Bob", "joe's first");    // slot 1
    AddMemo(nicks, 1, "Bob", "joe's second");   // slot 2
    AddMemo(nicks, 2, "Bob", "ann's");          // slot 3
    AddMemo(nicks, 2, "Bob", "ann's too");      // slot 4
    // Joe names slot 1 at both positions and Ann names it at position 1. Nick 1 comes before nick
    // 2 in table order, so only Joe's first position keeps slot 1.
    nicks.NickTable[1].MemoSlots[2] = 1;        // joe: twice slot 1
    nicks.NickTable[2].MemoSlots[1] = 1;        // ann: slot 1 as well
    // This flag belongs to Ann's dropped position and leaves with it; her unread memo at position
    // 2 moves up together with its flag.
    nicks.NickTable[2].MemoUnread[1] = 1;
    image.Write(h);

    LoadDatabases(*h.engine);
    const NickStore& loaded = *h.engine->nicks;
    const NickRecord& joe = loaded.NickTable[1];
    const NickRecord& ann = loaded.NickTable[2];
    // Joe keeps one unread memo in slot 1. Ann keeps slot 4, "ann's too", now at position 1, with
    // her second flag clear.
    ASSERT_EQ(joe.MemoCount, 1);
    EXPECT_EQ(joe.MemoSlots[1], 1);
    EXPECT_EQ(joe.UnreadCount, 1);
    ASSERT_EQ(ann.MemoCount, 1);
    EXPECT_EQ(loaded.MemoText[ann.MemoSlots[1]].view(), "ann's too");
    EXPECT_EQ(ann.UnreadCount, 1);
    EXPECT_EQ(ann.MemoUnread[2], 0);
    const std::string log = h.log();
    EXPECT_THAT(log, HasSubstr("Repaired nicks.lst: nick 1 (Joe): 1 memos sharing a pool slot "
                               "with an earlier memo dropped"));
    EXPECT_THAT(log, HasSubstr("Repaired nicks.lst: nick 2 (Ann): 1 memos sharing a pool slot "
                               "with an earlier memo dropped"));

    // Deleting Joe's memo frees slot 1, and Ann's memo must still read the same text afterwards.
    // loaded is a reference into the engine's store, so this read sees the state after the delete.
    DeleteMemo(*h.engine->nicks, 1, 1);
    EXPECT_EQ(loaded.MemoText[ann.MemoSlots[1]].view(), "ann's too");
}

// The cases sit on both sides of each edge. 0–12, 100–103 and 231–254 are kept; 13, 50, 104, 230
// and 255 are set to 0 and logged by field name.
TEST(DatabaseRepairs, AnEnforceCounterOutsideItsStatesIsCleared) {
    struct Case {
        std::uint8_t counter;
        bool kept;
    };
    for (const Case c : {Case{0, true}, Case{12, true}, Case{13, false}, Case{50, false},
                         Case{100, true}, Case{103, true}, Case{104, false}, Case{230, false},
                         Case{231, true}, Case{254, true}, Case{255, false}}) {
        Harness h;
        Image image;
        image.nicks->NickTable[1].EnforceCounter = c.counter;
        image.Write(h);
        LoadDatabases(*h.engine);
        EXPECT_EQ(h.engine->nicks->NickTable[1].EnforceCounter, c.kept ? c.counter : 0)
            << int{c.counter};
        EXPECT_EQ(h.log().find("EnforceCounter") == std::string::npos, c.kept) << int{c.counter};
    }
}

// 200 exceeds the 30 bytes of room for a nick (layout offsets 0 and 31). The load reads only 30
// bytes, which no longer spell just "Joe", so FindNick returns 0.
TEST(DatabaseRepairs, ATextLongerThanItsRoomReadsAsItsRoom) {
    Harness h;
    Image image;
    image.nicks->NickTable[1].Nick.length = 200;   // room is 30
    image.Write(h);
    LoadDatabases(*h.engine);
    EXPECT_EQ(h.engine->nicks->NickTable[1].Nick.size(), 30u);
    EXPECT_EQ(FindNick(*h.engine->nicks, "Joe"), 0);
}

class Expiry : public ::testing::Test {
protected:
    // Like Image, each nick forwards to itself, so only lastSeen differs between the registered
    // nicks.
    std::uint16_t Register(std::string_view nick, double lastSeen) {
        NickStore& nicks = *h.engine->nicks;
        const std::uint16_t index = AddNick(nicks, nick, "pw", "a@b", "R", lastSeen);
        nicks.NickTable[index].MemoForward = index;
        return index;
    }
    Harness h;
    // now is read from h.clock, which is declared first. Members initialise in declaration order,
    // so swapping the two would read an unconstructed harness.
    const double now = h.clock.now;
};

// Ages are in days: 365 days stays, while 1814400.5 days is past the threshold and goes unless
// NoExpire is 255. Two of the three nicks remain.
TEST_F(Expiry, TheThresholdIsInDaysSoAYearOldNickStays) {
    Register("Year", now - 365.0);
    Register("Ancient", now - 1814400.5);
    const std::uint16_t kept = Register("Kept", now - 1814400.5);
    h.engine->nicks->NickTable[kept].NoExpire = 255;
    ExpireRecords(*h.engine, h.engine->link);
    const NickStore& nicks = *h.engine->nicks;
    EXPECT_EQ(nicks.NickCount, 2);
    EXPECT_NE(FindNick(nicks, "Year"), 0);
    EXPECT_NE(FindNick(nicks, "Kept"), 0);
    EXPECT_EQ(FindNick(nicks, "Ancient"), 0);
}

// #old goes because its founder expires, though it was opped just now. #stale goes because its
// LastOpped is past the threshold, and #young, opped 10 days ago, stays.
TEST_F(Expiry, AnExpiredFounderTakesItsChannelsBeforeTheChannelPass) {
    const std::uint16_t old1 = Register("Old1", now - 1814401.0);
    const std::uint16_t young = Register("Young", now);
    ChannelTable& channels = *h.engine->channels;
    AddChannel(channels, *h.engine->nicks, "#old", old1, "pw", "d", now);
    AddChannel(channels, *h.engine->nicks, "#young", young, "pw", "d", now);
    channels.Channels[2].LastOpped = now - 10.0;
    const std::uint16_t stale =
        AddChannel(channels, *h.engine->nicks, "#stale", young, "pw", "d", now);
    channels.Channels[stale].LastOpped = now - 1814400.01;
    ExpireRecords(*h.engine, h.engine->link);
    EXPECT_EQ(channels.ChannelCount, 1);
    EXPECT_EQ(channels.Channels[1].Name.view(), "#young");
    // Deleting Old1 at index 1 moves Young from 2 to 1, and the surviving channel's Founder
    // follows it.
    EXPECT_EQ(channels.Channels[1].Founder, 1);   // Young moved into slot 1
}

// The settings file needs 388 bytes. A 100-byte one throws with both sizes in the message and
// leaves settingsLoaded false, so a later SaveSettings is Skipped and the console's defaults never
// replace the file.
TEST(SettingsFile, AShortFileStopsStartUpAndIsNotWrittenOver) {
    Harness h;
    WriteFile(h.dir.File("services.ni"), std::string(100, '\x07'));
    try {
        LoadSettings(*h.engine);
        FAIL() << "the short file loaded";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Read beyond end of file"));
        EXPECT_THAT(error.what(), HasSubstr(h.dir.File("services.ni") + " is 100 bytes long"));
        EXPECT_THAT(error.what(), HasSubstr("388 bytes"));
    }
    EXPECT_FALSE(h.engine->settingsLoaded);
    EXPECT_EQ(SaveSettings(*h.engine), SaveResult::Skipped);  // the console still holds the defaults
    EXPECT_EQ(ReadFile(h.dir.File("services.ni")), std::string(100, '\x07'));
}

// A first save creates files readable and writable by the owner only. Permissions set afterwards
// carry over to the file the next save writes.
TEST(DatabaseFiles, NewFilesAreTheOwnersAndAFilesPermissionsSurviveASave) {
    namespace fs = std::filesystem;
    Harness h;
    ASSERT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Saved);
    EXPECT_EQ(fs::status(h.dir.File("nicks.lst")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(h.dir.File("chans.lst"), fs::perms::owner_read | fs::perms::owner_write |
                                                 fs::perms::group_read);
    ASSERT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Saved);
    EXPECT_EQ(fs::status(h.dir.File("chans.lst")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace kestrune

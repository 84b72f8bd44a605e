// The byte layouts of nicks.lst, chans.lst and services.ni, checked with
// plain offsets into the files and never through the record structs: a file
// built byte by byte loads, and what the program saves sits where the layout
// puts it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "store/channel_table.h"
#include "engine/persistence.h"
#include "store/database_files.h"
#include "store/nick_store.h"
#include "store/settings_file.h"
#include "support/harness.h"

namespace kestrune {
namespace {

using testing::Harness;
using testing::ReadFile;
using testing::WriteFile;

// nicks.lst
constexpr std::size_t kNickRecordSize = 1160;
// 1880068 = 512 × 1160 record bytes + 2 for NickCount + 4096 × 241 memo texts + 4096 × 73 senders
// + 2 for MemoPoolCount.
constexpr std::size_t kNickFileSize = 1880068;
// NickCount follows the 512 records: 512 × 1160 = 593920.
constexpr std::size_t kNickCountAt = 593920;
// 593922 + 4096 × 241 = 1581058, where the senders begin.
constexpr std::size_t kMemoTextAt = 593922;     // 241 bytes per slot
// 1581058 + 4096 × 73 = 1880066, where MemoPoolCount sits.
constexpr std::size_t kMemoSenderAt = 1581058;  // 73 bytes per slot
constexpr std::size_t kMemoPoolCountAt = 1880066;
// NickRecord fields
constexpr std::size_t kNick = 0, kPassword = 31, kRealName = 52, kStaffLevel = 148,
                      kLastAddress = 149, kUrl = 222, kNoExpire = 291, kMemoForward = 292,
                      kIgnoreMemos = 294, kAccessMasks = 295 /* 65 each */, kAccessCount = 945,
                      kMemoCount = 946, kUnreadCount = 947, kEnforceCounter = 948,
                      kKillEnforce = 949, kRegistered = 952, kLastSeen = 960,
                      kMemoSlots = 968 /* 2 each */, kMemoUnread = 1096;

// chans.lst
constexpr std::size_t kChannelRecordSize = 1836;
// 256 records of 1836 bytes end at 470016, and ChannelCount takes two of the four bytes after
// them.
constexpr std::size_t kChannelFileSize = 470020;
constexpr std::size_t kChannelCountAt = 470016;
// ChannelRecord fields
constexpr std::size_t kName = 0, kFounder = 66, kChanPassword = 68, kDescription = 89,
                      kAopCount = 218, kSopCount = 219, kAkickCount = 220,
                      kServInChannel = 221, kAopList = 222, kAvoiceList = 428,
                      kAvoiceCount = 476, kCofounderCount = 477, kSopList = 478,
                      kCofounderList = 598, kAkickList = 606 /* 53 each */, kLeaveOps = 1454,
                      kInviteOnly = 1455, kSecret = 1456, kModerated = 1457, kProtect = 1458,
                      kTopic = 1459, kRestrict = 1714, kTopicSetter = 1715, kChanUrl = 1746,
                      kChanRegistered = 1820, kLastOpped = 1828;

// Nick records count from 0, with slot 0 holding the sentinel, so index i starts at i × 1160.
std::size_t NickAt(std::size_t index) { return index * kNickRecordSize; }
// Channel records count from 1 and the file has no slot for 0, so channel k starts at (k − 1) ×
// 1836, and channel 1 sits at offset 0.
std::size_t ChannelAt(std::size_t k) { return (k - 1) * kChannelRecordSize; }

void PutU8(std::string& bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = static_cast<char>(value);
}
// Little-endian order: 513 is written as the byte 1 followed by the byte 2.
void PutU16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}
// A text field is a length byte followed by that many bytes. Bytes after the text are left as they
// were, so the buffer must start zeroed to match what a save writes.
void PutText(std::string& bytes, std::size_t at, std::string_view text) {
    bytes[at] = static_cast<char>(text.size());
    bytes.replace(at + 1, text.size(), text);
}
// Dates are 8-byte IEEE doubles, least significant byte first, so fractional values such as
// 45000.5 survive bit for bit.
void PutDate(std::string& bytes, std::size_t at, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::uint8_t GetU8(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]);
}
// Reassembles the little-endian pair that PutU16 writes.
std::uint16_t GetU16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(GetU8(bytes, at) | GetU8(bytes, at + 1) << 8);
}
// Returns only the length-prefixed text, ignoring any bytes left in the room after it.
std::string GetText(const std::string& bytes, std::size_t at) {
    return bytes.substr(at + 1, GetU8(bytes, at));
}
// The inverse of PutDate. bit_cast makes date comparisons exact, with no rounding.
double GetDate(const std::string& bytes, std::size_t at) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t{GetU8(bytes, at + i)} << (8 * i);
    return std::bit_cast<double>(bits);
}

// Both values have fractional parts, so a save that dropped the fraction would fail the exact
// comparisons.
constexpr double kRegisteredAt = 45000.5;
constexpr double kSeenAt = 46000.75;

// Two nicks, joe (staff, two masks, two memos, forwards to himself) and ann
// (forwards to joe, banished url), and one channel founded by joe.
std::string HandBuiltNicks() {
    // Every byte not set below stays zero. The byte-for-byte save test shows the program writes
    // the same zeros back for unused fields and slots.
    std::string bytes(kNickFileSize, '\0');
    PutU16(bytes, kNickCountAt, 2);

    const std::size_t joe = NickAt(1);
    // The brackets let the test check the load's lookup against a differently cased, brace-spelled
    // form of the name.
    PutText(bytes, joe + kNick, "Joe[1]");
    PutText(bytes, joe + kPassword, "s3cret");
    PutText(bytes, joe + kRealName, "Joe Bloggs");
    PutU8(bytes, joe + kStaffLevel, 2);
    PutText(bytes, joe + kLastAddress, "joe@ppp1.example.org");
    PutText(bytes, joe + kUrl, "http://joe.example.org/");
    // 255 is the NoExpire value the expiry test shows keeps a nick.
    PutU8(bytes, joe + kNoExpire, 255);
    PutU16(bytes, joe + kMemoForward, 1);
    // Access masks take 65 bytes each, and the file's first mask sits at offset 0. The struct
    // numbers them from 1, so this second mask reads back as AccessMasks[2].
    PutText(bytes, joe + kAccessMasks + 0 * 65, "joe@*.example.org");
    PutText(bytes, joe + kAccessMasks + 1 * 65, "*@10.0.0.*");
    PutU8(bytes, joe + kAccessCount, 2);
    PutU8(bytes, joe + kMemoCount, 2);
    PutU8(bytes, joe + kUnreadCount, 1);
    PutU8(bytes, joe + kEnforceCounter, 3);
    PutU8(bytes, joe + kKillEnforce, 1);
    PutDate(bytes, joe + kRegistered, kRegisteredAt);
    PutDate(bytes, joe + kLastSeen, kSeenAt);
    // Memo positions are 2-byte pool slot numbers counted from 1, and pool slot s sits at
    // kMemoTextAt + (s − 1) × 241. Position order need not follow pool order.
    PutU16(bytes, joe + kMemoSlots + 2 * 0, 2);   // memo 1 in pool slot 2
    PutU16(bytes, joe + kMemoSlots + 2 * 1, 1);   // memo 2 in pool slot 1
    // Only position 1 is unread, matching UnreadCount 1, so the load's recount changes nothing.
    PutU8(bytes, joe + kMemoUnread + 0, 1);

    const std::size_t ann = NickAt(2);
    PutText(bytes, ann + kNick, "Ann");
    PutText(bytes, ann + kPassword, "");
    PutText(bytes, ann + kLastAddress, "ann@host.example.com");
    // A valid index, so the load keeps Ann's forward to Joe as written.
    PutU16(bytes, ann + kMemoForward, 1);
    PutU8(bytes, ann + kIgnoreMemos, 1);
    PutDate(bytes, ann + kRegistered, kRegisteredAt);
    PutDate(bytes, ann + kLastSeen, kRegisteredAt);

    PutU16(bytes, kMemoPoolCountAt, 2);
    PutText(bytes, kMemoTextAt + 0 * 241, "older memo: read");
    PutText(bytes, kMemoSenderAt + 0 * 73, "Ann");
    PutText(bytes, kMemoTextAt + 1 * 241, "newer memo: unread");
    PutText(bytes, kMemoSenderAt + 1 * 73, "[Global Memo]");

    // Slot 0 as another program might leave it: the load puts the sentinel back.
    PutText(bytes, NickAt(0) + kNick, "garbage");
    return bytes;
}

// One channel, #Help, founded by joe. Each count matches the entries written, so no repair applies
// to it.
std::string HandBuiltChannels() {
    std::string bytes(kChannelFileSize, '\0');
    PutU16(bytes, kChannelCountAt, 1);
    const std::size_t c = ChannelAt(1);
    PutText(bytes, c + kName, "#Help");
    PutU16(bytes, c + kFounder, 1);
    PutText(bytes, c + kChanPassword, "chanpw");
    PutText(bytes, c + kDescription, "The help channel");
    PutU8(bytes, c + kAopCount, 2);
    // Aop entries are 2-byte nick indexes packed from offset 222; the load keeps the zero entry at
    // position 2 in place.
    PutU16(bytes, c + kAopList + 0, 2);
    PutU16(bytes, c + kAopList + 2, 0);   // a dropped nick
    PutU8(bytes, c + kSopCount, 1);
    PutU16(bytes, c + kSopList, 1);
    PutU8(bytes, c + kAvoiceCount, 1);
    PutU16(bytes, c + kAvoiceList, 2);
    PutU8(bytes, c + kCofounderCount, 1);
    PutU16(bytes, c + kCofounderList, 2);
    PutU8(bytes, c + kAkickCount, 2);
    // Akick entries are 53-byte text rooms rather than nick indexes.
    PutText(bytes, c + kAkickList + 0 * 53, "*!*@bad.example.net");
    PutText(bytes, c + kAkickList + 1 * 53, "spam*!*@*");
    PutU8(bytes, c + kServInChannel, 1);
    PutU8(bytes, c + kLeaveOps, 1);
    PutU8(bytes, c + kSecret, 1);
    PutU8(bytes, c + kProtect, 1);
    PutU8(bytes, c + kRestrict, 1);
    PutText(bytes, c + kTopic, "Ask your question: someone will answer");
    PutText(bytes, c + kTopicSetter, "Joe[1]");
    PutText(bytes, c + kChanUrl, "http://help.example.org/");
    PutDate(bytes, c + kChanRegistered, kRegisteredAt);
    PutDate(bytes, c + kLastOpped, kSeenAt);
    return bytes;
}

// Reads every field back through the structs, so any offset where the constants and the structs
// disagree fails here.
TEST(StoreLayout, FilesBuiltByteByByteLoadIntoTheTables) {
    Harness h;
    WriteFile(h.dir.File("nicks.lst"), HandBuiltNicks());
    WriteFile(h.dir.File("chans.lst"), HandBuiltChannels());
    LoadDatabases(*h.engine);
    const NickStore& nicks = *h.engine->nicks;
    const ChannelTable& channels = *h.engine->channels;

    EXPECT_EQ(nicks.NickCount, 2);
    EXPECT_EQ(nicks.NickTable[0].Nick.view(), "UNREGISTERED");
    // "joe{1}" finds "Joe[1]", so the lookup folds both letter case and brackets to braces.
    ASSERT_EQ(FindNick(nicks, "joe{1}"), 1);
    const NickRecord& joe = nicks.NickTable[1];
    EXPECT_EQ(joe.Password.view(), "s3cret");
    EXPECT_EQ(joe.RealName.view(), "Joe Bloggs");
    EXPECT_EQ(joe.StaffLevel, 2);
    EXPECT_EQ(joe.LastAddress.view(), "joe@ppp1.example.org");
    EXPECT_EQ(joe.Url.view(), "http://joe.example.org/");
    EXPECT_EQ(joe.NoExpire, 255);
    EXPECT_EQ(joe.AccessCount, 2);
    EXPECT_EQ(joe.AccessMasks[2].view(), "*@10.0.0.*");
    EXPECT_EQ(joe.EnforceCounter, 3);
    EXPECT_EQ(joe.KillEnforce, 1);
    EXPECT_EQ(double(joe.Registered), kRegisteredAt);
    EXPECT_EQ(double(joe.LastSeen), kSeenAt);
    EXPECT_EQ(joe.MemoCount, 2);
    EXPECT_EQ(joe.UnreadCount, 1);
    // Position 1 names pool slot 2, so it reads the newer memo even though slot 1 comes first in
    // the pool.
    EXPECT_EQ(nicks.MemoText[joe.MemoSlots[1]].view(), "newer memo: unread");
    EXPECT_EQ(nicks.MemoSender[joe.MemoSlots[1]].view(), "[Global Memo]");
    EXPECT_EQ(nicks.MemoSender[joe.MemoSlots[2]].view(), "Ann");
    EXPECT_EQ(joe.MemoUnread[1], 1);
    EXPECT_EQ(joe.MemoUnread[2], 0);

    ASSERT_EQ(FindNick(nicks, "ANN"), 2);
    EXPECT_TRUE(nicks.NickTable[2].Password.empty());
    EXPECT_EQ(nicks.NickTable[2].MemoForward, 1);
    EXPECT_EQ(nicks.NickTable[2].IgnoreMemos, 1);

    ASSERT_EQ(FindChannel(channels, "#help"), 1);
    const ChannelRecord& help = channels.Channels[1];
    EXPECT_EQ(help.Founder, 1);
    EXPECT_EQ(help.Password.view(), "chanpw");
    EXPECT_EQ(help.Description.view(), "The help channel");
    EXPECT_EQ(help.AopCount, 2);
    EXPECT_EQ(help.AopList[1], 2);
    // The zero entry stays where it was written.
    EXPECT_EQ(help.AopList[2], 0);
    EXPECT_EQ(help.SopList[1], 1);
    EXPECT_EQ(help.AvoiceList[1], 2);
    EXPECT_EQ(help.CofounderList[1], 2);
    EXPECT_EQ(help.AkickList[2].view(), "spam*!*@*");
    EXPECT_EQ(help.ServInChannel, 1);
    EXPECT_EQ(help.LeaveOps, 1);
    // Fields never written read back as zero.
    EXPECT_EQ(help.InviteOnly, 0);
    EXPECT_EQ(help.Secret, 1);
    EXPECT_EQ(help.Moderated, 0);
    EXPECT_EQ(help.Protect, 1);
    EXPECT_EQ(help.Restrict, 1);
    EXPECT_EQ(help.Topic.view(), "Ask your question: someone will answer");
    EXPECT_EQ(help.TopicSetter.view(), "Joe[1]");
    EXPECT_EQ(help.Url.view(), "http://help.example.org/");
    EXPECT_EQ(double(help.Registered), kRegisteredAt);
    EXPECT_EQ(double(help.LastOpped), kSeenAt);
}

// Loads the hand-built files, then saves at 30 minutes so no backup is made. The only difference
// allowed is the sentinel in slot 0.
TEST(StoreLayout, ALoadedFileIsSavedBackByteForByte) {
    Harness h;
    std::string nicks = HandBuiltNicks();
    WriteFile(h.dir.File("nicks.lst"), nicks);
    WriteFile(h.dir.File("chans.lst"), HandBuiltChannels());
    LoadDatabases(*h.engine);
    h.engine->uptimeMinutes = 30;   // no backup
    ASSERT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Saved);

    // Applies the load's sentinel to the expected image.
    PutText(nicks, NickAt(0) + kNick, "UNREGISTERED");   // the load's only change
    const std::string saved = ReadFile(h.dir.File("nicks.lst"));
    ASSERT_EQ(saved.size(), kNickFileSize);
    // 13 bytes are the length byte and the twelve letters. From record 1 to the end of the file
    // every byte must match, both counts and the whole memo pool included.
    EXPECT_EQ(saved.substr(NickAt(0), 13), nicks.substr(NickAt(0), 13));
    EXPECT_TRUE(saved.substr(NickAt(1)) == nicks.substr(NickAt(1)));
    // The channel file has nothing to repair and comes back identical.
    EXPECT_TRUE(ReadFile(h.dir.File("chans.lst")) == HandBuiltChannels());
}

// Builds the tables through the program's own operations and saves them, then reads the file with
// the offsets alone.
TEST(StoreLayout, SavedRecordsSitWhereTheLayoutPutsThem) {
    Harness h;
    Engine& engine = *h.engine;
    NickStore& nicks = *engine.nicks;
    const std::uint16_t joe = AddNick(nicks, "Joe", "pw1", "joe@a.example", "Joe B", 46001.5);
    nicks.NickTable[joe].MemoForward = joe;
    const std::uint16_t ann = AddNick(nicks, "Ann", "pw2", "ann@b.example", "Ann C", 46002.25);
    // Ann forwards to Joe's index, which is saved as 1.
    nicks.NickTable[ann].MemoForward = joe;
    nicks.NickTable[ann].StaffLevel = 3;
    AddAccessMask(nicks, ann, "ann@*.example");
    // Ann's memo is added first, so it takes pool slot 1 and Joe's takes slot 2.
    ASSERT_TRUE(AddMemo(nicks, ann, "Joe", "hello ann"));
    ASSERT_TRUE(AddMemo(nicks, joe, "Ann", "hello joe"));
    const std::uint16_t help = AddChannel(*engine.channels, nicks, "#help", ann, "cpw",
                                          "Help here", 46003.0);
    ASSERT_EQ(AddToChannelList(*engine.channels, nicks, ChannelList::Aop, help, "joe"), 0);
    ASSERT_EQ(AddToChannelList(*engine.channels, nicks, ChannelList::Akick, help, "x!*@*"), 0);
    // 20 minutes is outside the backup window, so only the .lst files are written.
    engine.uptimeMinutes = 20;
    ASSERT_EQ(SaveDatabases(engine, SaveNotice::Quiet), SaveResult::Saved);

    const std::string n = ReadFile(h.dir.File("nicks.lst"));
    ASSERT_EQ(n.size(), kNickFileSize);
    EXPECT_EQ(GetU16(n, kNickCountAt), 2);
    EXPECT_EQ(GetText(n, NickAt(0) + kNick), "UNREGISTERED");
    EXPECT_EQ(GetText(n, NickAt(1) + kNick), "Joe");
    EXPECT_EQ(GetText(n, NickAt(2) + kNick), "Ann");
    EXPECT_EQ(GetText(n, NickAt(2) + kPassword), "pw2");
    EXPECT_EQ(GetText(n, NickAt(2) + kRealName), "Ann C");
    EXPECT_EQ(GetText(n, NickAt(2) + kLastAddress), "ann@b.example");
    EXPECT_EQ(GetU8(n, NickAt(2) + kStaffLevel), 3);
    EXPECT_EQ(GetU16(n, NickAt(2) + kMemoForward), 1);
    EXPECT_EQ(GetU8(n, NickAt(2) + kAccessCount), 1);
    EXPECT_EQ(GetText(n, NickAt(2) + kAccessMasks), "ann@*.example");
    EXPECT_EQ(GetDate(n, NickAt(2) + kRegistered), 46002.25);
    // A new nick's LastSeen equals its registration date.
    EXPECT_EQ(GetDate(n, NickAt(2) + kLastSeen), 46002.25);
    EXPECT_EQ(GetU8(n, NickAt(2) + kMemoCount), 1);
    EXPECT_EQ(GetU8(n, NickAt(2) + kUnreadCount), 1);
    EXPECT_EQ(GetU16(n, NickAt(2) + kMemoSlots), 1);
    EXPECT_EQ(GetU8(n, NickAt(2) + kMemoUnread), 1);
    EXPECT_EQ(GetU16(n, NickAt(1) + kMemoSlots), 2);
    EXPECT_EQ(GetU16(n, kMemoPoolCountAt), 2);
    EXPECT_EQ(GetText(n, kMemoTextAt + 0 * 241), "hello ann");
    EXPECT_EQ(GetText(n, kMemoSenderAt + 0 * 73), "Joe");
    EXPECT_EQ(GetText(n, kMemoTextAt + 1 * 241), "hello joe");

    const std::string c = ReadFile(h.dir.File("chans.lst"));
    ASSERT_EQ(c.size(), kChannelFileSize);
    EXPECT_EQ(GetU16(c, kChannelCountAt), 1);
    EXPECT_EQ(GetText(c, ChannelAt(1) + kName), "#help");
    // Founder is stored as Ann's index, 2.
    EXPECT_EQ(GetU16(c, ChannelAt(1) + kFounder), 2);
    EXPECT_EQ(GetText(c, ChannelAt(1) + kChanPassword), "cpw");
    EXPECT_EQ(GetText(c, ChannelAt(1) + kDescription), "Help here");
    // A new channel's topic starts as its description, and its setter as the founder's nick.
    EXPECT_EQ(GetText(c, ChannelAt(1) + kTopic), "Help here");
    EXPECT_EQ(GetText(c, ChannelAt(1) + kTopicSetter), "Ann");
    EXPECT_EQ(GetU8(c, ChannelAt(1) + kAopCount), 1);
    // The Aop entry stores Joe's index 1, not his name.
    EXPECT_EQ(GetU16(c, ChannelAt(1) + kAopList), 1);
    EXPECT_EQ(GetU8(c, ChannelAt(1) + kAkickCount), 1);
    EXPECT_EQ(GetText(c, ChannelAt(1) + kAkickList), "x!*@*");
    // A new channel starts with Protect on, ServInChannel off and LastOpped 0.
    EXPECT_EQ(GetU8(c, ChannelAt(1) + kProtect), 1);
    EXPECT_EQ(GetU8(c, ChannelAt(1) + kServInChannel), 0);
    EXPECT_EQ(GetDate(c, ChannelAt(1) + kChanRegistered), 46003.0);
    EXPECT_EQ(GetDate(c, ChannelAt(1) + kLastOpped), 0.0);
}

// services.ni
constexpr std::size_t kOperChannel = 0, kNickServNick = 31, kChanServNick = 62,
                      kOperServNick = 93, kMemoServNick = 124, kLinkPassword = 155, kPort = 186,
                      kAutoReconnect = 192, kServerDescription = 193, kServicesServerName = 258,
                      kServerHost = 323, kSettingsFileSize = 388;

// Each field is a length-prefixed text at a fixed offset. The channel, the four nicks and the link
// password get 30 bytes each, the port 5, auto-reconnect one flag byte, and the description,
// server name and host 64 each: 388 bytes in all.
TEST(StoreLayout, SettingsFileBuiltByteByByteFillsTheConsole) {
    Harness h;
    std::string bytes(kSettingsFileSize, '\0');
    PutText(bytes, kOperChannel, "#opers");
    PutText(bytes, kNickServNick, "NS");
    PutText(bytes, kChanServNick, "CS");
    PutText(bytes, kOperServNick, "OS");
    PutText(bytes, kMemoServNick, "MS");
    PutText(bytes, kLinkPassword, "linkpw");
    // The port is stored as text, not as a number.
    PutText(bytes, kPort, "7000");
    PutU8(bytes, kAutoReconnect, 1);
    PutText(bytes, kServerDescription, "My services");
    PutText(bytes, kServicesServerName, "services.my.net");
    PutText(bytes, kServerHost, "irc.my.net");
    WriteFile(h.dir.File("services.ni"), bytes);

    LoadSettings(*h.engine);
    const auto field = [&](ConsoleField f) { return h.console.Field(f); };
    EXPECT_EQ(field(ConsoleField::nname), "#opers");
    EXPECT_EQ(field(ConsoleField::nsnick), "NS");
    EXPECT_EQ(field(ConsoleField::csnick), "CS");
    EXPECT_EQ(field(ConsoleField::osnick), "OS");
    EXPECT_EQ(field(ConsoleField::msnick), "MS");
    EXPECT_EQ(field(ConsoleField::pass), "linkpw");
    EXPECT_EQ(field(ConsoleField::PortEdit), "7000");
    EXPECT_EQ(field(ConsoleField::ServComment), "My services");
    EXPECT_EQ(field(ConsoleField::servername), "services.my.net");
    EXPECT_EQ(field(ConsoleField::ServerEdit), "irc.my.net");
    // A flag byte of 1 ticks the auto-connect box.
    EXPECT_TRUE(h.console.Checked(ConsoleCheck::AutoConnect));

    // Saved back from the console, the same bytes.
    ASSERT_EQ(SaveSettings(*h.engine), SaveResult::Saved);
    // Saving from the console must reproduce the file exactly, including the zero bytes after each
    // text.
    EXPECT_TRUE(ReadFile(h.dir.File("services.ni")) == bytes);
}

// Values longer than their rooms are cut, not refused: 40 n's become 30, the port "6667000" keeps
// its first five characters, "66670", and 70 h's become 64.
TEST(StoreLayout, SettingsSavedFromTheConsoleAreCutToTheirRoom) {
    Harness h;
    h.console.SetField(ConsoleField::nsnick, std::string(40, 'n'));
    h.console.SetField(ConsoleField::PortEdit, "6667000");
    h.console.SetField(ConsoleField::ServerEdit, std::string(70, 'h'));
    h.console.SetChecked(ConsoleCheck::AutoConnect, false);
    ASSERT_EQ(SaveSettings(*h.engine), SaveResult::Saved);
    const std::string s = ReadFile(h.dir.File("services.ni"));
    ASSERT_EQ(s.size(), kSettingsFileSize);
    EXPECT_EQ(GetText(s, kNickServNick), std::string(30, 'n'));
    EXPECT_EQ(GetText(s, kPort), "66670");
    EXPECT_EQ(GetText(s, kServerHost), std::string(64, 'h'));
    EXPECT_EQ(GetU8(s, kAutoReconnect), 0);
    // The services server name keeps its default because its console field was never changed.
    EXPECT_EQ(GetText(s, kServicesServerName), "services.kestrune.net");
}

// With no services.ni, LoadSettings writes one holding the defaults and puts those defaults into
// the console too.
TEST(StoreLayout, MissingSettingsFileIsCreatedWithTheDefaults) {
    Harness h;
    LoadSettings(*h.engine);
    const std::string s = ReadFile(h.dir.File("services.ni"));
    ASSERT_EQ(s.size(), kSettingsFileSize);
    EXPECT_EQ(GetText(s, kOperChannel), "#MyNet");
    EXPECT_EQ(GetText(s, kNickServNick), "NickServ");
    EXPECT_EQ(GetText(s, kChanServNick), "ChanServ");
    EXPECT_EQ(GetText(s, kOperServNick), "OperServ");
    EXPECT_EQ(GetText(s, kMemoServNick), "MemoServ");
    EXPECT_EQ(GetText(s, kLinkPassword), "EnterLinkSecret");
    EXPECT_EQ(GetText(s, kPort), "6667");
    EXPECT_EQ(GetU8(s, kAutoReconnect), 0);
    EXPECT_EQ(GetText(s, kServerDescription), "The Services Server");
    EXPECT_EQ(GetText(s, kServerHost), "127.0.0.1");
    EXPECT_EQ(h.console.Field(ConsoleField::PortEdit), "6667");
    EXPECT_EQ(h.console.Field(ConsoleField::pass), "EnterLinkSecret");
}

}  // namespace
}  // namespace kestrune

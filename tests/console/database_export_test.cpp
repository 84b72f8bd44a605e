// "kestrune db export" read back with Qt's JSON parser and compared with the
// store it was written from, field by field: odd bytes in texts, dropped
// nicks in channel lists, forwarding and memos included.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <string>

#include "control/database_export.h"
#include "store/channel_table.h"
#include "store/nick_store.h"

namespace kestrune {
namespace {

// The stored bytes as the export promises to give them: each byte the
// Latin-1 character of that code.
QString Text(std::string_view stored) {
    // fromLatin1 maps every byte to one character, so no stored byte is lost or rejected.
    return QString::fromLatin1(stored.data(), static_cast<qsizetype>(stored.size()));
}

// Index 0 is what a dropped nick leaves in a list, so it is expected as JSON null. Any other index
// is expected as that nick's stored name.
QJsonValue NickOrNull(const NickStore& nicks, std::uint16_t index) {
    if (index == 0) return QJsonValue::Null;
    return Text(nicks.NickTable[index].Nick);
}

// A zero DateTime means unset and must export as null. Any other value must export as the ISO text
// the caller passes, which is the formatting of the fixture's constant.
QJsonValue Date(DateTime when, const char* iso) {
    return when == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(QString::fromLatin1(iso));
}

// The fixture builds its store in dependency order: nicks first, then memos and channels that
// refer to nicks by index, and last the drop, so the drop's effect on the lists can be seen.
struct Store {
    std::unique_ptr<NickStore> nicks = std::make_unique<NickStore>();
    std::unique_ptr<ChannelTable> channels = std::make_unique<ChannelTable>();

    // 2026-12-12 20:30:15 and 2026-12-01 08:00:00.
    static constexpr DateTime kRegistered = 46368.0 + (20 * 3600 + 30 * 60 + 15) / 86400.0;
    static constexpr DateTime kLater = 46357.0 + 8 / 24.0;

    Store() {
        WriteSentinel(*nicks);
        // These texts carry a quote, a backslash, a high Latin-1 byte, a control byte and 0x7f, so
        // the export's escaping of each is exercised.
        Add("Joe", "joe@a.example.org", "Jo \"the\" Admin \\ caf\xe9");
        Add("b[ob]", "bob@b.example.org", "Bob\x02" "bold\x7f");
        Add("gone", "gone@c.example.org", "soon dropped");
        // "ann" has empty address and real name, to cover empty texts.
        Add("ann", "", "");
        // Index 4 is "ann". An empty password is exactly what the tests below read as banished.
        nicks->NickTable[4].Password.clear();   // banished
        nicks->NickTable[1].StaffLevel = 3;
        nicks->NickTable[1].NoExpire = kNoExpire;
        // Add points every nick's MemoForward at itself. Bob pointing at Joe is the one forward
        // that must export as a nick name.
        nicks->NickTable[2].MemoForward = 1;
        nicks->NickTable[2].KillEnforce = 1;
        nicks->NickTable[2].LastSeen = kLater;
        nicks->NickTable[1].Url = "http://example.org/~joe";
        AddAccessMask(*nicks, 1, "joe@*.example.org");
        AddAccessMask(*nicks, 1, "*joe@10.0.0.*");
        AddMemo(*nicks, 1, "b[ob]", "see you at 12:30: \"bring\" the keys\x01");
        AddMemo(*nicks, 1, "[Global Memo]", "maintenance \xff tonight");
        // Marking Joe's first memo read takes both steps, clearing its flag and lowering
        // UnreadCount, so the count stays in line with the flags.
        nicks->NickTable[1].MemoUnread[1] = 0;
        --nicks->NickTable[1].UnreadCount;
        AddMemo(*nicks, 2, "Joe", "hi");

        // #help is founded by Joe (index 1) and #b[ob] by bob (index 2).
        AddChannel(*channels, *nicks, "#help", 1, "chanpass", "Help \xe9 here", kRegistered);
        AddChannel(*channels, *nicks, "#b[ob]", 2, "pw", "Bob's", kRegistered);
        // #help's aop list gets b[ob], gone and ann in that order, so the drop later hits the
        // middle entry.
        for (const char* nick : {"b[ob]", "gone", "ann"})
            AddToChannelList(*channels, *nicks, ChannelList::Aop, 1, nick);
        AddToChannelList(*channels, *nicks, ChannelList::Sop, 1, "gone");
        AddToChannelList(*channels, *nicks, ChannelList::Cofounder, 1, "b[ob]");
        AddToChannelList(*channels, *nicks, ChannelList::Avoice, 2, "Joe");
        // Akick entries are masks kept as text, not nick indexes, so they export as text.
        AddToChannelList(*channels, *nicks, ChannelList::Akick, 1, "*!*@*.spam.example.com");
        channels->Channels[1].Secret = 1;
        channels->Channels[1].Restrict = 1;
        // Only #help gets LastOpped, so #b[ob] keeps 0 and must export a null date.
        channels->Channels[1].LastOpped = kLater;
        channels->Channels[2].Password.clear();
        // Dropping "gone" leaves 0 in the lists that named it; "ann" moves
        // into its slot.
        DeleteNick(*nicks, *channels, 3);
    }

    // Every nick gets the same password so that Export can check the password text never appears
    // in the output.
    void Add(const char* nick, const char* address, const char* realName) {
        const std::uint16_t i = AddNick(*nicks, nick, "secret1", address, realName, kRegistered);
        nicks->NickTable[i].MemoForward = i;
    }
};

// On a parse error, object() of the null document is empty, so the field checks that follow fail
// too. The raw JSON is printed to help find the bad spot.
QJsonObject Export(const Store& s) {
    const std::string json = ExportDatabasesJson(*s.nicks, *s.channels);
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << json;
    EXPECT_EQ(json.find("secret1"), std::string::npos);
    EXPECT_EQ(json.find("chanpass"), std::string::npos);
    return document.object();
}

// Builds the expected array from the first count positions of a one-based list, with null for
// positions that hold 0.
template <std::size_t N>
QJsonArray NickArray(const NickStore& nicks, const OneBased<std::uint16_t, N>& list,
                     std::size_t count) {
    QJsonArray array;
    for (std::size_t k = 1; k <= count; ++k) array.append(NickOrNull(nicks, list[k]));
    return array;
}

TEST(DatabaseExport, NicksReadBackAsTheStoreHoldsThem) {
    const Store s;
    const QJsonObject root = Export(s);
    EXPECT_EQ(root["format"].toString(), "kestrune-databases");
    EXPECT_EQ(root["version"].toInt(), 1);
    const NickStore& nicks = *s.nicks;
    const QJsonArray exported = root["nicks"].toArray();
    ASSERT_EQ(exported.size(), nicks.NickCount);
    // Four nicks were added and one was dropped.
    ASSERT_EQ(nicks.NickCount, 3);
    for (std::uint16_t i = 1; i <= nicks.NickCount; ++i) {
        SCOPED_TRACE(nicks.NickTable[i].Nick.str());
        const NickRecord& r = nicks.NickTable[i];
        // JSON arrays count from 0 while the table counts from 1.
        const QJsonObject n = exported[i - 1].toObject();
        EXPECT_EQ(n["nick"].toString(), Text(r.Nick));
        EXPECT_EQ(n["banished"].toBool(), r.Password.empty());
        EXPECT_EQ(n["realName"].toString(), Text(r.RealName));
        EXPECT_EQ(n["staffLevel"].toInt(), r.StaffLevel);
        EXPECT_EQ(n["lastAddress"].toString(), Text(r.LastAddress));
        EXPECT_EQ(n["url"].toString(), Text(r.Url));
        EXPECT_EQ(n["noExpire"].toBool(), r.NoExpire == kNoExpire);
        EXPECT_EQ(n["killEnforce"].toBool(), r.KillEnforce != 0);
        EXPECT_EQ(n["ignoreMemos"].toBool(), r.IgnoreMemos != 0);
        // A nick forwarding to itself has no forward and must export as null.
        EXPECT_EQ(n["memoForward"], r.MemoForward == i ? QJsonValue(QJsonValue::Null)
                                                       : NickOrNull(nicks, r.MemoForward));
        QJsonArray masks;
        for (std::size_t k = 1; k <= r.AccessCount; ++k) masks.append(Text(r.AccessMasks[k]));
        EXPECT_EQ(n["accessMasks"].toArray(), masks);
        QJsonArray memos;
        for (std::size_t k = 1; k <= r.MemoCount; ++k) {
            // MemoSlots maps the nick's k-th memo to a slot in the shared MemoSender and MemoText
            // tables, while the unread flag is kept per nick at position k.
            const std::uint16_t slot = r.MemoSlots[k];
            memos.append(QJsonObject{{"from", Text(nicks.MemoSender[slot])},
                                     {"text", Text(nicks.MemoText[slot])},
                                     {"unread", r.MemoUnread[k] != 0}});
        }
        EXPECT_EQ(n["memos"].toArray(), memos);
    }
    // The dates, and the values the fixture set on purpose.
    const QJsonObject joe = exported[0].toObject();
    EXPECT_EQ(joe["registered"].toString(), "2026-12-12T20:30:15");
    // The stored byte 0xE9 comes back as U+00E9, and the quote and backslash survive JSON
    // escaping.
    EXPECT_EQ(joe["realName"].toString(), QString::fromUtf8("Jo \"the\" Admin \\ caf\u00e9"));
    EXPECT_EQ(joe["memos"].toArray().size(), 2);
    EXPECT_FALSE(joe["memos"][0]["unread"].toBool());
    EXPECT_EQ(exported[1].toObject()["lastSeen"].toString(), "2026-12-01T08:00:00");
    // Bob's forward to index 1 is exported as Joe's name.
    EXPECT_EQ(exported[1].toObject()["memoForward"].toString(), "Joe");
    EXPECT_EQ(exported[1].toObject()["realName"].toString(),
              QString::fromLatin1("Bob\x02" "bold\x7f"));
    // Position 3 now holds "ann", which took the dropped nick's slot.
    EXPECT_EQ(exported[2].toObject()["nick"].toString(), "ann");
    EXPECT_TRUE(exported[2].toObject()["banished"].toBool());
}

TEST(DatabaseExport, ChannelsReadBackAsTheStoreHoldsThem) {
    const Store s;
    const QJsonObject root = Export(s);
    const NickStore& nicks = *s.nicks;
    const ChannelTable& channels = *s.channels;
    const QJsonArray exported = root["channels"].toArray();
    ASSERT_EQ(exported.size(), channels.ChannelCount);
    ASSERT_EQ(channels.ChannelCount, 2);
    for (std::size_t k = 1; k <= channels.ChannelCount; ++k) {
        SCOPED_TRACE(channels.Channels[k].Name.str());
        const ChannelRecord& c = channels.Channels[k];
        const QJsonObject j = exported[static_cast<qsizetype>(k - 1)].toObject();
        EXPECT_EQ(j["name"].toString(), Text(c.Name));
        EXPECT_EQ(j["founder"], NickOrNull(nicks, c.Founder));
        EXPECT_EQ(j["banished"].toBool(), c.Password.empty());
        EXPECT_EQ(j["description"].toString(), Text(c.Description));
        EXPECT_EQ(j["url"].toString(), Text(c.Url));
        EXPECT_EQ(j["topic"].toString(), Text(c.Topic));
        EXPECT_EQ(j["topicSetter"].toString(), Text(c.TopicSetter));
        // Both channels were registered with the same constant, so one expected text serves both.
        EXPECT_EQ(j["registered"], Date(c.Registered, "2026-12-12T20:30:15"));
        EXPECT_EQ(j["cofounders"].toArray(), NickArray(nicks, c.CofounderList, c.CofounderCount));
        EXPECT_EQ(j["sops"].toArray(), NickArray(nicks, c.SopList, c.SopCount));
        EXPECT_EQ(j["aops"].toArray(), NickArray(nicks, c.AopList, c.AopCount));
        EXPECT_EQ(j["avoices"].toArray(), NickArray(nicks, c.AvoiceList, c.AvoiceCount));
        QJsonArray akicks;
        for (std::size_t a = 1; a <= c.AkickCount; ++a) akicks.append(Text(c.AkickList[a]));
        EXPECT_EQ(j["akicks"].toArray(), akicks);
        const QJsonObject options = j["options"].toObject();
        EXPECT_EQ(options["leaveOps"].toBool(), c.LeaveOps != 0);
        EXPECT_EQ(options["inviteOnly"].toBool(), c.InviteOnly != 0);
        EXPECT_EQ(options["secret"].toBool(), c.Secret != 0);
        EXPECT_EQ(options["moderated"].toBool(), c.Moderated != 0);
        EXPECT_EQ(options["protect"].toBool(), c.Protect != 0);
        EXPECT_EQ(options["restrict"].toBool(), c.Restrict != 0);
        EXPECT_EQ(options["servInChannel"].toBool(), c.ServInChannel != 0);
    }
    // The dropped nick reads as null where it stood; the lists keep their
    // order; a channel never opped has no date.
    const QJsonObject help = exported[0].toObject();
    // The aop list keeps all three positions, and the dropped entry is null rather than removed.
    EXPECT_EQ(help["aops"].toArray(), (QJsonArray{"b[ob]", QJsonValue::Null, "ann"}));
    EXPECT_EQ(help["sops"].toArray(), (QJsonArray{QJsonValue::Null}));
    EXPECT_EQ(help["lastOpped"].toString(), "2026-12-01T08:00:00");
    EXPECT_TRUE(exported[1].toObject()["lastOpped"].isNull());
    EXPECT_TRUE(exported[1].toObject()["banished"].toBool());
}

// A store holding only the sentinel and no channels must still give valid JSON with empty nick and
// channel arrays.
TEST(DatabaseExport, AnEmptyStoreIsAnEmptyDocument) {
    auto nicks = std::make_unique<NickStore>();
    auto channels = std::make_unique<ChannelTable>();
    WriteSentinel(*nicks);
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromStdString(ExportDatabasesJson(*nicks, *channels)));
    EXPECT_EQ(document.object()["nicks"].toArray(), QJsonArray());
    EXPECT_EQ(document.object()["channels"].toArray(), QJsonArray());
}

}  // namespace
}  // namespace kestrune

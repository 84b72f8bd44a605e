/*
 * Builds the JSON export by walking the nick table from 1 to NickCount and the channel table from
 * 1 to ChannelCount, writing one object per record through a single JsonWriter. Nick references
 * stored as indexes become names through NickName, which writes null for 0 or for an index past
 * NickCount. Each helper writes a Key before its value and pairs every Open with a Close, so the
 * calls must keep this nesting order. Password contents never reach the output; only whether a
 * password is empty is written, as banished.
 */
#include "control/database_export.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "control/json_writer.h"
#include "store/channel_table.h"
#include "store/nick_store.h"

namespace kestrune {
namespace {

// A nick index as its name; 0 (a dropped nick) and indexes past the table
// as null.
void NickName(JsonWriter& json, const NickStore& nicks, std::uint16_t index) {
    if (index == 0 || index > nicks.NickCount) return json.Null();
    json.Text(nicks.NickTable[index].Nick);
}

// Lists are OneBased, so entries 1 to count are written, and a count of 0 writes an empty array.
template <std::size_t N>
void NickList(JsonWriter& json, const NickStore& nicks, std::string_view key,
              const OneBased<std::uint16_t, N>& list, std::size_t count) {
    json.Key(key);
    json.Open('[');
    for (std::size_t k = 1; k <= count; ++k) NickName(json, nicks, list[k]);
    json.Close(']');
}

template <class Stored, std::size_t N>
void TextList(JsonWriter& json, std::string_view key, const OneBased<Stored, N>& list,
              std::size_t count) {
    json.Key(key);
    json.Open('[');
    for (std::size_t k = 1; k <= count; ++k) json.Text(list[k]);
    json.Close(']');
}

void ExportNick(JsonWriter& json, const NickStore& nicks, std::uint16_t i) {
    const NickRecord& record = nicks.NickTable[i];
    json.Open('{');
    json.TextField("nick", record.Nick);
    // Banished is derived from an empty password; the password itself is never written.
    json.BoolField("banished", record.Password.empty());
    json.TextField("realName", record.RealName);
    json.Key("staffLevel");
    json.Number(record.StaffLevel);
    json.TextField("lastAddress", record.LastAddress);
    json.TextField("url", record.Url);
    json.DateField("registered", record.Registered);
    json.DateField("lastSeen", record.LastSeen);
    // True only when the stored value equals kNoExpire, not for any other nonzero value.
    json.BoolField("noExpire", record.NoExpire == kNoExpire);
    json.BoolField("killEnforce", record.KillEnforce != 0);
    json.BoolField("ignoreMemos", record.IgnoreMemos != 0);
    json.Key("memoForward");
    // A nick whose forward points at itself is written as null, the same as having no forward. For
    // example, nick 5 with MemoForward 5 gives null, while MemoForward 7 gives nick 7's name.
    if (record.MemoForward == i) {
        json.Null();
    } else {
        NickName(json, nicks, record.MemoForward);
    }
    TextList(json, "accessMasks", record.AccessMasks, record.AccessCount);
    json.Key("memos");
    json.Open('[');
    for (std::size_t k = 1; k <= record.MemoCount; ++k) {
        // Memo senders and texts live in store-wide arrays, and the nick's k-th MemoSlots entry is
        // the index into them. The unread flag is kept per nick at position k.
        const std::uint16_t slot = record.MemoSlots[k];
        json.Open('{');
        json.TextField("from", nicks.MemoSender[slot]);
        json.TextField("text", nicks.MemoText[slot]);
        json.BoolField("unread", record.MemoUnread[k] != 0);
        json.Close('}');
    }
    json.Close(']');
    json.Close('}');
}

void ExportChannel(JsonWriter& json, const NickStore& nicks, const ChannelRecord& channel) {
    json.Open('{');
    json.TextField("name", channel.Name);
    json.Key("founder");
    NickName(json, nicks, channel.Founder);
    json.BoolField("banished", channel.Password.empty());
    json.TextField("description", channel.Description);
    json.TextField("url", channel.Url);
    json.TextField("topic", channel.Topic);
    json.TextField("topicSetter", channel.TopicSetter);
    json.DateField("registered", channel.Registered);
    json.DateField("lastOpped", channel.LastOpped);
    json.Key("options");
    json.Open('{');
    json.BoolField("leaveOps", channel.LeaveOps != 0);
    json.BoolField("inviteOnly", channel.InviteOnly != 0);
    json.BoolField("secret", channel.Secret != 0);
    json.BoolField("moderated", channel.Moderated != 0);
    json.BoolField("protect", channel.Protect != 0);
    json.BoolField("restrict", channel.Restrict != 0);
    json.BoolField("servInChannel", channel.ServInChannel != 0);
    json.Close('}');
    NickList(json, nicks, "cofounders", channel.CofounderList, channel.CofounderCount);
    NickList(json, nicks, "sops", channel.SopList, channel.SopCount);
    NickList(json, nicks, "aops", channel.AopList, channel.AopCount);
    NickList(json, nicks, "avoices", channel.AvoiceList, channel.AvoiceCount);
    TextList(json, "akicks", channel.AkickList, channel.AkickCount);
    json.Close('}');
}

}  // namespace

std::string ExportDatabasesJson(const NickStore& nicks, const ChannelTable& channels) {
    JsonWriter json;
    json.Open('{');
    json.TextField("format", "kestrune-databases");
    json.Key("version");
    json.Number(1);
    json.Key("nicks");
    json.Open('[');
    for (std::uint16_t i = 1; i <= nicks.NickCount; ++i) ExportNick(json, nicks, i);
    json.Close(']');
    json.Key("channels");
    json.Open('[');
    for (std::size_t k = 1; k <= channels.ChannelCount; ++k)
        ExportChannel(json, nicks, channels.Channels[k]);
    json.Close(']');
    json.Close('}');
    // Take yields the finished text, and a newline is appended so the printed export ends its last
    // line.
    std::string out = json.Take();
    out += '\n';
    return out;
}

}  // namespace kestrune

/*
 * Serialises the nick store and channel table into one JSON document: a format tag and version,
 * every nick from index 1 to NickCount, then every channel from 1 to ChannelCount. JsonWriter
 * builds the text in a single string and tracks the nesting depth, whether the next value is the
 * first in its container, and whether a key was just written. Callers therefore only emit keys and
 * values in order. Nick references are written as names, or null when they point nowhere, and
 * stored bytes are converted from Latin-1 to UTF-8.
 */
#include "console/database_export.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "store/channel_table.h"
#include "store/nick_store.h"

namespace kestrune {
namespace {

// A JSON document written as it goes, with one value per line at the
// nesting of arrays and objects.
class JsonWriter {
public:
    // Call this once, after the last Close; the buffer is left moved-from.
    std::string Take() { return std::move(out_); }

    void Open(char bracket) {
        Separate();
        out_ += bracket;
        ++depth_;
        first_ = true;
    }
    // An empty container closes right after its opening bracket as [] or {}, while a filled one
    // puts the closing bracket on a new line at the parent's indent. Setting first_ to false gives
    // the parent's next value a comma.
    void Close(char bracket) {
        --depth_;
        if (!first_) Indent();
        out_ += bracket;
        first_ = false;
    }
    // Setting afterKey_ makes the value's Separate add nothing, which keeps "key": value on one
    // line.
    void Key(std::string_view key) {
        Separate();
        String(key);
        out_ += ": ";
        afterKey_ = true;
    }
    void Text(std::string_view stored) {
        Separate();
        String(stored);
    }
    void Number(long value) {
        Separate();
        out_ += std::to_string(value);
    }
    void Bool(bool value) {
        Separate();
        out_ += value ? "true" : "false";
    }
    void Null() {
        Separate();
        out_ += "null";
    }
    void Date(DateTime when) {
        // A zero or non-finite time is written as null; any other time becomes
        // year-month-dayThour:minute:second text with no zone.
        if (when == 0 || !std::isfinite(when)) return Null();
        const CivilTime t = FromDateTime(when);
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                      t.hour, t.minute, t.second);
        Text(text);
    }

private:
    // Inside an object at depth 1, the second key gets "," followed by a newline and two spaces;
    // at depth 0 nothing is indented.
    void Separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (!first_) out_ += ',';
        if (depth_ > 0) Indent();
        first_ = false;
    }
    void Indent() {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    }
    // Each byte is the Latin-1 character of that code.
    void String(std::string_view stored) {
        out_ += '"';
        for (const char c : stored) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte == '"' || byte == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (byte < 0x20 || byte == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                out_ += escape;
            } else if (byte < 0x80) {
                out_ += c;
            } else {
                // This is two-byte UTF-8: byte 0xE9 gives 0xC0 | 3 = 0xC3 and then 0x80 | 0x29 =
                // 0xA9.
                out_ += static_cast<char>(0xC0 | (byte >> 6));
                out_ += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
        out_ += '"';
    }

    std::string out_;
    int depth_ = 0;
    // Stays true until a value is written in the current container, and decides whether Separate
    // adds a comma.
    bool first_ = true;
    bool afterKey_ = false;
};

// A nick index as its name; 0 (a dropped nick) and indexes past the table
// as null.
void NickName(JsonWriter& json, const NickStore& nicks, std::uint16_t index) {
    if (index == 0 || index > nicks.NickCount) return json.Null();
    json.Text(nicks.NickTable[index].Nick);
}

template <std::size_t N>
void NickList(JsonWriter& json, const NickStore& nicks, std::string_view key,
              const OneBased<std::uint16_t, N>& list, std::size_t count) {
    json.Key(key);
    json.Open('[');
    // Reads entries 1 through count, so count must not exceed the list's size N.
    for (std::size_t k = 1; k <= count; ++k) NickName(json, nicks, list[k]);
    json.Close(']');
}

void ExportNick(JsonWriter& json, const NickStore& nicks, std::uint16_t i) {
    const NickRecord& record = nicks.NickTable[i];
    json.Open('{');
    json.Key("nick");
    json.Text(record.Nick);
    json.Key("banished");
    // An empty password is what marks a nick as banished.
    json.Bool(record.Password.empty());
    json.Key("realName");
    json.Text(record.RealName);
    json.Key("staffLevel");
    json.Number(record.StaffLevel);
    json.Key("lastAddress");
    json.Text(record.LastAddress);
    json.Key("url");
    json.Text(record.Url);
    json.Key("registered");
    json.Date(record.Registered);
    json.Key("lastSeen");
    json.Date(record.LastSeen);
    json.Key("noExpire");
    // Only the exact kNoExpire value counts as true; any other nonzero value exports false.
    json.Bool(record.NoExpire == kNoExpire);
    json.Key("killEnforce");
    json.Bool(record.KillEnforce != 0);
    json.Key("ignoreMemos");
    json.Bool(record.IgnoreMemos != 0);
    json.Key("memoForward");
    // A nick forwarding to itself is written as null, the same as index 0, so forwarding to
    // oneself and having no forward look alike.
    if (record.MemoForward == i) {
        json.Null();
    } else {
        NickName(json, nicks, record.MemoForward);
    }
    json.Key("accessMasks");
    json.Open('[');
    for (std::size_t k = 1; k <= record.AccessCount; ++k) json.Text(record.AccessMasks[k]);
    json.Close(']');
    json.Key("memos");
    json.Open('[');
    for (std::size_t k = 1; k <= record.MemoCount; ++k) {
        // MemoSlots picks the entries in the shared MemoSender and MemoText arrays, while the
        // unread flag is indexed by the memo's position k in the nick's own record.
        const std::uint16_t slot = record.MemoSlots[k];
        json.Open('{');
        json.Key("from");
        json.Text(nicks.MemoSender[slot]);
        json.Key("text");
        json.Text(nicks.MemoText[slot]);
        json.Key("unread");
        json.Bool(record.MemoUnread[k] != 0);
        json.Close('}');
    }
    json.Close(']');
    json.Close('}');
}

void Option(JsonWriter& json, std::string_view key, std::uint8_t flag) {
    json.Key(key);
    json.Bool(flag != 0);
}

void ExportChannel(JsonWriter& json, const NickStore& nicks, const ChannelRecord& channel) {
    json.Open('{');
    json.Key("name");
    json.Text(channel.Name);
    json.Key("founder");
    NickName(json, nicks, channel.Founder);
    json.Key("banished");
    json.Bool(channel.Password.empty());
    json.Key("description");
    json.Text(channel.Description);
    json.Key("url");
    json.Text(channel.Url);
    json.Key("topic");
    json.Text(channel.Topic);
    json.Key("topicSetter");
    json.Text(channel.TopicSetter);
    json.Key("registered");
    json.Date(channel.Registered);
    json.Key("lastOpped");
    json.Date(channel.LastOpped);
    json.Key("options");
    json.Open('{');
    Option(json, "leaveOps", channel.LeaveOps);
    Option(json, "inviteOnly", channel.InviteOnly);
    Option(json, "secret", channel.Secret);
    Option(json, "moderated", channel.Moderated);
    Option(json, "protect", channel.Protect);
    Option(json, "restrict", channel.Restrict);
    Option(json, "servInChannel", channel.ServInChannel);
    json.Close('}');
    NickList(json, nicks, "cofounders", channel.CofounderList, channel.CofounderCount);
    NickList(json, nicks, "sops", channel.SopList, channel.SopCount);
    NickList(json, nicks, "aops", channel.AopList, channel.AopCount);
    NickList(json, nicks, "avoices", channel.AvoiceList, channel.AvoiceCount);
    json.Key("akicks");
    json.Open('[');
    for (std::size_t k = 1; k <= channel.AkickCount; ++k) json.Text(channel.AkickList[k]);
    json.Close(']');
    json.Close('}');
}

}  // namespace

std::string ExportDatabasesJson(const NickStore& nicks, const ChannelTable& channels) {
    JsonWriter json;
    json.Open('{');
    json.Key("format");
    json.Text("kestrune-databases");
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
    std::string out = json.Take();
    // The trailing newline ends the output as a complete text line on standard output.
    out += '\n';
    return out;
}

}  // namespace kestrune

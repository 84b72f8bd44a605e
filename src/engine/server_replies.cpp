// Server queries addressed to the services server (MOTD, VERSION, ADMIN,
// STATS, INFO), and the two replies the channel service asked for: ban list
// entries (367) and WHO replies (352).
#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/engine.h"
#include "engine/handlers.h"
#include "store/channel_table.h"
#include "store/filled_positions.h"
#include "store/nick_store.h"
#include "store/text.h"

namespace kestrune {
namespace {

constexpr std::string_view kVersion = kProgramVersion;
constexpr std::string_view kReleased = "Sunday, March 21, 1999";

// Every reply in this file goes out through this one call on the link.
void SendNumeric(Engine& engine, std::string_view numeric, std::string_view nick,
                 std::string_view text) {
    engine.link.Numeric(numeric, nick, text);
}

// Concatenates the parts in order with no separator; an empty list gives an empty string.
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

// The MOTD goes to the nick as received: the folded form would not reach a
// nick holding "_" or "@".
void OnMotd(Engine& engine, std::string_view nick) {
    const std::string& server = engine.names.serverName;
    // Each MOTD line is sent with a ":- " prefix, so an empty text still produces a visible blank
    // line.
    auto motdLine = [&](std::string_view text) { SendNumeric(engine, "372", nick, Joined({":- ", text})); };

    SendNumeric(engine, "375", nick, Joined({":- ", server, " Message of the day"}));
    for (const std::string& line : engine.console.MotdLines()) motdLine(line);
    motdLine("");
    motdLine("Services Operators currently online:");
    // The user table is indexed from 1 to Count; only users whose ServicesAccess is above zero are
    // listed.
    for (std::size_t e = 1; e <= engine.users.Count(); ++e) {
        if (engine.users[e].ServicesAccess > 0) motdLine(Joined({"  ", engine.users[e].Nick}));
    }
    motdLine("End of list.");
    const std::uint32_t minutes = engine.uptimeMinutes;
    // The minute count is split into days, hours and minutes: 1500 minutes gives 1500 / 1440 = 1
    // day, 60 / 60 = 1 hour and 1500 % 60 = 0 minutes.
    motdLine("These services have been running for approximately " +
             std::to_string(minutes / 1440) + " days, " + std::to_string(minutes % 1440 / 60) +
             " hours, and " + std::to_string(minutes % 60) + " minutes.");
    motdLine("There are " + std::to_string(engine.nicks->NickCount) + " nicks and " +
             std::to_string(engine.channels->ChannelCount) + " channels registered.");
    SendNumeric(engine, "376", nick, ":End of /MOTD command");
}

void OnVersion(Engine& engine, std::string_view nick) {
    SendNumeric(engine, "351", nick,
                Joined({kVersion, " ", engine.names.serverName, " :", kReleased}));
}

void OnAdmin(Engine& engine, std::string_view nick) {
    const ServiceLists& lists = engine.lists;
    SendNumeric(engine, "256", nick, ":Administrative info about " + engine.names.serverName);
    SendNumeric(engine, "257", nick, Joined({":", lists.AdminName}));
    SendNumeric(engine, "258", nick, Joined({":", lists.AdminNick}));
    SendNumeric(engine, "259", nick, Joined({":", lists.AdminEmail}));
}

void OnStats(Engine& engine, std::string_view nick, std::string_view asked) {
    const ServiceLists& lists = engine.lists;
    // The whole argument is compared after uppercasing, so "k" and "K" match, while an empty or
    // longer argument matches no letter and gets only the closing line.
    const std::string letter = UpperAscii(asked);
    if (letter == "K") {
        // Walks the indices that Filled yields for the list and its count, sending one line per
        // auto-kill with the host mask before the user mask.
        for (const std::size_t i : Filled(lists.AutoKillList, lists.AutoKillCount)) {
            const AutoKillEntry& entry = lists.AutoKillList[i];
            SendNumeric(engine, "216", nick,
                        Joined({"A ", entry.HostMask, " * ", entry.UserMask, " 0 -1"}));
        }
        SendNumeric(engine, "219", nick, "A :End of /STATS report for AutoKills.");
    } else if (letter == "X") {
        for (const std::size_t i : Filled(lists.IgnoreList, lists.IgnoreCount)) {
            const IgnoreEntry& entry = lists.IgnoreList[i];
            SendNumeric(engine, "216", nick,
                        Joined({"X ", entry.HostMask, " * ", entry.UserMask, " 0 2"}));
        }
        SendNumeric(engine, "219", nick, "X :End of /STATS report for Services Ignores.");
    } else if (letter == "C" || letter == "I") {
        for (const std::size_t i : Filled(lists.CloneLimitList, lists.CloneLimitCount)) {
            const CloneLimitEntry& entry = lists.CloneLimitList[i];
            // Mask M with WarnLimit 3 and KillLimit 5 is sent as "C M * 3 5 0 2".
            SendNumeric(engine, "215", nick,
                        Joined({"C ", entry.Mask, " * ", std::to_string(entry.WarnLimit), " ",
                                std::to_string(entry.KillLimit), " 0 2"}));
        }
        SendNumeric(engine, "219", nick, "C :End of /STATS report for Clone Limits.");
    } else {
        // An unrecognised letter still receives a closing line, so the query gets an answer.
        SendNumeric(engine, "219", nick, "* :End of /STATS report.");
    }
}

void OnInfo(Engine& engine, std::string_view nick) {
    const ServiceLists& lists = engine.lists;
    auto info = [&](std::string_view text) { SendNumeric(engine, "371", nick, Joined({":", text})); };
    info(Joined({"Server ", engine.names.serverName, " running ", kVersion, ", released ",
                 kReleased}));
    info("Kestrune IRC Services, written and maintained by the Kestrune developers.");
    info("For information and technical support, write to support@kestrune.example.org");
    info("Web page: http://www.kestrune.example.org/");
    info(Joined({"These services are hosted by ", lists.AdminNick, " - ", lists.AdminName, " (",
                 lists.AdminEmail, ")"}));
    // These two counts come from the same nick and channel stores the MOTD reports.
    SendNumeric(engine, "251", nick,
                ":There are " + std::to_string(engine.nicks->NickCount) +
                    " nicknames currently registered.");
    SendNumeric(engine, "254", nick,
                std::to_string(engine.channels->ChannelCount) + " :channel(s) registered");
    SendNumeric(engine, "374", nick, ":End of /INFO list.");
}

}  // namespace

// A query from an empty prefix names nobody to answer and is ignored.
void OnServerQuery(Engine& engine, const ServerQuery& event) {
    // The nick is where every numeric is sent; an empty one would address nobody.
    if (event.nick.empty()) return;
    switch (event.kind) {
    case ServerQueryKind::Motd: return OnMotd(engine, event.nick);
    case ServerQueryKind::Version: return OnVersion(engine, event.nick);
    case ServerQueryKind::Admin: return OnAdmin(engine, event.nick);
    case ServerQueryKind::Stats: return OnStats(engine, event.nick, event.letter);
    case ServerQueryKind::Info: return OnInfo(engine, event.nick);
    }
}

// An entry of the ban list the channel service asked for: it lifts the ban.
void OnBanListEntry(Engine& engine, const BanListEntry& event) {
    const std::string_view channel = event.channel;
    const std::string_view mask = event.mask;
    // Either field empty would produce an incomplete "-b" mode, so nothing is sent.
    if (channel.empty() || mask.empty()) return;
    // The ban is lifted by the channel service's own nick on the channel named in the entry.
    engine.link.ChannelMode(engine.names.chanServ, channel, Joined({"-b ", mask}));
}

// A member listed for the channel service's mass kick is kicked.
void OnWhoReply(Engine& engine, const WhoReply& event) {
    // The asker is compared exactly with the configured channel service nick; WHO replies that
    // another client asked for are left alone.
    if (event.askedBy != engine.names.chanServ) return;
    const std::string_view channel = event.channel;
    const std::string_view nick = event.nick;
    if (channel.empty() || nick.empty()) return;
    // The kick comes from the channel service and carries "MassKick" as its reason.
    engine.link.Kick(engine.names.chanServ, channel, nick, "MassKick");
}

}  // namespace kestrune

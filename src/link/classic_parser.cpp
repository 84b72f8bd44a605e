/*
 * Turns each received classic-dialect line into at most one LinkEvents call. Parse copies the line
 * into a member buffer, splits it into words, upper-cases the command word, and then Dispatch
 * tries its rows in a fixed order. A prefix-less NICK introduction is first rewritten in place
 * into the USER form, so a single row handles both forms. Event fields are views into the member
 * buffers, which the next Parse overwrites, so a handler must not keep them past its call. A line
 * that matches no row raises no event.
 */
#include "link/classic_parser.h"

#include "net/line_socket.h"
#include "store/text.h"

namespace kestrune {

namespace {

std::string_view WithoutColon(std::string_view word) {
    // Only one leading ':' is removed, so "::x" becomes ":x".
    if (!word.empty() && word.front() == ':') word.remove_prefix(1);
    return word;
}

// Rest 6 of the USER form, without a services stamp "0" and without its ':'.
std::string_view RealNameText(const LineWords& words) {
    std::string_view text = words.rest[6];
    // When word 6 is the stamp, SplitWordView is applied to the text to step past it before the
    // colon is stripped.
    if (words.word[6] == "0" || words.word[6] == ":0") SplitWordView(text);
    return WithoutColon(text);
}

// The letter stays empty for every query except STATS, which passes word 3.
void Query(LinkEvents& events, ServerQueryKind kind, const LineWords& words,
           std::string_view letter = {}) {
    events.OnServerQuery({.kind = kind, .nick = words.Source(), .letter = letter});
}

}  // namespace

ClassicParser::ClassicParser() {
    // Reserving kBufferSize lets any line the socket can deliver fit without reallocating; the 64
    // bytes cover a command word and a ":<nick>" prefix.
    lineText_.reserve(LineSocket::kBufferSize);
    upperCommand_.reserve(64);
    rewrittenSource_.reserve(64);
}

void ClassicParser::Parse(std::string_view line, LinkEvents& events) {
    // The words are views into lineText_, so they stay valid whatever becomes of the caller's
    // line.
    lineText_.assign(line);
    LineWords words;
    SplitLine(lineText_, words);
    // The command word is upper-cased (a to z only) for every later use, the
    // nick of a NICK introduction included; the rests keep the case of the
    // line as received.
    upperCommand_.assign(words.word[2]);
    // For example, "privmsg" becomes "PRIVMSG". Digits pass through unchanged, so numerics such as
    // "367" still match their rows.
    for (char& c : upperCommand_) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    // Word 2 now views upperCommand_, not lineText_.
    words.word[2] = upperCommand_;
    Dispatch(words, events);
}

// "NICK <nick> <hops> <ts> <user> <host> <server> ..." becomes the USER form
// ":<nick> USER <user> <host> <server> <word 8>" with rest 6 taken from rest 8.
void ClassicParser::RewriteNickIntroduction(LineWords& words) {
    // "NICK bob 1 1 ident host.net srv :Real" becomes word 1 ":BOB" (taken from the upper-cased
    // word 2), word 3 "ident", word 4 "host.net", word 5 "srv", and word 6 and rest 6 ":Real".
    // RealNameText then yields "Real".
    rewrittenSource_.assign(":");
    rewrittenSource_.append(words.word[2]);
    words.word[1] = rewrittenSource_;
    words.word[2] = "USER";
    words.word[3] = words.word[5];
    words.word[4] = words.word[6];
    words.word[5] = words.word[7];
    words.word[6] = words.word[8];
    words.rest[6] = words.rest[8];
}

// The rows are tried in this order; a line matches the first that fits.
void ClassicParser::Dispatch(LineWords& words, LinkEvents& events) {
    // Word 1 is either the prefix, or the command itself on prefix-less lines such as PING, NICK,
    // ERROR and SERVER.
    const std::string_view first = words.word[1];
    const std::string_view command = words.word[2];

    // MODE and TOPIC are tested before the NICK rewrite. A MODE whose target equals its source is
    // a user mode change; any other target is a channel.
    if (command == "MODE") {
        if (words.Source() == words.word[3]) {
            events.OnUserModeChanged({.nick = words.Source(), .modes = WithoutColon(words.word[4])});
        } else {
            events.OnChannelModeChanged({.source = words.Source(),
                                         .channel = words.word[3],
                                         .modes = WithoutColon(words.word[4]),
                                         .parameters = words.rest[5]});
        }
        return;
    }
    if (command == "TOPIC") {
        // During a burst the server may send a one-word topic without its ':'.
        return events.OnTopicChanged({.source = words.Source(),
                                      .channel = words.word[3],
                                      .stamp = words.word[5],
                                      .text = WithoutColon(words.rest[6])});
    }
    // In a prefix-less PING, rest 2 is everything after the word PING.
    if (first == "PING") return events.OnPing(words.rest[2]);
    // Only a prefix-less NICK that has a word 8 is rewritten. A nick change carries a prefix, so
    // its first word is not NICK and it reaches the NICK row below.
    if (first == "NICK" && !words.word[8].empty()) RewriteNickIntroduction(words);
    // Word 2 is read again because the rewrite may have replaced it with "USER".
    const std::string_view cmd = words.word[2];
    const std::string_view source = words.Source();
    if (cmd == "USER") {
        return events.OnUserIntroduced({.nick = source,
                                        .userName = words.word[3],
                                        .host = words.word[4],
                                        .realName = RealNameText(words)});
    }
    // Only an AWAY whose word 3 is exactly ":" (an empty message) counts as a return; an AWAY that
    // carries text raises no event.
    if (cmd == "AWAY" && words.word[3] == ":") return events.OnBackFromAway({.nick = source});
    if (cmd == "QUIT") return events.OnUserQuit({.nick = source});
    if (cmd == "NICK") {
        return events.OnNickChanged({.oldNick = source, .newNick = WithoutColon(words.word[3])});
    }
    if (cmd == "REHASH") return events.OnRehash();
    if (cmd == "JOIN") {
        return events.OnChannelsJoined({.nick = source, .channels = WithoutColon(words.word[3])});
    }
    if (cmd == "PRIVMSG") {
        return events.OnPrivateMessage(
            {.sender = source, .target = words.word[3], .message = words.rest[4]});
    }
    if (cmd == "MOTD") return Query(events, ServerQueryKind::Motd, words);
    if (cmd == "VERSION") return Query(events, ServerQueryKind::Version, words);
    if (cmd == "ADMIN") return Query(events, ServerQueryKind::Admin, words);
    if (cmd == "STATS") return Query(events, ServerQueryKind::Stats, words, words.word[3]);
    if (cmd == "INFO") return Query(events, ServerQueryKind::Info, words);
    if (cmd == "367") {
        return events.OnBanListEntry({.channel = words.word[4], .mask = words.word[5]});
    }
    // 368 closes a ban list and raises no event.
    if (cmd == "368") return;
    // In a 352 WHO reply, word 3 is the asker, word 4 the channel and word 8 the listed nick.
    if (cmd == "352") {
        return events.OnWhoReply(
            {.askedBy = words.word[3], .channel = words.word[4], .nick = words.word[8]});
    }
    if (cmd == "KILL") {
        return events.OnUserKilled(
            {.killer = source, .victim = words.word[3], .reason = words.rest[5]});
    }
    if (cmd == "WALLOPS" || cmd == "GNOTICE") {
        return events.OnOperatorBroadcast(
            {.wallops = cmd == "WALLOPS", .source = source, .text = words.RestText(3)});
    }
    // ERROR and the uplink's SERVER arrive without a prefix, so they are matched on word 1.
    if (words.word[1] == "ERROR") {
        return events.OnLinkError({.message = words.RestText(2), .closer = words.word[5]});
    }
    // A prefix-less SERVER is the uplink's answer to the handshake. A prefixed one reaches the
    // last row instead, as a server introduced behind it.
    if (words.word[1] == "SERVER") {
        // The name as sent: word 2 is the upper-cased one.
        const std::string_view name = words.rest[2].substr(0, words.rest[2].find(' '));
        return events.OnUplinkAccepted({.name = name});
    }
    if (cmd == "SQUIT") return events.OnServerQuit({.source = source, .name = words.word[3]});
    if (cmd == "SERVER") return events.OnServerIntroduced({.name = words.word[3]});
}

}  // namespace kestrune

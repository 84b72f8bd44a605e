/*
 * Builds each outbound line of the classic dialect in the reused line_ buffer and hands it to the
 * context's SendLine; the handshake is the exception, written straight to the socket. Most methods
 * go through SendFrom, which writes ":<from> <command>" and then appends the parts exactly as
 * given, and SendFromServer does the same with the services server's name as the source. Each
 * command string therefore carries its own trailing space or " :", and the parts supply every
 * other separator.
 */
#include "link/classic_link.h"

#include <string>

#include "state/service_context.h"

namespace kestrune {

// No separator is added after the command or between parts, so "MODE " with {client, " ", "+o"}
// for client X yields ":X MODE X +o". Because assign clears line_ first, no part may view line_
// itself.
void ClassicLink::SendFrom(std::string_view from, std::string_view command,
                           std::initializer_list<std::string_view> parts) {
    line_.assign(":");
    line_ += from;
    line_ += ' ';
    line_ += command;
    for (const std::string_view part : parts) line_ += part;
    ctx_.SendLine(line_);
}

void ClassicLink::SendFromServer(std::string_view command,
                                 std::initializer_list<std::string_view> parts) {
    // The server name is read from the context at each call, so a changed name is used from the
    // next line on.
    SendFrom(ctx_.names.serverName, command, parts);
}

// WriteLine bypasses SendLine, so each line's length is recorded here with CountSent. The hop
// count in SERVER is always 1, and Flush sends both lines now rather than leaving them buffered.
void ClassicLink::Handshake(std::string_view password, std::string_view serverName,
                            std::string_view description) {
    line_.assign("PASS :");
    line_ += password;
    ctx_.socket.WriteLine(line_);
    ctx_.figures.CountSent(line_.size());
    line_.assign("SERVER ");
    line_ += serverName;
    line_ += " 1 :";
    line_ += description;
    ctx_.socket.WriteLine(line_);
    ctx_.figures.CountSent(line_.size());
    ctx_.socket.Flush();
}

void ClassicLink::Pong(std::string_view token) {
    // The token is appended unchanged, so any leading ':' it carries is kept.
    line_.assign("PONG ");
    line_ += token;
    ctx_.SendLine(line_);
}

// The line goes out exactly as given, with no source prefix added.
void ClassicLink::Raw(std::string_view line) { ctx_.SendLine(line); }

// "NICK <nick> 1 1 <userName> <host> <server name> :<realName>": the two-line
// NICK/USER form crashes servers of this dialect.
void ClassicLink::IntroduceClient(std::string_view nick, std::string_view userName,
                                  std::string_view host, std::string_view realName) {
    line_.assign("NICK ");
    line_ += nick;
    line_ += " 1 1 ";
    line_ += userName;
    line_ += ' ';
    line_ += host;
    line_ += ' ';
    line_ += ctx_.names.serverName;
    line_ += " :";
    line_ += realName;
    ctx_.SendLine(line_);
}

void ClassicLink::SetClientModes(std::string_view client, std::string_view modes) {
    // The client sets modes on itself, giving ":X MODE X <modes>".
    SendFrom(client, "MODE ", {client, " ", modes});
}

void ClassicLink::QuitClient(std::string_view client, std::string_view reason) {
    SendFrom(client, "QUIT :", {reason});
}

void ClassicLink::IntroduceServer(std::string_view name, std::string_view description) {
    SendFromServer("SERVER ", {name, " 1 :", description});
}

void ClassicLink::RemoveServer(std::string_view name, std::string_view reason) {
    SendFromServer("SQUIT ", {name, " :", reason});
}

void ClassicLink::Notice(std::string_view from, std::string_view to, std::string_view text) {
    SendFrom(from, "NOTICE ", {to, " :", text});
}

void ClassicLink::Numeric(std::string_view code, std::string_view nick, std::string_view text) {
    // The code is the command word and has no trailing space, so the first part supplies it. The
    // text follows the nick without a ':', so the caller adds one if the text has spaces.
    SendFromServer(code, {" ", nick, " ", text});
}

void ClassicLink::Wallops(std::string_view text) { SendFromServer("WALLOPS :", {text}); }

void ClassicLink::OperatorMessage(std::string_view from, std::string_view text) {
    SendFrom(from, "GLOBOPS :", {text});
}

void ClassicLink::OperatorNotice(std::string_view from, std::string_view text) {
    SendFrom(from, "GNOTICE :", {text});
}

// A notice to the "$" masks needs +o for the moment of sending.
void ClassicLink::NetworkNotice(std::string_view from, std::string_view text) {
    // The -o is always sent afterwards, so the client ends without +o even if it held it before
    // the call.
    SetClientModes(from, "+o");
    SendFrom(from, "NOTICE $*.net,$*.com,$*.org :", {text});
    SetClientModes(from, "-o");
}

void ClassicLink::SendKill(std::string_view from, std::string_view nick, std::string_view reason) {
    // Only the KILL line is written; no user table entry is touched here.
    SendFrom(from, "KILL ", {nick, " :", reason});
}

void ClassicLink::MarkNickRegistered(std::string_view from, std::string_view nick,
                                     bool registered) {
    // True gives "SVSMODE <nick> +r" and false gives "-r".
    ForceUserModes(from, nick, registered ? "+r" : "-r");
}

void ClassicLink::ForceUserModes(std::string_view from, std::string_view nick,
                                 std::string_view modes) {
    SendFrom(from, "SVSMODE ", {nick, " ", modes});
}

void ClassicLink::JoinChannel(std::string_view client, std::string_view channel) {
    // Sends "JOIN :<channel>", while JoinChannelToEnforce sends the same channel with no ':'.
    SendFrom(client, "JOIN :", {channel});
}

void ClassicLink::JoinChannelToEnforce(std::string_view client, std::string_view channel) {
    SendFrom(client, "JOIN ", {channel});
}

void ClassicLink::PartChannel(std::string_view client, std::string_view channel) {
    SendFrom(client, "PART ", {channel});
}

// "JOIN 0" takes the client out of every channel it is in.
void ClassicLink::PartAllChannels(std::string_view client) { SendFrom(client, "JOIN 0", {}); }

void ClassicLink::ChannelMode(std::string_view from, std::string_view channel,
                              std::string_view modes) {
    // With no modes this sends "MODE <channel>" alone, a query of the channel's modes, rather than
    // a change with a trailing space.
    if (modes.empty()) return SendFrom(from, "MODE ", {channel});
    SendFrom(from, "MODE ", {channel, " ", modes});
}

void ClassicLink::Kick(std::string_view from, std::string_view channel, std::string_view nick,
                       std::string_view reason) {
    SendFrom(from, "KICK ", {channel, " ", nick, " :", reason});
}

void ClassicLink::Invite(std::string_view from, std::string_view nick, std::string_view channel) {
    SendFrom(from, "INVITE ", {nick, " ", channel});
}

void ClassicLink::SetTopic(std::string_view from, std::string_view channel,
                           std::string_view setter, long long stamp, std::string_view topic) {
    // The stamp is written in decimal. Setter and stamp come before the ':', so only the topic
    // itself may contain spaces.
    const std::string when = std::to_string(stamp);
    SendFrom(from, "TOPIC ", {channel, " ", setter, " ", when, " :", topic});
}

void ClassicLink::ListChannelMembers(std::string_view from, std::string_view channel) {
    SendFrom(from, "WHO ", {channel});
}

void ClassicLink::ListChannelBans(std::string_view from, std::string_view channel) {
    // "+b" with no mask asks for the ban list; the parser reads the 367 replies and ignores the
    // closing 368.
    SendFrom(from, "MODE ", {channel, " +b"});
}

void ClassicLink::AddAutoKill(std::string_view hostMask, std::string_view userMask) {
    // RAKILL below takes the two masks in the same order, host mask first.
    SendFromServer("AKILL ", {hostMask, " ", userMask});
}

void ClassicLink::RemoveAutoKill(std::string_view hostMask, std::string_view userMask) {
    SendFromServer("RAKILL ", {hostMask, " ", userMask});
}

}  // namespace kestrune

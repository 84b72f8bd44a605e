#pragma once
// The lines of InspIRCd's server protocol (version 1205) that the services
// send, one builder per kind. Users are named by UID and servers by SID;
// the caller translates names. No CR LF.
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrune::inspircd {

inline constexpr std::string_view kProtocolVersion = "1205";

// The opening of the link, before the burst: the capability exchange (the
// services check nothing in the server's) and the SERVER line with our SID.
std::string CapabStart();
std::string CapabEnd();
std::string Server(std::string_view name, std::string_view password, std::string_view sid,
                   std::string_view description);
std::string Burst(std::string_view sid, std::int64_t now);
std::string EndBurst(std::string_view sid);

// A client of the services server. The displayed and the real host are the
// same; the address is unknown (0.0.0.0).
struct ClientIntroduction {
    std::string_view uid;
    std::int64_t signon = 0;
    std::string_view nick;
    std::string_view user;
    std::string_view host;
    std::string_view modes;
    std::string_view realName;
};
std::string Uid(std::string_view sid, const ClientIntroduction& client);

// A server behind ours, occupying a name (a jupe).
std::string IntroduceServer(std::string_view sid, std::string_view name, std::string_view newSid,
                            std::string_view description);
std::string Squit(std::string_view sid, std::string_view server, std::string_view reason);
// Asks the server a real server is linked to to drop it.
std::string Rsquit(std::string_view sid, std::string_view server, std::string_view reason);

std::string Message(std::string_view fromUid, std::string_view command, std::string_view target,
                    std::string_view text);  // NOTICE or PRIVMSG
std::string Kill(std::string_view sid, std::string_view targetUid, std::string_view reason);
std::string Quit(std::string_view uid, std::string_view reason);
std::string UserMode(std::string_view sid, std::string_view targetUid, std::string_view modes);
std::string AccountName(std::string_view sid, std::string_view targetUid, std::string_view account);

// Channel lines. FMODE and FTOPIC carry the channel's creation time, which
// the server checks: an older one than its own would be accepted (and for
// FJOIN would wipe the channel's modes), a newer one is ignored.
std::string Fjoin(std::string_view sid, std::string_view channel, std::int64_t createdAt,
                  std::string_view prefixModes, std::string_view uid);
std::string Fmode(std::string_view fromId, std::string_view channel, std::int64_t createdAt,
                  std::string_view modesAndParameters);
std::string Mode(std::string_view fromId, std::string_view channel, std::string_view modesAndParameters);
std::string Ftopic(std::string_view fromUid, std::string_view channel, std::int64_t createdAt,
                   std::int64_t topicSetAt, std::string_view setter, std::string_view topic);
std::string Part(std::string_view uid, std::string_view channel);
std::string Kick(std::string_view fromUid, std::string_view channel, std::string_view targetUid,
                 std::string_view reason);
std::string Invite(std::string_view fromUid, std::string_view targetUid, std::string_view channel,
                   std::int64_t createdAt);

// Notices to the staff: WALLOPS from a client or from the server, and the
// server notice of the remote-announcement mask every server knows.
std::string Wallops(std::string_view fromId, std::string_view text);
std::string ServerNotice(std::string_view sid, std::string_view text);

// A numeric to a user: the server puts the user's nick before parameters.
std::string Numeric(std::string_view sid, std::string_view targetUid, std::string_view numeric,
                    std::string_view parameters);

// A G-line: user@host, permanent (duration 0), set now by the services server.
std::string AddGline(std::string_view sid, std::string_view mask, std::string_view setter,
                     std::int64_t now, std::string_view reason);
std::string DelGline(std::string_view sid, std::string_view mask);

// The answer to ":<from> PING <to>": from the id that was pinged (our SID or
// a jupe's) back to the one who asked.
std::string Pong(std::string_view pinged, std::string_view asker);

}  // namespace kestrune::inspircd

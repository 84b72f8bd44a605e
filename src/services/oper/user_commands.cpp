// OperServ MKILL and CLONE: users killed by mask, and clients of our own put
// on the network.
#include <algorithm>
#include <string>

#include "services/oper/oper_commands.h"
#include "store/text.h"

namespace kestrune {

namespace {

// The host a clone shows: the nick of whoever made it, then this.
constexpr std::string_view kCloneDomain = ".clone.kestrune.net";

// The mask with the part before its first '!' folded. Nicks are one name in
// any case (the uplink introduces them in capitals), while user names and
// hosts are matched as typed. Folded byte by byte, not cut like FoldCase: a
// long run of '*' cut short would match every nick.
std::string WithNickFolded(std::string_view mask) {
    std::string text(mask);
    const std::size_t nickEnd = std::min(text.find('!'), text.size());
    for (std::size_t i = 0; i < nickEnd; ++i) {
        text[i] = static_cast<char>(FoldByte(static_cast<unsigned char>(text[i])));
    }
    return text;
}

}  // namespace

// MKILL <nick!user@host> <reason>: every online user whose full mask (real
// host) matches, the nick in any case, is killed, whoever it is, the caller
// included.
void OperServMkill(const ServiceCall& call) {
    const std::string_view mask = call.request.arg[1];
    if (call.request.arg[2].empty() || mask.find('!') == std::string_view::npos ||
        mask.find('@') == std::string_view::npos) {
        return call.InvalidSyntax("Usage: MKILL nick!user@host <reason>");
    }
    ServiceContext& ctx = call.ctx;
    const std::string& server = ctx.names.serverName;
    const std::string reason = "(" + server + " (WhoKill " + std::string(mask) + " by " +
                               std::string(call.request.sender) + ": " +
                               std::string(call.request.argRest[2]) + "))";
    const std::string pattern = WithNickFolded(mask);
    std::size_t killed = 0;
    std::size_t e = 1;
    while (e <= ctx.users.Count()) {
        const OnlineUser& user = ctx.users[e];
        if (!StrMatch(pattern, WithNickFolded(user.FullMask()))) {
            ++e;
            continue;
        }
        // The user leaves the table: the last entry moves into e and is
        // examined next.
        call.link.KillUser(server, user.Nick.str(), reason);
        ++killed;
    }
    call.Reply(std::to_string(killed) + " user(s) killed matching " + std::string(mask));
}

// CLONE [<channel>]: "_<n>" joins the network, and the channel when one is
// given. The services forget it at once.
void OperServClone(const ServiceCall& call) {
    const std::string nick = "_" + std::to_string(++call.ctx.clonesMade);
    call.link.IntroduceClient(nick, nick, std::string(call.request.sender) + std::string(kCloneDomain),
                              "Aclone");
    if (!call.request.arg[1].empty()) {
        call.link.JoinChannel(nick, call.request.arg[1]);
    }
}

}  // namespace kestrune

// MemoServ HELP.
#include <string>

#include "state/service_context.h"
#include "services/memo/memo_call.h"

namespace kestrune {

// Sends the fixed MemoServ help text to the caller as one reply per line, with the configured
// MemoServ name filled in wherever users must type it.
void MemoHelp(const ServiceCall& call) {
    const std::string& memoServ = call.ctx.names.memoServ;
    // \002 is the IRC bold control character and wraps titles and command words; the single-space
    // entries give blank-looking lines.
    const std::string lines[] = {
        "*** \002" + memoServ + " Help\002 ***",
        " ",
        "I am the memo service for the network.  I allow people to send short messages to each "
        "other.  To use a command, type /msg " + memoServ + " <command>",
        " ",
        "Here are the commands:",
        " ",
        "     \002LIST\002",
        "      - lists your memos",
        "     \002SEND\002 <nick> <text>",
        "      - sends a memo to another user",
        "     \002READ\002 <entry>",
        "      - reads a memo",
        "     \002DEL\002 <entry>",
        "      - deletes a memo",
        "     \002PURGE\002",
        "      - deletes all your memos",
        "     \002RECALL\002 <nick>",
        "      - deletes the last memo you sent to that user.",
        "     \002FORWARD\002 <nick> <password>",
        "      - forwards all memos to the specified nick (the password must be correct)",
        "     \002IGNOREALL\002",
        "      - ignores all memos from everyone",
        " ",
        "*** \002End of Help\002 ***",
    };
    // The lines go out in array order, each sent from the MemoServ name to the request's sender.
    for (const std::string& line : lines) call.link.Reply(memoServ, call.request.sender, line);
}

}  // namespace kestrune

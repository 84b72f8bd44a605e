// The line dispatcher: split a received line into words and hand it to the
// handler of its command, row by row in a fixed order.
#include "engine/engine.h"
#include "engine/handlers.h"
#include "store/text.h"

namespace kestrune {

void Engine::HandleLine(std::string_view line) {
    reconnectOnClose = true;
    lineText_.assign(line);
    LineWords words;
    SplitLine(lineText_, words);
    // The command word is upper-cased (a to z only) for every later use; the
    // rests keep the case of the line as received.
    upperCommand_.assign(words.word[2]);
    for (char& c : upperCommand_) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    words.word[2] = upperCommand_;
    Dispatch(words);
    figures.CountReceived(line.size(), users.Count());
}

// "NICK <nick> <hops> <ts> <user> <host> <server> ..." becomes the USER form
// ":<nick> USER <user> <host> <server> <word 8>" with rest 6 taken from rest 8.
void Engine::RewriteNickIntroduction(LineWords& words) {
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

void Engine::Dispatch(LineWords& words) {
    const std::string_view first = words.word[1];
    const std::string_view command = words.word[2];

    if (command == "MODE") {
        if (words.Source() == words.word[3]) {
            OnUserMode(*this, words);
        } else {
            OnChannelMode(*this, words);
        }
        return;
    }
    if (command == "TOPIC") return OnTopic(*this, words);
    if (first == "PING") {
        pong_.assign("PONG ");
        pong_.append(words.rest[2]);
        SendLine(pong_);
        return;
    }
    if (first == "NICK" && !words.word[8].empty()) RewriteNickIntroduction(words);
    const std::string_view cmd = words.word[2];
    if (cmd == "USER") return OnNewUser(*this, words);
    if (cmd == "AWAY" && words.word[3] == ":") return OnBackFromAway(*this, words);
    if (cmd == "QUIT") return OnQuit(*this, words);
    if (cmd == "NICK") return OnNickChange(*this, words);
    if (cmd == "REHASH") return OnRehash(*this);
    if (cmd == "JOIN") return OnJoin(*this, words);
    if (cmd == "PRIVMSG") return OnPrivmsg(*this, words);
    if (cmd == "MOTD") return OnMotd(*this, words);
    if (cmd == "VERSION") return OnVersion(*this, words);
    if (cmd == "ADMIN") return OnAdmin(*this, words);
    if (cmd == "STATS") return OnStats(*this, words);
    if (cmd == "INFO") return OnInfo(*this, words);
    if (cmd == "367") return OnBanListEntry(*this, words);
    if (cmd == "368") return;
    if (cmd == "352") return OnWhoReply(*this, words);
    if (cmd == "KILL") return OnKill(*this, words);
    if (cmd == "WALLOPS") return LogServerNotice(words, true);
    if (cmd == "GNOTICE") return LogServerNotice(words, false);
    if (words.word[1] == "ERROR") return HandleError(words);
    if (words.word[1] == "SERVER") return OnUplinkServer(*this, words);
    if (cmd == "SQUIT") return OnSquit(*this, words);
    if (cmd == "SERVER") return OnServerIntroduced(*this, words);
}

void Engine::LogServerNotice(const LineWords& words, bool wallops) {
    std::string text;
    if (wallops) {
        text = "!";
        text += words.Source();
        text += "! ";
    } else {
        text = "*** Global -- from ";
        text += words.Source();
        text += ": ";
    }
    text += words.RestText(3);
    LogLine(text);
}

void Engine::HandleError(const LineWords& words) {
    const std::string_view message = words.RestText(2);
    std::string text = "Received ERROR message ";
    text += message;
    LogLine(text);
    // A close that names a person, not a server, is worth an immediate
    // reconnect; a refused link is not. Before the uplink has accepted the
    // link every ERROR is a refusal, whatever its shape: "Closing Link:
    // [1.2.3.4] (Link denied (...))" would otherwise pass for a person's
    // close and be retried until the server throttles us.
    reconnectOnClose = linkEstablished && StrMatch("Closing Link: *[*] * (*)", message) &&
                       words.word[5].find('.') == std::string_view::npos;
    if (!reconnectOnClose) ++figures.linksRefused;
    ShowLinkHint(*this);
}

}  // namespace kestrune

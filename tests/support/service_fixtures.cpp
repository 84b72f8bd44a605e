#include "support/service_fixtures.h"

#include <stdexcept>

#include "link/line_words.h"
#include "services/service_request.h"
#include "store/text.h"

namespace kestrune::testing {

std::string OwnerAddress(std::string_view nick) {
    return "user@" + FoldCase(nick) + ".example.org";
}

std::uint16_t RegisterNick(Harness& h, std::string_view nick, std::string_view password) {
    NickStore& store = *h.engine->nicks;
    const std::uint16_t index =
        AddNick(store, nick, password, OwnerAddress(nick), "Real Name", h.clock.Now());
    if (index == 0) throw std::runtime_error("nick table full");
    store.NickTable[index].MemoForward = index;
    store.NickTable[index].IgnoreMemos = 0;
    return index;
}

std::vector<std::string> OwnerOnline(Harness& h, std::string_view nick) {
    return h.introduce(nick, "user", FoldCase(nick) + ".example.org");
}

void MarkIdentified(Harness& h, std::string_view nick, std::string_view identifiedTo) {
    OnlineUser& user = h.user(nick);
    user.IdentState = 2;
    user.IdentifiedNick = FindNick(*h.engine->nicks, identifiedTo.empty() ? nick : identifiedTo);
}

void IdentifiedOwner(Harness& h, std::string_view nick) {
    RegisterNick(h, nick);
    OwnerOnline(h, nick);
    MarkIdentified(h, nick);
}

std::vector<std::string> Msg(Harness& h, std::string_view from, std::string_view to,
                             std::string_view text) {
    const std::string line = ":" + std::string(from) + " PRIVMSG " + std::string(to) + " :" +
                             std::string(text);
    // Handed to the service the way the routing hands it over.
    LineWords words;
    SplitLine(line, words);
    ServiceRequest request;
    request.sender = words.Source();
    request.user = h.engine->users.FindOnline(request.sender);
    if (!words.word[4].empty()) request.command = FoldCase(words.word[4].substr(1));
    for (int k = 1; k <= 4; ++k) {
        request.arg[k] = words.word[4 + k];
        request.argRest[k] = words.rest[4 + k];
    }
    request.text = words.RestText(4);
    const std::size_t before = h.sent().size();
    const std::string service = FoldCase(to);
    Engine& engine = *h.engine;
    if (service == FoldCase(engine.names.memoServ)) MemoServCommand(engine, request);
    else if (service == FoldCase(engine.names.nickServ)) NickServCommand(engine, request);
    else if (service == FoldCase(engine.names.chanServ)) ChanServCommand(engine, request);
    else if (service == FoldCase(engine.names.operServ)) OperServCommand(engine, request);
    std::vector<std::string>& sent = h.socket.written();
    std::vector<std::string> made(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end());
    sent.resize(before);
    return made;
}

}  // namespace kestrune::testing

/*
 * Writes nicks straight into the engine's NickStore, then brings their owners online and marks
 * them identified through the harness. IdentifiedOwner runs the steps in order: register, connect,
 * identify, so MarkIdentified finds the nick already in the store.
 */
#include "support/service_fixtures.h"

#include <stdexcept>

#include "store/text.h"

namespace kestrune::testing {

std::string OwnerAddress(std::string_view nick) {
    return "user@" + FoldCase(nick) + ".example.org";
}

std::uint16_t RegisterNick(Harness& h, std::string_view nick, std::string_view password) {
    NickStore& store = *h.engine->nicks;
    const std::uint16_t index =
        AddNick(store, nick, password, OwnerAddress(nick), "Real Name", h.clock.Now());
    // AddNick returns 0 when it fails, so no registration ever gets index 0.
    if (index == 0) throw std::runtime_error("nick table full");
    // Forwarding memos to the nick's own index is how "no forwarding" is recorded.
    store.NickTable[index].MemoForward = index;
    store.NickTable[index].IgnoreMemos = 0;
    return index;
}

std::vector<std::string> OwnerOnline(Harness& h, std::string_view nick) {
    return h.introduce(nick, "user", FoldCase(nick) + ".example.org");
}

void MarkIdentified(Harness& h, std::string_view nick, std::string_view identifiedTo) {
    OnlineUser& user = h.user(nick);
    user.IdentState = IdentState::Identified;
    // An empty identifiedTo falls back to the online nick itself.
    user.IdentifiedNick = FindNick(*h.engine->nicks, identifiedTo.empty() ? nick : identifiedTo);
}

void IdentifiedOwner(Harness& h, std::string_view nick) {
    RegisterNick(h, nick);
    OwnerOnline(h, nick);
    MarkIdentified(h, nick);
}

}  // namespace kestrune::testing

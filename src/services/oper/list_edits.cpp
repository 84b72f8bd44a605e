/*
 * Checks the OperServ list commands run before they change a list: whether services.conf may be
 * written over, whether a mask splits at '@', whether its parts can be stored, and which action
 * word 1 asks for. Each failing check replies to the caller itself, so its caller only returns.
 */
#include "services/oper/list_edits.h"

#include "store/text.h"

namespace kestrune {

bool ListsWritable(const ServiceCall& call) {
    if (call.ctx.host.ServiceListsWritable()) return true;
    call.Reply("The lists cannot be changed now: services.conf was not read in full, so it is not "
               "written over.  Nothing was changed.");
    return false;
}

bool SplitAddress(const ServiceCall& call, std::string_view mask, SplitMask& split) {
    // Splitting is at the first '@': "a@b@c" gives user "a" and host "b@c"; an empty part passes
    // here and is refused by StorableMask.
    const std::size_t at = mask.find('@');
    if (at == std::string_view::npos) {
        call.Reply("You must use an address, like flooder@*.example.net");
        return false;
    }
    split.user = mask.substr(0, at);
    split.host = mask.substr(at + 1);
    return true;
}

bool StorableMask(const ServiceCall& call, const SplitMask& split) {
    if (ReadsBackAsListField(split.user) && ReadsBackAsListField(split.host)) return true;
    call.Reply("That mask cannot be kept: neither its user nor its host part may be empty or "
               "hold a ':'.  Nothing was changed.");
    return false;
}

// The LIST test sees the word with its dash: "-list" asks to remove a mask.
ListWord ClassifyListWord(std::string_view word) {
    if (FoldCase(word) == "list") return ListWord::List;
    // An empty word is an addition, since front() is only read after the empty check.
    if (!word.empty() && word.front() == '-') return ListWord::Remove;
    return ListWord::Add;
}

}  // namespace kestrune

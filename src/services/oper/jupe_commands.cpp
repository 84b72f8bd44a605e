// OperServ JUPE: server names the services server holds itself, so that the
// real server cannot link. Names compare case-folded.
#include <string>

#include "services/oper/list_edits.h"
#include "services/oper/oper_commands.h"
#include "services/staff_notices.h"
#include "store/text.h"

namespace kestrune {

namespace {

void ListJupes(const ServiceCall& call) {
    const ServiceLists& lists = call.ctx.lists;
    call.Reply("List of Server Jupes:");
    // p stops at kListRoom as well as at JupeCount, so a count larger than the table never reads
    // past it.
    for (std::size_t p = 1; p <= lists.JupeCount && p <= kListRoom; ++p) {
        const JupeEntry& entry = lists.JupeList[p];
        call.Reply("  " + entry.ServerName.str() + " - Reason: " + entry.Reason.str());
    }
    call.Reply("End of LIST.");
}

void RemoveJupe(const ServiceCall& call, std::string_view name) {
    if (!ListsWritable(call)) return;
    ServiceLists& lists = call.ctx.lists;
    const std::string folded = FoldCase(name);
    // Names compare case-folded, so "-HUB.EXAMPLE" removes a stored "hub.example"; the first match
    // ends the search, and the server leaves the network before the entry leaves the list.
    for (std::size_t p = 1; p <= lists.JupeCount && p <= kListRoom; ++p) {
        if (FoldCase(lists.JupeList[p].ServerName) != folded) continue;
        // The server removal and the replies use the name as typed, not as stored.
        const std::string server(name);
        call.link.RemoveServer(server, "No longer juped.");
        // RemoveListEntry moves the last entry into position p, so the order of the remaining
        // jupes changes.
        RemoveListEntry(lists.JupeList, lists.JupeCount, p);
        SendGnotice(call.ctx, call.link, std::string(call.request.sender) + " removed jupe " + server);
        call.Reply("Removed jupe " + server);
        call.ctx.host.SaveServiceLists();
        return;
    }
    call.Reply("No such jupe: " + std::string(name));
}

void AddJupe(const ServiceCall& call) {
    if (!ListsWritable(call)) return;
    ServiceLists& lists = call.ctx.lists;
    // The list has no room beyond this: refused before the server hears of it.
    if (lists.JupeCount >= kListRoom) return call.Reply("The jupe list is already full.");
    const std::string server(call.request.arg[1]);
    // Only the name is checked for a ':'; the reason is stored as given.
    if (!ReadsBackAsListField(server)) {
        return call.Reply("That server name cannot be kept: it may not hold a ':'.  Nothing was "
                          "changed.");
    }
    const std::string reason(call.request.argRest[2]);
    // Any server already linked under the name is removed first, then the services introduce it
    // themselves with the reason; only afterwards is it listed and saved.
    call.link.RemoveServer(server, "Juped server.");
    call.link.IntroduceServer(server, "Juped: " + reason);
    JupeEntry& entry = lists.JupeList[++lists.JupeCount];
    entry.ServerName = server;
    entry.Reason = reason;
    SendGnotice(call.ctx, call.link, std::string(call.request.sender) + " added jupe " + server);
    call.Reply("Added jupe " + server + " (" + reason + ")");
    call.ctx.host.SaveServiceLists();
}

}  // namespace

void OperServJupe(const ServiceCall& call) {
    const std::string_view word = call.request.arg[1];
    // Word 1 picks the action: "list" in any case lists, a leading '-' removes the rest of the
    // word, anything else adds word 1 with everything from word 2 as reason.
    if (word.empty()) return call.InvalidSyntax("Usage: JUPE [-]<server> [<reason>]");
    if (FoldCase(word) == "list") return ListJupes(call);
    if (word.front() == '-') return RemoveJupe(call, word.substr(1));
    AddJupe(call);
}

}  // namespace kestrune

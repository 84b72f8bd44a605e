// OperServ IGNORE and UNIGNORE: users the services do not serve. An ignore
// counts for users who connect afterwards.
#include <string>

#include "services/oper/list_edits.h"
#include "services/oper/oper_commands.h"
#include "services/staff_notices.h"

namespace kestrune {

namespace {

constexpr std::size_t kIgnoreLimit = 64;

void AddIgnore(const ServiceCall& call, std::string_view mask) {
    if (!ListsWritable(call)) return;
    ServiceLists& lists = call.ctx.lists;
    if (lists.IgnoreCount >= kIgnoreLimit) return call.Reply("The ignore list is already full.");
    SplitMask split;
    if (!SplitAddress(call, mask, split) || !StorableMask(call, split)) return;
    IgnoreEntry& entry = lists.IgnoreList[++lists.IgnoreCount];
    entry.UserMask = split.user;
    entry.HostMask = split.host;
    SendGnotice(call.ctx, call.link, std::string(call.request.sender) + " added ignore " + split.Joined());
    call.ctx.host.SaveServiceLists();
}

// The removal reaches services.conf with its next rewrite. It is still
// refused while the file may not be rewritten: then it never would.
void RemoveIgnore(const ServiceCall& call, std::string_view mask) {
    if (!ListsWritable(call)) return;
    SplitMask split;
    if (!SplitAddress(call, mask, split)) return;
    ServiceLists& lists = call.ctx.lists;
    const std::size_t found = FindMasks(lists.IgnoreList, lists.IgnoreCount, split);
    if (found == 0) return call.Reply("Entry not found.");
    RemoveListEntry(lists.IgnoreList, lists.IgnoreCount, found);
    SendGnotice(call.ctx, call.link, std::string(call.request.sender) + " removed ignore " + split.Joined());
}

}  // namespace

void OperServIgnore(const ServiceCall& call) {
    const std::string_view word = call.request.arg[1];
    switch (ClassifyListWord(word)) {
    case ListWord::List:
        return ReplyMaskList(call, "List of Services Ignores:", call.ctx.lists.IgnoreList,
                             call.ctx.lists.IgnoreCount);
    case ListWord::Remove: return RemoveIgnore(call, word.substr(1));
    case ListWord::Add: return AddIgnore(call, word);
    }
}

void OperServUnignore(const ServiceCall& call) { RemoveIgnore(call, call.request.arg[1]); }

}  // namespace kestrune

// OperServ AUTOKILL, AKILL and RAKILL: users the IRC server keeps off the
// network, for good or for a number of minutes. A Services Operator may only
// add and remove timed ones, of three hours at most.
#include <cstdint>
#include <string>

#include "services/oper/list_edits.h"
#include "services/oper/oper_commands.h"
#include "state/staff_access.h"
#include "services/staff_notices.h"
#include "store/decimal_integer.h"
#include "store/text.h"

namespace kestrune {

namespace {

constexpr std::size_t kAutoKillLimit = 64;
constexpr std::int32_t kOperatorMaxMinutes = 180;
constexpr std::int32_t kPermanent = -1;

// The minutes of "time <minutes>" after the mask: -1 when there is no time or
// it does not begin with a digit (the entry is then permanent). False when a
// time begins with a digit but is no whole number within 32 bits: nothing
// may be sent or stored for a time nobody can tell.
bool ReadMinutes(const ServiceCall& call, std::int32_t& minutes) {
    minutes = kPermanent;
    if (FoldCase(call.request.arg[2]) != "time") return true;
    const DecimalWord read = ReadDecimal(call.request.arg[3]);
    if (read.kind == NumberWord::Missing || read.kind == NumberWord::NotNumeric) return true;
    if (read.kind == NumberWord::Number) {
        minutes = static_cast<std::int32_t>(read.value);
        return true;
    }
    call.InvalidSyntax("Usage: AKILL <user@host> [time <minutes>]");
    return false;
}

void AddAutoKill(const ServiceCall& call, std::string_view mask) {
    ServiceLists& lists = call.ctx.lists;
    if (!ListsWritable(call)) return;
    if (lists.AutoKillCount >= kAutoKillLimit) return call.Reply("The AKILL list is already full.");
    SplitMask split;
    if (!SplitAddress(call, mask, split) || !StorableMask(call, split)) return;
    std::int32_t minutes = kPermanent;
    if (!ReadMinutes(call, minutes)) return;
    // A time that is not a number is no time: a Services Operator must give
    // one, or the entry would be permanent.
    if (call.Caller().ServicesAccess == kServicesOperator &&
        (minutes == kPermanent || minutes > kOperatorMaxMinutes)) {
        return call.Reply("You must add timed akills 180 minutes or shorter, because you are only "
                          "a Services Operator.");
    }
    call.link.AddAutoKill(split.host, split.user);
    AutoKillEntry& entry = lists.AutoKillList[++lists.AutoKillCount];
    entry.UserMask = split.user;
    entry.HostMask = split.host;
    entry.MinutesLeft = minutes;
    std::string notice = std::string(call.request.sender) + " added autokill " + split.Joined();
    if (minutes != kPermanent) notice += " timed " + std::string(call.request.arg[3]) + " minutes";
    SendGnotice(call.ctx, call.link, notice);
    call.ctx.host.SaveServiceLists();
}

void RemoveAutoKill(const ServiceCall& call, std::string_view mask) {
    if (!ListsWritable(call)) return;
    SplitMask split;
    if (!SplitAddress(call, mask, split)) return;
    ServiceLists& lists = call.ctx.lists;
    const std::size_t found = FindMasks(lists.AutoKillList, lists.AutoKillCount, split);
    if (found == 0) return call.Reply("Entry not found.");
    if (call.Caller().ServicesAccess == kServicesOperator &&
        lists.AutoKillList[found].MinutesLeft == kPermanent) {
        return call.Reply("Services Operators may only remove timed akills.");
    }
    RemoveListEntry(lists.AutoKillList, lists.AutoKillCount, found);
    call.link.RemoveAutoKill(split.host, split.user);
    SendGnotice(call.ctx, call.link, std::string(call.request.sender) + " removed autokill " + split.Joined());
    call.ctx.host.SaveServiceLists();
}

}  // namespace

void OperServAutokill(const ServiceCall& call) {
    const std::string_view word = call.request.arg[1];
    switch (ClassifyListWord(word)) {
    case ListWord::List:
        return ReplyMaskList(call, "List of AutoKills:", call.ctx.lists.AutoKillList,
                             call.ctx.lists.AutoKillCount);
    case ListWord::Remove: return RemoveAutoKill(call, word.substr(1));
    case ListWord::Add: return AddAutoKill(call, word);
    }
}

void OperServAkill(const ServiceCall& call) { AddAutoKill(call, call.request.arg[1]); }

void OperServRakill(const ServiceCall& call) { RemoveAutoKill(call, call.request.arg[1]); }

}  // namespace kestrune

// ChanServ AOP, SOP, AVOICE, COFOUNDER and AKICK: the five access lists share
// one shape (LIST, ADD, DEL) and differ in the standing they need and in the
// wording of their replies, which each list keeps as it always had.
#include <algorithm>
#include <string>

#include "services/chan/chan_commands.h"
#include "services/chan/channel_access.h"
#include "store/text.h"

namespace kestrune {

namespace {

// Each access list has one row: which list it is, the ChannelStanding test that ADD and DEL
// require, and the reply texts. RunListCommand and its helpers read every difference between the
// lists from here.
struct ListTexts {
    ChannelList list;
    // Called as (standing.*mayChange)() in RunListCommand; for kAop it is SopOrAbove, so an AOP
    // cannot add AOPs but a SOP, Co-Founder, founder or password holder can.
    bool (ChannelStanding::*mayChange)() const;
    std::string_view changeRefusal;
    std::string_view listRefusal;
    std::string_view added;        // "<added> in <Name> entry <n>"
    std::string_view full;
    bool longNotRegistered;        // "Please ask them to type:" rather than ", ask them to type"
    std::string_view deleted;      // "<deleted> <nick> in <Name>"
    std::string_view notFound;     // "<nick><notFound>"; empty: "That entry was not found."
    std::string_view header;       // "<header> search results for channel <Name>"
};

constexpr std::string_view kSopOrHigher = "You must have SOP access or higher.";
constexpr std::string_view kAutoVoiceOrHigher =
    "Access denied.  You must have AutoVoice access or higher.";
constexpr std::string_view kAutoVoiceOrAbove = "Access denied.  You must be an AutoVoice or above.";

// AOP and AVOICE set longNotRegistered, which selects the longer "Please ask them to type:"
// wording.
const ListTexts kAop{ChannelList::Aop, &ChannelStanding::SopOrAbove, kSopOrHigher,
                     kAutoVoiceOrHigher, "Added AOP",
                     "There are already 103 AOPs! Unable to add any more.", true, "Deleted AOP",
                     " was not found in the AOP list.", "AutoOp"};
const ListTexts kSop{ChannelList::Sop, &ChannelStanding::CofounderOrAbove,
                     "Access denied.  You must be a Co-Founder or above.", kAutoVoiceOrAbove,
                     "Added SOP", "There are already 60 SOPs!  I can't add any more!", false,
                     "Deleted SOP", " was not found on the SOP list.", "SuperOp"};
const ListTexts kAvoice{ChannelList::Avoice, &ChannelStanding::AopOrAbove, kSopOrHigher,
                        kAutoVoiceOrHigher, "Added AutoVoice",
                        "There are already 24 AutoVoices! Unable to add any more.", true,
                        "Deleted AutoVoice", " was not found in the AutoVoice list.", "AutoVoice"};
const ListTexts kCofounder{ChannelList::Cofounder, &ChannelStanding::Identified,
                           "Access denied.  You must be identified to ChanServ.",
                           kAutoVoiceOrAbove, "Added Co-Founder",
                           "There are already 4 Co-Founders!  I can't add any more!", false,
                           "Deleted Co-Founder", " was not found on the Co-Founder list.",
                           "Co-Founder"};
const ListTexts kAkick{ChannelList::Akick, &ChannelStanding::SopOrAbove, kSopOrHigher,
                       kAutoVoiceOrHigher, "Added AKick",
                       "There are already 16 akicks! Unable to add any more.", false,
                       "Deleted AKICK", "", "AutoKick"};

// Positions are 1-based for the user while the raw items array is 0-based, hence nicks[k - 1].
struct ListView {
    std::size_t count;
    const std::uint16_t* nicks;   // position k at nicks[k - 1]; null for AKICK
};

// A count beyond the list's room (a damaged file) shows the room only.
ListView Entries(const ChannelRecord& record, ChannelList list) {
    switch (list) {
        case ChannelList::Aop:
            return {std::min<std::size_t>(record.AopCount, kMaxAops), record.AopList.items};
        case ChannelList::Sop:
            return {std::min<std::size_t>(record.SopCount, kMaxSops), record.SopList.items};
        case ChannelList::Avoice:
            return {std::min<std::size_t>(record.AvoiceCount, kMaxAvoices),
                    record.AvoiceList.items};
        case ChannelList::Cofounder:
            return {std::min<std::size_t>(record.CofounderCount, kMaxCofounders),
                    record.CofounderList.items};
        case ChannelList::Akick: break;
    }
    // Reached by the AKICK case, whose entries are masks read as text from AkickList rather than
    // nick indices, so no nick array is given.
    return {std::min<std::size_t>(record.AkickCount, kMaxAkicks), nullptr};
}

// Sends a header, one numbered line per position, then the count; an AOP list of two gives "  1
// nick (address)", "  2 nick (address)" and then "[2 match(es) found]".
void ListEntries(const ServiceCall& call, const ListTexts& texts, const ChannelRecord& record) {
    call.Reply(std::string(texts.header) + " search results for channel " + record.Name.str());
    const ListView view = Entries(record, texts.list);
    const NickStore& nicks = *call.ctx.nicks;
    for (std::size_t k = 1; k <= view.count; ++k) {
        std::string line = "  " + std::to_string(k) + " ";
        if (view.nicks == nullptr) {
            line += record.AkickList[k].view();
        } else {
            const std::uint16_t index = view.nicks[k - 1];
            // An index above kMaxNicks reads entry 0 instead of the stored index.
            const NickRecord& nick = nicks.NickTable[index <= kMaxNicks ? index : 0];
            line += nick.Nick.str() + " (" + nick.LastAddress.str() + ")";
        }
        call.Reply(line);
    }
    call.Reply("[" + std::to_string(view.count) + " match(es) found]");
}

// The nick comes from arg[3]; only kListAdded and kListFull get their own replies, and any other
// result is answered as an unregistered nick.
void AddEntry(const ServiceCall& call, const ListTexts& texts, std::uint16_t channel) {
    ServiceContext& ctx = call.ctx;
    const std::string_view nick = call.request.arg[3];
    const int result = AddToChannelList(*ctx.channels, *ctx.nicks, texts.list, channel, nick);
    const ChannelRecord& record = ctx.channels->Channels[channel];
    if (result == kListAdded) {
        // The entry number shown is the clamped count read after the add.
        call.Reply(std::string(texts.added) + " in " + record.Name.str() + " entry " +
                   std::to_string(Entries(record, texts.list).count));
    } else if (result == kListFull) {
        call.Reply(texts.full);
    } else if (texts.longNotRegistered) {
        call.Reply("The nick " + std::string(nick) +
                   " is not registered. Please ask them to type: /msg " + ctx.names.nickServ +
                   " help");
    } else {
        call.Reply("The nick " + std::string(nick) + " is not registered, ask them to type /msg " +
                   ctx.names.nickServ + " help");
    }
}

// Any result other than kListRemoved is reported as not found; AKICK has an empty notFound and so
// gets the generic sentence.
void DeleteEntry(const ServiceCall& call, const ListTexts& texts, std::uint16_t channel) {
    ServiceContext& ctx = call.ctx;
    const std::string nick(call.request.arg[3]);
    const int result = DeleteFromChannelList(*ctx.channels, *ctx.nicks, texts.list, channel, nick);
    if (result == kListRemoved) {
        call.Reply(std::string(texts.deleted) + " " + nick + " in " +
                   ctx.channels->Channels[channel].Name.str());
    } else if (texts.notFound.empty()) {
        call.Reply("That entry was not found.");
    } else {
        call.Reply(nick + std::string(texts.notFound));
    }
}

// The channel is looked up first, then the caller's standing, then the subcommand. LIST is tested
// before the change check, so any AutoVoice or above can list, while ADD, DEL and unknown words
// all need mayChange first.
void RunListCommand(const ServiceCall& call, const ListTexts& texts) {
    const std::string subcommand = FoldCase(call.request.arg[2]);
    const std::uint16_t channel = FindChannel(*call.ctx.channels, call.request.arg[1]);
    if (channel == 0) {
        call.Reply("That channel does not exist.");
        return;
    }
    // The standing is that of the sender, request.user, in the channel just found.
    const ChannelStanding standing = StandingIn(call.ctx, call.request.user, channel);
    if (subcommand == "list") {
        if (!standing.AutoVoiceOrAbove()) return call.Reply(texts.listRefusal);
        return ListEntries(call, texts, call.ctx.channels->Channels[channel]);
    }
    // A caller without change rights gets changeRefusal even for a misspelt subcommand, since the
    // usage reply only follows this check.
    if (!(standing.*texts.mayChange)()) return call.Reply(texts.changeRefusal);
    if (subcommand == "add") return AddEntry(call, texts, channel);
    if (subcommand == "del") return DeleteEntry(call, texts, channel);
    call.Reply("Valid commands are ADD and DEL.");
}

}  // namespace

// The list commands differ only in the row they pass.
void ChanServAop(const ServiceCall& call) { RunListCommand(call, kAop); }
void ChanServSop(const ServiceCall& call) { RunListCommand(call, kSop); }
void ChanServAvoice(const ServiceCall& call) { RunListCommand(call, kAvoice); }
void ChanServCofounder(const ServiceCall& call) { RunListCommand(call, kCofounder); }
void ChanServAkick(const ServiceCall& call) { RunListCommand(call, kAkick); }

}  // namespace kestrune

// OperServ HELP: the commands of every level the caller has reached. CLONE,
// STRMATCH and UPTIME are left out, and only a Root Administrator's text
// has a closing line.
#include <initializer_list>
#include <string>
#include <string_view>

#include "services/oper/oper_commands.h"
#include "state/staff_access.h"

namespace kestrune {

namespace {

// In a help line "$S" stands for the services server name, "$N", "$C" and
// "$M" for the NickServ, ChanServ and MemoServ nicks.
void SendHelpLines(const ServiceCall& call, std::initializer_list<std::string_view> lines) {
    // Each line is rebuilt byte by byte and sent as its own notice. Example: with a NickServ nick
    // NS and a ChanServ nick CS, "/msg ($N|$C) GETPASS" goes out as "/msg (NS|CS) GETPASS".
    const RuntimeNames& names = call.ctx.names;
    for (std::string_view line : lines) {
        std::string text;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Past the end of the line, next is '\0', which matches none of the four letters, so a
            // '$' that ends a line is copied as it is.
            const char next = i + 1 < line.size() ? line[i + 1] : '\0';
            const std::string* name = nullptr;
            if (line[i] == '$') {
                name = next == 'S'   ? &names.serverName
                       : next == 'N' ? &names.nickServ
                       : next == 'C' ? &names.chanServ
                       : next == 'M' ? &names.memoServ
                                     : nullptr;
            }
            // A plain byte is copied unchanged, and so is a '$' followed by anything but S, N, C
            // or M: "$X" stays "$X".
            if (name == nullptr) {
                text += line[i];
                continue;
            }
            text += *name;
            // Skips the letter after '$' so that it is not copied after the name that replaced the
            // pair.
            ++i;
        }
        call.Reply(text);
    }
}

}  // namespace

// The first block goes to every caller. The later blocks are added one after another by the
// caller's ServicesAccess, so the closing line comes only with the last block.
void OperServHelp(const ServiceCall& call) {
    SendHelpLines(call, {
        "*** \002OperServ Help\002 ***",
        "As you know, I am the operator service made to make life easier for IRCops.  Here are the commands:",
        " ",
        "These commands are for \002All Operators\002:",
        "     \002MODE\002 #channel <modes>",
        "      - changes channel mode",
        "     \002UNMODE\002 #channel",
        "      - removes all modes so people may join the channel",
        "     \002MKICK\002 #channel",
        "      - kicks everyone out of the channel",
        "     \002INVITE\002 #channel <modes>",
        "      - invites you to the specified channel",
        "     \002GLOBAL\002 <text>",
        "      - sends out a net-wide notice",
        "     \002BROAD\002 <text>",
        "      - makes $S do a WALLOPS in the format: \"<nick> text\"",
        "     \002MKILL\002 nick!user@example.com <reason>",
        "      - kills all users that match the specified mask with the specified reason",
        "     \002STAFF\002",
        "      - shows a list of all Services Operators and above",
        " ",
    });
    // Levels are compared with >=, so each level also gets every block below it. Example: access
    // at the Administrator level gets the all-operators, Services Operator and Services
    // Administrator blocks, and no End of Help line. A services-ignored operator, whose access
    // reads as below the Operator level, gets the first block alone.
    const int access = call.Caller().ServicesAccess;
    // The Services Operator block's GETPASS and SEND lines name the other services' nicks through
    // $N, $C and $M.
    if (access >= kServicesOperator) {
        SendHelpLines(call, {
            "These commands are only for \002Service Operators\002 and above:",
            "     \002AUTOKILL\002 (LIST|[-]<ident@hostmask> [time <minutes>])",
            "      - adds a mask to the AutoKill list (or removes if you use the \"-\") for a certain number of minutes (if specified), or lists if you use LIST",
            "     \002NOEXPIRE\002 <nick> (on|off)",
            "      - sets the noexpire flag for the specified nickname",
            "      NOTE: Services Operators may only add and delete \002timed\002 akills.",
            "     /msg ($N|$C) \002GETPASS\002 <nickname or channel>",
            "      - displays the password of the nick or channel for users who forget their password",
            "     /msg $M \002SEND %global\002 <text>",
            "      - sends a memo to all registered nicks.  USE WISELY.",
            " ",
        });
    }
    if (access >= kServicesAdministrator) {
        SendHelpLines(call, {
            "These commands are only for \002Service Administrators\002 and above:",
            "     \002IGNORE\002 ([-]<ident@hostmask>|LIST)",
            "      - adds or removes a mask to/from the ignore list (or removes if you use the \"-\"), and lists if you use LIST",
            "     \002SERVOP\002 (add|del) <nickname>",
            "      - gives or takes Services Operator status to/from <nickname>",
            "     \002JUPE\002 (LIST|[-]<server> <reason>)",
            "      - adds or removes a jupe (ban) on the specified server, or lists them if LIST is selected",
            "     /msg ($N|$C) \002OVERRIDE\002 [#channel]",
            "      - identifies you to the nick (one you're using) or channel, without password checking",
            "     /msg ($N|$C) \002BANISH\002 (<nick>|#channel) <reason>",
            " ",
        });
    }
    // Only Root access reaches this block, and it holds the End of Help line, so help for lower
    // levels simply stops after their last section.
    if (access >= kServicesRoot) {
        SendHelpLines(call, {
            "These commands are only for \002Service Root Administrators\002:",
            "     \002SERVADM\002 (add|del) <nickname>",
            "      - gives or takes Services Administrator status away from <nickname>",
            "     \002RAW\002 <raw IRC command>",
            "      - sends a raw IRC command from the services server to the host server. (CAUTION: You HAVE to know RAW IRC to use this!)",
            "     \002DIE\002",
            "      - terminates the services program completely",
            "     \002RESTART\002",
            "      - terminates and re-runs services",
            "     \002SHUTDOWN\002",
            "      - disconnects services from the host server",
            " ",
            "*** \002End of Help\002 ***",
        });
    }
}

}  // namespace kestrune

// NickServ HELP: the general text, and the texts for ACCESS and SET.
#include <initializer_list>
#include <string>
#include <string_view>

#include "state/service_context.h"
#include "services/nick/nick_commands.h"
#include "store/text.h"

namespace kestrune {

namespace {

// "$N" in a help line stands for the NickServ nick.
void SendHelpLines(const ServiceCall& call,
                   std::initializer_list<std::string_view> lines) {
    // Each help line goes out as its own reply after every "$N" is expanded, so "/msg $N help" is
    // sent as "/msg " followed by the NickServ nick and " help".
    for (std::string_view line : lines) {
        std::string text;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // A '$' not followed by 'N', including one at the end of the line, is copied
            // unchanged; the bound check keeps line[i + 1] inside the view.
            if (line[i] == '$' && i + 1 < line.size() && line[i + 1] == 'N') {
                text += call.ctx.names.nickServ;
                // Skips the 'N' so it is not copied after the nick.
                ++i;
            } else {
                text += line[i];
            }
        }
        // Lines are sent in list order, so the header arrives first and "End of Help" last.
        call.Reply(text);
    }
}

// Lists every command with its syntax; \002 is the IRC bold control character around command names
// and headers.
void GeneralHelp(const ServiceCall& call) {
    SendHelpLines(call, {
        "*** \002$N Help\002 ***",
        " ",
        "I am the nickname service of this network.  I allow people to \"own\" nicknames.   To use a command, type the following:",
        "     /msg $N <command>",
        " ",
        "Here are the commands:",
        " ",
        "     \002REGISTER\002 <password>",
        "      - registers your nickname to you, so you can keep it",
        "     \002DROP\002",
        "      - drops your nick from the database",
        "     \002IDENTIFY\002 [nickaname] <password>",
        "      - gives you full access to commands on your nick or the one specified",
        "     \002INFO\002 <nick>",
        "      - shows info about a registered nick",
        "     \002GHOST\002 <nick> <password>",
        "      - kills a ghost (dead connection that didn't quit)",
        "     \002RECOVER\002 <nick> <password>",
        "      - kills an unauthorized user using your nick and replaces it with an enforcer",
        "     \002RELEASE\002 <nick> <password>",
        "      - releases a nick from an enforcer",
        "     \002ACCESS\002 <command> [<parameters>]",
        "      - manages your access list, type /msg $N help access",
        "     \002SET\002 <command> <parameters>",
        "      - sets certain options, type /msg $N help set",
        " ",
        "*** \002End of Help\002 ***",
    });
}

// Reached only by the topic word "set", in any letter case.
void SetHelp(const ServiceCall& call) {
    SendHelpLines(call, {
        "*** \002$N Help\002 ***",
        " ",
        "The SET command sets certain options of your nick.",
        " ",
        "Commands:",
        " ",
        "     \002SET KILL\002 {ON|OFF}",
        "      - sets your KILL enforce (option to automatically kill unauthorized users using your nick)",
        "     \002SET URL\002 [<URL>]",
        "      - sets a URL attached to your nick, or deletes it if no URL is specified",
        "     \002PASSWD\002 <new password>",
        "      - changes your nickname password",
        " ",
        "*** \002End of Help\002 ***",
    });
}

// Explains access masks with an example address pattern before listing the ACCESS subcommands.
void AccessHelp(const ServiceCall& call) {
    SendHelpLines(call, {
        "*** \002$N\002 Help ***",
        " ",
        "These are various commands for editing your access masks.",
        "Address masks are masks that show what addresses are allowed to use your nick.",
        "For example, someone who dialed in as user@ppp23.dialup.example.net would probably use user@ppp*.dialup.example.net.",
        " ",
        "Commands:",
        " ",
        "     \002ACCESS LIST\002",
        "      - shows your access list",
        "     \002ACCESS ADD\002 <mask>",
        "      - adds an access mask",
        "     \002ACCESS DEL\002 <mask>",
        "      - deletes an access mask",
        " ",
        "*** \002End of Help\002 ***",
    });
}

}  // namespace

// Word 1 is folded before comparing, so "ACCESS" and "Access" both reach the ACCESS text; a
// missing word or any other topic falls through to the general help.
void NickServHelp(const ServiceCall& call) {
    const std::string topic = FoldCase(call.request.arg[1]);
    if (topic == "access") {
        AccessHelp(call);
    } else if (topic == "set") {
        SetHelp(call);
    } else {
        GeneralHelp(call);
    }
}

}  // namespace kestrune

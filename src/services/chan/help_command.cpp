// ChanServ HELP: the general text, one text per access list and one for SET.
// Every text sits between the same frame lines, and every command entry is a
// bold name line with its syntax and an indented description line.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "services/chan/chan_commands.h"
#include "state/service_context.h"
#include "store/text.h"

namespace kestrune {

namespace {

// Holds one command in a help listing; Entries turns it into a bold name line and an indented
// description line.
struct HelpEntry {
    std::string_view name;
    std::string_view syntax;   // empty: the name line has none
    std::string_view description;
};

// The lines of one help text. They name the configured ChanServ nick where
// they say "$CS".
class HelpText {
public:
    // Holds only a reference to the call, so a HelpText lives just as long as the Framed call that
    // creates it.
    explicit HelpText(const ServiceCall& call) : call_(call) {}

    // Copies text one character at a time, putting call_.service in place of each "$CS"; with
    // service ChanServ, "/msg $CS help aop" becomes "/msg ChanServ help aop". A trailing "$C" is
    // shorter than three characters, fails the compare and is copied as is.
    void Line(std::string_view text) const {
        std::string line;
        for (std::size_t at = 0; at < text.size();) {
            if (text.substr(at, 3) == "$CS") {
                line += call_.service;
                at += 3;
            } else {
                line += text[at++];
            }
        }
        call_.Reply(line);
    }
    // Each text becomes its own reply, so a " " entry sends a line holding one space as a spacer.
    void Lines(std::initializer_list<std::string_view> texts) const {
        for (const std::string_view text : texts) Line(text);
    }
    // Name lines are indented five spaces with the name between \002 bold bytes, and descriptions
    // six spaces and a dash; {"INFO", "#channel", ...} gives the name line "INFO #channel" in bold
    // form, then "      - shows info on a channel".
    void Entries(std::initializer_list<HelpEntry> entries) const {
        for (const HelpEntry& entry : entries) {
            std::string name = "     \002" + std::string(entry.name) + "\002";
            // An empty syntax leaves the name alone, as for LIST in the list help.
            if (!entry.syntax.empty()) name += " " + std::string(entry.syntax);
            // Both lines go through Line, so $CS inside a description is replaced too.
            Line(name);
            Line("      - " + std::string(entry.description));
        }
    }

private:
    const ServiceCall& call_;
};

// Sends the frame lines around what body sends.
template <class Body>
void Framed(const ServiceCall& call, Body body) {
    // Every help reply is the header and a blank line, then the body, then a blank line and the
    // end line; body may be a function or a lambda taking const HelpText&.
    const HelpText help(call);
    help.Lines({"*** \002$CS Help\002 ***", " "});
    // The body sends its lines through this same HelpText, so $CS is replaced there as well.
    body(help);
    help.Lines({" ", "*** \002End of Help\002 ***"});
}

void GeneralHelp(const HelpText& help) {
    help.Lines({
        "I am the channel registration service on this network.  I allow users to keep a channel "
        "forever and specify channel ops and other options, without the need of a bot.",
        "I have many commands that you can access by typing /msg $CS <command>",
        " ",
        "Here are the commands:",
        " ",
    });
    // The order here is the order shown to the user.
    help.Entries({
        {"REGISTER", "#channel <password> <description>",
         "registers a channel and sets you as the founder"},
        {"DROP", "#channel <password>", "removes a channel from the channel database"},
        {"INFO", "#channel", "shows info on a channel"},
        {"IDENTIFY", "#channel <password>", "gives you founder access on a channel"},
        {"INVITE", "#channel", "invites you to a channel if you are an AutoOp or above"},
        {"UNBAN", "#channel", "clears the bans on #channel"},
        {"MKICK", "#channel", "kicks all users in #channel"},
        {"OP", "#channel <nick list>", "gives channel operator status to the specified nicks"},
        {"DEOP", "#channel <nick list>", "removes channel operator status from the specified nicks"},
        {"MODE", "#channel <modes>", "changes channel mode"},
        {"UNMODE", "#channel",
         "gets rid of all modes that may restrict people from joining the channel"},
        {"AVOICE", "#channel <command> <options>",
         "manages the channel AutoVoice list, type /msg $CS help avoice"},
        {"AOP", "#channel <command> <options>",
         "manages the channel AutoOp list, type /msg $CS help aop"},
        {"SOP", "#channel <command> <options>",
         "manages the channel SuperOp list, type /msg $CS help sop"},
        {"COFOUNDER", "#channel <command> <options>",
         "manages the channel Co-Founder list, type /msg $CS help cofounder"},
        {"AKICK", "#channel <command> <options>",
         "manages the channel AutoKick list, type /msg $CS help akick"},
        {"SET", "#channel <command> <options>",
         "sets certain options on a channel, type /msg $CS help set"},
    });
}

// Sent for the topic "set"; it lists the SET subcommands in this order.
void SetHelp(const HelpText& help) {
    help.Lines({
        "The SET command is used to set various commands.",
        "To use the SET command, type /msg $CS SET #channel <command>",
        " ",
        "Here are the commands:",
        " ",
    });
    help.Entries({
        {"DESCRIPTION", "<new description>", "changes the channel description"},
        {"URL", "[<url>]",
         "attaches a URL to a channel, or deletes the existing one if no URL is specified"},
        {"FOUNDER", "{ON|OFF}",
         "makes you the channel founder (usually when you drop a nick and pick a new one)"},
        {"PROTECT", "{ON|OFF}", "keeps the channel +nt-ikmlsp"},
        {"INVITEONLY", "{ON|OFF}",
         "keeps a channel invite-only (+i), and kicks out all non-ops that join"},
        {"SECRET", "{ON|OFF}",
         "keeps a channel secret (+s) so it will not show up on a /list or /whois"},
        {"MODERATED", "{ON|OFF}",
         "keeps a channel moderated (+m) so only users with voice (+v) or operator status (+o) "
         "can talk"},
        {"RESTRICT", "{ON|OFF}",
         "when this option is on, only AutoVoices and above may join the channel."},
        {"PASSWD", "<new password>", "changes the channel password"},
    });
}

// The help of one access list: what it is, then its LIST, ADD and DEL.
struct ListHelp {
    // This is compared exactly with the folded HELP argument; topics must be distinct, since the
    // first match is used.
    std::string_view topic;
    // Shorter initialisers leave the trailing elements as empty views, which ListTopicHelp skips;
    // the aop, cofounder and akick rows use two, the others three.
    std::array<std::string_view, 3> about;   // the unused ones empty
    std::string_view howTo;
    std::string_view heading;
    std::string_view listDescription;
    // The same syntax is shared by the ADD and DEL lines; the akick row takes a mask, the other
    // rows a nick.
    std::string_view entrySyntax;
    std::string_view addDescription;
    std::string_view delDescription;
};

// ChanServHelp scans these rows in order; a topic not listed here, other than set, falls through
// to the general text.
const ListHelp kListHelps[] = {
    {"aop",
     {"The AOP command is used to manage a channel's AutoOp list.",
      "An AutoOp is a user who is given operator status every time he or she joins a channel.  "
      "Only SuperOps and above can add/delete AutoOps, but any AutoVoice or above can list them."},
     "To use one of the AOP subcommands, type /msg $CS AOP #channel <command>",
     "Here are the subcommands:", "lists the AOPs of a channel", "<nick>",
     "adds a registered nick to the channel AOP list", "deletes an AOP entry"},
    {"avoice",
     {"The AVOICE command is used to manage a channel's AutoVoice list.",
      "A user with AutoVoice status is given voice (+v) every time he or she joins a channel.",
      "Only AutoOps and above can add/delete AutoVoices, but any AutoVoice or above can list "
      "them."},
     "To use one of the AVOICE subcommands, type /msg $CS AVOICE #channel <command>",
     "Here are the subcommands:", "lists the AutoVoices of a channel", "<nick>",
     "adds a registered nick to the channel AutoVoice list", "deletes an AutoVoice entry"},
    {"sop",
     {"The SOP command is used to manage a channel's SuperOp list.",
      "A SuperOp is like an AutoOp, but can also add and delete AutoOps, AutoVoices, and "
      "AutoKicks.",
      "Only founders and cofounders can add/delete SuperOps, but any AutoVoice or above can list "
      "them."},
     "To use one of the SOP subcommands, type /msg $CS SOP #channel <command>",
     "Here are the subcommands:", "lists the SuperOps of a channel", "<nick>",
     "adds a registered nick to the channel SOP list", "deletes a SuperOp entry"},
    {"cofounder",
     {"The COFOUNDER command is used to manage a channel's Co-Founder list.",
      "A Co-Founder is like an AutoOp, but can also add and delete AutoVoices, AutoOps, SuperOps, "
      "and AutoKicks.  Only the founder can add/delete Co-Founders, but any AutoVoice or above "
      "can list them."},
     "To use one of the COFOUNDER subcommands, type /msg $CS COFOUNDER #channel <command>",
     "Here are the subcommands:", "lists the Co-Founders of a channel", "<nick>",
     "adds a registered nick to the channel Co-Founder list", "deletes a Co-Founder entry"},
    {"akick",
     {"The akick command is used to manage a channel's AutoKick list.",
      "An AutoKick is a user who is kicked and banned every time they join. Only SuperOps and "
      "founders can add/delete akicks, but any AutoOp or above can list them."},
     "To use one of the AKICK commands, type /msg $CS AKICK #channel <command>",
     "Here are the commands:", "lists the autokicks of a channel", "<nick!ident@hostmask>",
     "adds a user mask to the autokick list", "deletes an autokick entry"},
};

// Sends the non-empty about lines, then howTo, a blank, the heading and a blank, then LIST, ADD
// and DEL; LIST is given no syntax, so its name line stands alone.
void ListTopicHelp(const HelpText& help, const ListHelp& list) {
    for (const std::string_view line : list.about) {
        if (!line.empty()) help.Line(line);
    }
    help.Lines({list.howTo, " ", list.heading, " "});
    help.Entries({
        {"LIST", "", list.listDescription},
        {"ADD", list.entrySyntax, list.addDescription},
        {"DEL", list.entrySyntax, list.delDescription},
    });
}

}  // namespace

// Picks a text by arg[1] after folding: "set" gives the SET help, a kListHelps topic gives that
// list's help, and anything else, including an empty argument, gives the general help.
void ChanServHelp(const ServiceCall& call) {
    const std::string topic = FoldCase(call.request.arg[1]);
    if (topic == "set") return Framed(call, SetHelp);
    for (const ListHelp& list : kListHelps) {
        if (topic == list.topic)
            return Framed(call, [&](const HelpText& help) { ListTopicHelp(help, list); });
    }
    Framed(call, GeneralHelp);
}

}  // namespace kestrune

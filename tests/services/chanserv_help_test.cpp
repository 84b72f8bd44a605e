// ChanServ HELP: the texts, byte for byte, under the configured nick.
#include "services/chanserv_channel_fixture.h"

using ::testing::ElementsAreArray;

namespace kestrune::testing {
namespace {

// The help of a ChanServ named CS, framed.
std::vector<std::string> Framed(std::initializer_list<std::string_view> body) {
    // Framed builds the expected reply around a help body. It opens with a bold title (\002 is the
    // IRC bold toggle) and a notice holding a single space. Every line is a NOTICE from CS to joe,
    // because SetUp renames the service and introduces joe.
    std::vector<std::string> lines = {":CS NOTICE joe :*** \002CS Help\002 ***", ":CS NOTICE joe : "};
    // Each body string becomes one notice, in the given order and byte for byte, so a body of n
    // texts yields a reply of n + 4 lines.
    for (const std::string_view text : body) lines.push_back(":CS NOTICE joe :" + std::string(text));
    // A spacer line of one blank closes the body, matching the one after the title, before the
    // bold end marker.
    lines.push_back(":CS NOTICE joe : ");
    lines.push_back(":CS NOTICE joe :*** \002End of Help\002 ***");
    return lines;
}

// Derives straight from ::testing::Test rather than ChanServTest. That lets SetUp rename the
// service before any user talks to it, and lets each reply be checked under the new nick.
class ChanServHelp : public ::testing::Test {
protected:
    void SetUp() override {
        // Renaming to CS must happen before any command is sent. The expected texts say "/msg CS"
        // and every reply is prefixed ":CS", which shows the help is built from the configured
        // nick rather than a fixed one.
        h.engine->names.chanServ = "CS";
        // joe is only introduced as online and is neither registered nor identified, so these
        // tests show HELP asks no standing of the caller.
        h.introduce("joe", "joe", "joe.example.org");
    }
    std::vector<std::string> Help(std::string_view topic) {
        // The topic is appended right after "help" with no separator, so callers supply the
        // leading blank themselves. "" sends a bare "help", and " " sends "help" followed by one
        // trailing blank. The message goes to "CS", the renamed service.
        return h.say("joe", "CS", "help" + std::string(topic));
    }
    Harness h;
};

// Five topics share the general text. Two carry no topic word at all. Two are words that do appear
// in the help ("leaveops" is a SET option and "register" a command) but have no topic of their
// own. The last is a near miss of a real topic.
TEST_F(ChanServHelp, GeneralTextForNoTopicAndForUnknownOnes) {
    const std::vector<std::string> general = Framed({
        "I am the channel registration service on this network.  I allow users to keep a channel "
        "forever and specify channel ops and other options, without the need of a bot.",
        "I have many commands that you can access by typing /msg CS <command>",
        " ",
        "Here are the commands:",
        " ",
        "     \002REGISTER\002 #channel <password> <description>",
        "      - registers a channel and sets you as the founder",
        "     \002DROP\002 #channel <password>",
        "      - removes a channel from the channel database",
        "     \002INFO\002 #channel",
        "      - shows info on a channel",
        "     \002IDENTIFY\002 #channel <password>",
        "      - gives you founder access on a channel",
        "     \002INVITE\002 #channel",
        "      - invites you to a channel if you are an AutoOp or above",
        "     \002UNBAN\002 #channel",
        "      - clears the bans on #channel",
        "     \002MKICK\002 #channel",
        "      - kicks all users in #channel",
        "     \002OP\002 #channel <nick list>",
        "      - gives channel operator status to the specified nicks",
        "     \002DEOP\002 #channel <nick list>",
        "      - removes channel operator status from the specified nicks",
        "     \002MODE\002 #channel <modes>",
        "      - changes channel mode",
        "     \002UNMODE\002 #channel",
        "      - gets rid of all modes that may restrict people from joining the channel",
        "     \002AVOICE\002 #channel <command> <options>",
        "      - manages the channel AutoVoice list, type /msg CS help avoice",
        "     \002AOP\002 #channel <command> <options>",
        "      - manages the channel AutoOp list, type /msg CS help aop",
        "     \002SOP\002 #channel <command> <options>",
        "      - manages the channel SuperOp list, type /msg CS help sop",
        "     \002COFOUNDER\002 #channel <command> <options>",
        "      - manages the channel Co-Founder list, type /msg CS help cofounder",
        "     \002AKICK\002 #channel <command> <options>",
        "      - manages the channel AutoKick list, type /msg CS help akick",
        "     \002SET\002 #channel <command> <options>",
        "      - sets certain options on a channel, type /msg CS help set",
    });
    // " aopx" shows topics match on the whole word: it starts with the real topic aop yet still
    // gets the general text.
    for (const char* topic : {"", " ", " leaveops", " register", " aopx"}) {
        // Streaming the topic labels which of the five inputs failed; the blank topics show up as
        // empty or single-space labels.
        EXPECT_THAT(Help(topic), ElementsAreArray(general)) << topic;
    }
}

TEST_F(ChanServHelp, SetText) {
    // The topic is given upper-case here while the list topics below are lower- or mixed-case, so
    // topic lookup is shown to ignore case.
    EXPECT_THAT(Help(" SET"), ElementsAreArray(Framed({
        "The SET command is used to set various commands.",
        "To use the SET command, type /msg CS SET #channel <command>",
        " ",
        "Here are the commands:",
        " ",
        "     \002DESCRIPTION\002 <new description>",
        "      - changes the channel description",
        "     \002URL\002 [<url>]",
        "      - attaches a URL to a channel, or deletes the existing one if no URL is specified",
        "     \002FOUNDER\002 {ON|OFF}",
        "      - makes you the channel founder (usually when you drop a nick and pick a new one)",
        "     \002PROTECT\002 {ON|OFF}",
        "      - keeps the channel +nt-ikmlsp",
        "     \002INVITEONLY\002 {ON|OFF}",
        "      - keeps a channel invite-only (+i), and kicks out all non-ops that join",
        "     \002SECRET\002 {ON|OFF}",
        "      - keeps a channel secret (+s) so it will not show up on a /list or /whois",
        "     \002MODERATED\002 {ON|OFF}",
        "      - keeps a channel moderated (+m) so only users with voice (+v) or operator status "
        "(+o) can talk",
        "     \002RESTRICT\002 {ON|OFF}",
        "      - when this option is on, only AutoVoices and above may join the channel.",
        "     \002PASSWD\002 <new password>",
        "      - changes the channel password",
    })));
}

TEST_F(ChanServHelp, ListTexts) {
    // Each Case pairs a topic as typed, with its leading blank, with the full framed reply
    // expected for it.
    struct Case { const char* topic; std::vector<std::string> lines; };
    const Case cases[] = {
        {" aop", Framed({
             "The AOP command is used to manage a channel's AutoOp list.",
             "An AutoOp is a user who is given operator status every time he or she joins a "
             "channel.  Only SuperOps and above can add/delete AutoOps, but any AutoVoice or above "
             "can list them.",
             "To use one of the AOP subcommands, type /msg CS AOP #channel <command>",
             " ",
             "Here are the subcommands:",
             " ",
             "     \002LIST\002",
             "      - lists the AOPs of a channel",
             "     \002ADD\002 <nick>",
             "      - adds a registered nick to the channel AOP list",
             "     \002DEL\002 <nick>",
             "      - deletes an AOP entry",
         })},
        {" AVoice", Framed({
             "The AVOICE command is used to manage a channel's AutoVoice list.",
             "A user with AutoVoice status is given voice (+v) every time he or she joins a "
             "channel.",
             "Only AutoOps and above can add/delete AutoVoices, but any AutoVoice or above can list "
             "them.",
             "To use one of the AVOICE subcommands, type /msg CS AVOICE #channel <command>",
             " ",
             "Here are the subcommands:",
             " ",
             "     \002LIST\002",
             "      - lists the AutoVoices of a channel",
             "     \002ADD\002 <nick>",
             "      - adds a registered nick to the channel AutoVoice list",
             "     \002DEL\002 <nick>",
             "      - deletes an AutoVoice entry",
         })},
        {" sop", Framed({
             "The SOP command is used to manage a channel's SuperOp list.",
             "A SuperOp is like an AutoOp, but can also add and delete AutoOps, AutoVoices, and "
             "AutoKicks.",
             "Only founders and cofounders can add/delete SuperOps, but any AutoVoice or above can "
             "list them.",
             "To use one of the SOP subcommands, type /msg CS SOP #channel <command>",
             " ",
             "Here are the subcommands:",
             " ",
             "     \002LIST\002",
             "      - lists the SuperOps of a channel",
             "     \002ADD\002 <nick>",
             "      - adds a registered nick to the channel SOP list",
             "     \002DEL\002 <nick>",
             "      - deletes a SuperOp entry",
         })},
        {" cofounder", Framed({
             "The COFOUNDER command is used to manage a channel's Co-Founder list.",
             "A Co-Founder is like an AutoOp, but can also add and delete AutoVoices, AutoOps, "
             "SuperOps, and AutoKicks.  Only the founder can add/delete Co-Founders, but any "
             "AutoVoice or above can list them.",
             "To use one of the COFOUNDER subcommands, type /msg CS COFOUNDER #channel <command>",
             " ",
             "Here are the subcommands:",
             " ",
             "     \002LIST\002",
             "      - lists the Co-Founders of a channel",
             "     \002ADD\002 <nick>",
             "      - adds a registered nick to the channel Co-Founder list",
             "     \002DEL\002 <nick>",
             "      - deletes a Co-Founder entry",
         })},
        {" akick", Framed({
             "The akick command is used to manage a channel's AutoKick list.",
             "An AutoKick is a user who is kicked and banned every time they join. Only SuperOps "
             "and founders can add/delete akicks, but any AutoOp or above can list them.",
             "To use one of the AKICK commands, type /msg CS AKICK #channel <command>",
             " ",
             "Here are the commands:",
             " ",
             "     \002LIST\002",
             "      - lists the autokicks of a channel",
             "     \002ADD\002 <nick!ident@hostmask>",
             "      - adds a user mask to the autokick list",
             "     \002DEL\002 <nick!ident@hostmask>",
             "      - deletes an autokick entry",
         })},
    };
    // Each case is checked on its own, and the topic is streamed so a failure names the list whose
    // text differs.
    for (const Case& c : cases) EXPECT_THAT(Help(c.topic), ElementsAreArray(c.lines)) << c.topic;
}

}  // namespace
}  // namespace kestrune::testing

// NickServ SET and HELP.
#include "nickserv_fixture.h"

namespace kestrune::testing {
namespace {

using NickServSet = NickServTest;

TEST_F(NickServSet, KillUrlAndPassword) {
    // Registering leaves Joe identified, so SET passes its gate at once.
    Register("Joe", "secret1");
    // Option names and ON/OFF ignore case.
    EXPECT_EQ(Say("Joe", "set KILL On"),
              Notices("Joe", {"Your nick kill enforce switch is now \002ON\002"}));
    EXPECT_EQ(Rec("Joe").KillEnforce, 1);
    // An invalid value leaves KillEnforce as it was.
    EXPECT_EQ(Say("Joe", "set kill maybe"), Notices("Joe", {"Valid options are ON and OFF."}));
    EXPECT_EQ(Rec("Joe").KillEnforce, 1);
    EXPECT_EQ(Say("Joe", "set kill off"),
              Notices("Joe", {"Your nick kill enforce switch is now \002OFF\002"}));
    EXPECT_EQ(Rec("Joe").KillEnforce, 0);

    // The URL takes the rest of the line, spaces included.
    EXPECT_EQ(Say("Joe", "set url http://x.example/ my page"),
              Notices("Joe", {"Your URL is now set to http://x.example/ my page"}));
    EXPECT_EQ(Rec("Joe").Url.view(), "http://x.example/ my page");

    EXPECT_EQ(Say("Joe", "set passwd NewPass"),
              Notices("Joe", {"Your NickServ password has been changed to \002NewPass\002.",
                              "Please remember your password.",
                              "Also, passwords are CAsE SENSitiVE ('muffin' won't work if your "
                              "password is 'MufFin')"}));
    EXPECT_EQ(Rec("Joe").Password.view(), "NewPass");
    // REGISTER's 20-character limit holds for PASSWD too, and the old password stays.
    EXPECT_EQ(Say("Joe", "set passwd 123456789012345678901"),
              Notices("Joe", {"Passwords may be at most 20 characters long."}));
    EXPECT_EQ(Rec("Joe").Password.view(), "NewPass");
}

TEST_F(NickServSet, RefusesBadRequests) {
    Connect("Ann", "ann", "ann.example.net");
    // An unregistered caller is refused before the arguments are checked.
    EXPECT_EQ(Say("Ann", "set kill on"), Notices("Ann", {"Your nick isn't registered."}));

    Register("Joe", "secret1");
    const auto usage = Notices("Joe", {"Invalid syntax.", "Usage: SET <option> <flag or text>"});
    // SET with no option, or an option with no value, gives the usage text.
    EXPECT_EQ(Say("Joe", "set"), usage);
    EXPECT_EQ(Say("Joe", "set url"), usage);
    // An option SET does not know is reported as the unknown command "set", not by the option's
    // name.
    EXPECT_EQ(Say("Joe", "set email a@b"),
              Notices("Joe", {"Unknown command \"set\".  Try /msg NickServ help"}));

    // Recognition by address alone does not pass SET's gate, and the switch stays off.
    h.user("Joe").IdentState = IdentState::Recognised;
    EXPECT_EQ(Say("Joe", "set kill on"),
              Notices("Joe", {"Password authentication needed for that command:",
                              "Retry after typing /msg NickServ identify <password>"}));
    EXPECT_EQ(Rec("Joe").KillEnforce, 0);
}

using NickServHelp = NickServTest;

TEST_F(NickServHelp, ThreeTexts) {
    Connect("Ann", "ann", "ann.example.net");
    const auto general = Say("Ann", "help");
    // The general help is 27 lines; the checks pin its first, second, fourth, twelfth,
    // twenty-third and last lines.
    ASSERT_EQ(general.size(), 27u);
    EXPECT_EQ(general.front(), Notice("Ann", "*** \002NickServ Help\002 ***"));
    EXPECT_EQ(general[1], Notice("Ann", " "));
    EXPECT_EQ(general[3], Notice("Ann", "     /msg NickServ <command>"));
    EXPECT_EQ(general[11], Notice("Ann", "     \002IDENTIFY\002 [nickaname] <password>"));
    EXPECT_EQ(general[22], Notice("Ann", "      - manages your access list, type /msg NickServ help access"));
    EXPECT_EQ(general.back(), Notice("Ann", "*** \002End of Help\002 ***"));
    // A topic with no text of its own, such as REGISTER, returns the general text.
    EXPECT_EQ(Say("Ann", "help register"), general);

    // The topic word ignores case.
    const auto set = Say("Ann", "HELP Set");
    ASSERT_EQ(set.size(), 14u);
    EXPECT_EQ(set[6], Notice("Ann", "     \002SET KILL\002 {ON|OFF}"));
    EXPECT_EQ(set[10], Notice("Ann", "     \002PASSWD\002 <new password>"));

    const auto access = Say("Ann", "help access");
    ASSERT_EQ(access.size(), 16u);
    // The ACCESS text opens with its own header, bolded differently from the general one.
    EXPECT_EQ(access[0], Notice("Ann", "*** \002NickServ\002 Help ***"));
    EXPECT_EQ(access[4], Notice("Ann",
                                "For example, someone who dialed in as user@ppp23.dialup.example.net "
                                "would probably use user@ppp*.dialup.example.net."));
}

}  // namespace
}  // namespace kestrune::testing

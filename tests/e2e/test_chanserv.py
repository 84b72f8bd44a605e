"""ChanServ end to end: the real kestrune, headless, against a scripted
uplink. A user registers a nick and a channel, adds an AutoOp and an AutoKick;
joins, a server op and a topic change are enforced; the channel, its lists
and options come back from chans.lst after a save and a restart."""
import os
import sys

from uplink import Scenario, run

BINARY = sys.argv[1]

CHANNEL_TABLE_SIZE = 470020


def cs(to, text):
    return ":ChanServ NOTICE %s :%s" % (to, text)


def register_nick(link, nick, host, password):
    link.introduce(nick, nick, host)
    link.send(":%s PRIVMSG NickServ :register %s" % (nick, password))
    link.expect("^:NickServ NOTICE %s :Also, if you do not use your nick" % nick)


def expect_lists(link, asker):
    link.send(":%s PRIVMSG ChanServ :aop #kestrune list" % asker)
    link.expect_lines([cs(asker, "AutoOp search results for channel #Kestrune"),
                       cs(asker, "  1 ann (ann@a.example.org)"),
                       cs(asker, "[1 match(es) found]")])
    link.send(":%s PRIVMSG ChanServ :akick #kestrune list" % asker)
    link.expect_lines([cs(asker, "AutoKick search results for channel #Kestrune"),
                       cs(asker, "  1 *!*@bad.example.net"),
                       cs(asker, "[1 match(es) found]")])
    link.send(":%s PRIVMSG ChanServ :info #KESTRUNE" % asker)
    link.expect_lines([cs(asker, "\x02***\x02 Info on #Kestrune"),
                       cs(asker, "Founder    : joe (joe@j.example.org)"),
                       cs(asker, "Last Topic : Kestrune talk (ann)"),
                       cs(asker, "Description: The Kestrune channel"),
                       cs(asker, "Options    : protect")])
    link.expect("^:ChanServ NOTICE %s :Registered : \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"
                % asker)
    link.expect("^:ChanServ NOTICE %s :Last opping: \\d\\d/\\d\\d/\\d{4}( \\d\\d:\\d\\d:\\d\\d)?$"
                % asker)
    link.expect_lines([cs(asker, "\x02***\x02 End of info")])


def test_channel_registration_enforcement_and_restart():
    with Scenario(BINARY) as s:
        link = s.start()
        link.establish()
        register_nick(link, "joe", "j.example.org", "joepass1")
        register_nick(link, "ann", "a.example.org", "annpass1")

        link.send(":joe PRIVMSG ChanServ :register #Kestrune chanpw The Kestrune channel")
        link.expect_lines([
            cs("joe", "The channel #Kestrune is now registered to you."),
            cs("joe", "Your password is chanpw, write it down for further use.  Also, "
                      "passwords are CaSe SeNsItIvE."),
        ])
        link.send(":joe PRIVMSG ChanServ :aop #kestrune add ann")
        link.expect_lines([cs("joe", "Added AOP in #Kestrune entry 1")])
        link.send(":joe PRIVMSG ChanServ :akick #kestrune add *!*@bad.example.net")
        link.expect_lines([cs("joe", "Added AKick in #Kestrune entry 1")])

        # The AutoOp is opped on join; the AutoKick match is banned and kicked.
        link.send(":ann JOIN #Kestrune")
        link.expect_lines([":ChanServ MODE #kestrune +o ann"])
        link.introduce("troll", "t", "bad.example.net")
        link.round_trip()
        link.send(":troll JOIN #kestrune,#other")
        link.expect_lines([":ChanServ JOIN #kestrune", ":ChanServ MODE #kestrune +o ChanServ",
                           ":ChanServ MODE #kestrune +b *!*@bad.example.net",
                           ":ChanServ KICK #kestrune troll :User banned from channel"])

        # A server ops a user without standing (with its trailing timestamp).
        link.introduce("guest", "g", "g.example.com")
        link.round_trip()
        link.send(":hub.test.net MODE #kestrune +o guest 1700000000")
        link.expect_lines([":ChanServ MODE #kestrune -o guest",
                           ":ChanServ NOTICE guest :Channel #kestrune is operated by ChanServ.",
                           ":ChanServ MODE #kestrune +nt-simpl",
                           ":ChanServ TOPIC #kestrune joe 0 :The Kestrune channel"])

        # The kept topic wins over a user without standing; an AutoOp sets it.
        link.send(":guest TOPIC #kestrune guest 1700000100 :spam spam")
        link.expect_lines([":ChanServ TOPIC #kestrune joe 1700000099 :The Kestrune channel"])
        link.send(":ann TOPIC #kestrune ann 1700000200 :Kestrune talk")
        link.send(":hub.test.net TOPIC #kestrune someone 1700000300 :burst")
        link.expect_lines([":ChanServ TOPIC #kestrune ann 1700000299 :Kestrune talk"])

        link.send(":guest PRIVMSG ChanServ :drop #kestrune")
        link.expect_lines([
            cs("guest", "That command requires password authentication."),
            cs("guest", "Retry after typing /msg ChanServ IDENTIFY #Kestrune <password>"),
        ])
        expect_lists(link, "ann")

        assert s.stop() == 0, s.report()
        assert os.path.getsize(s.path("chans.lst")) == CHANNEL_TABLE_SIZE
        link.expect_closed()

        # Started again: the channel, its lists, options and topic are back.
        link = s.start()
        link.establish()
        link.introduce("ann", "ann", "a.example.org")
        link.round_trip()
        expect_lists(link, "ann")
        link.send(":ann JOIN #kestrune")
        link.expect_lines([":ChanServ MODE #kestrune +o ann"])
        link.introduce("joe", "joe", "j.example.org")
        link.round_trip()
        link.send(":joe PRIVMSG ChanServ :drop #kestrune")
        link.expect_lines([
            cs("joe", "That command requires password authentication."),
            cs("joe", "Retry after typing /msg ChanServ IDENTIFY #Kestrune <password>"),
        ])
        link.send(":joe PRIVMSG ChanServ :identify #kestrune chanpw")
        link.expect_lines([cs("joe", "You now have founder access to #Kestrune")])
        link.send(":joe PRIVMSG ChanServ :drop #kestrune")
        link.expect_lines([cs("joe", "Channel #Kestrune has been dropped successfully."),
                           ":ChanServ PART #kestrune"])


if __name__ == "__main__":
    run([test_channel_registration_enforcement_and_restart])

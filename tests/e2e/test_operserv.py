"""OperServ end to end: a Services Root Administrator (an IRC operator
identified to a nick of staff level 3) adds a timed AutoKill that kills the
next matching user and runs out at the expiry pass (the link tick is
shortened to 50 ms with KESTRUNE_LINK_TICK_MS, so a minute of ticks passes
in 0.6 s), adds and removes a jupe, kills two users by mask, makes a clone,
restarts the program, which links again, and ends it with DIE."""
import os
import re
import sys

from uplink import Scenario, run, wait_until

BINARY = sys.argv[1]

NICK_RECORD_SIZE = 1160
STAFF_LEVEL_OFFSET = 148
S = ":services.test.net"
FAST_TICK = {"KESTRUNE_LINK_TICK_MS": "50"}


def make_root(s):
    """Registers boss (nick record 1) and gives it staff level 3 in nicks.lst,
    as the console's operator list does."""
    link = s.start()
    link.establish()
    link.introduce("boss", "boss", "boss.example.org")
    link.send(":boss PRIVMSG NickServ :register bosspass1")
    link.expect("^:NickServ NOTICE boss :\"boss\" is now registered")
    link.round_trip()
    assert s.stop() == 0, s.report()
    with open(s.path("nicks.lst"), "r+b") as f:
        f.seek(NICK_RECORD_SIZE + STAFF_LEVEL_OFFSET)
        f.write(bytes([3]))


def root_online(link):
    link.introduce("boss", "boss", "boss.example.org")
    link.send(":boss PRIVMSG NickServ :identify bosspass1")
    link.expect("^:NickServ NOTICE boss :Password accepted")
    link.send(":boss MODE boss :+o")
    link.expect("^:OperServ NOTICE boss :Authorization Acknowledged. User now has "
                "\x02Services Root Administrator\x02 access.$")
    link.expect("^:OperServ SVSMODE boss \\+R$")


def operserv(link, text):
    link.send(":boss PRIVMSG OperServ :" + text)


def fast_link(s, link):
    # The fast tick sends ChanServ's JOIN 0 every 1.2 s.
    link.passed_over.append(r"^:ChanServ JOIN 0$")
    link.establish()
    return link


def test_operserv_commands_restart_and_die():
    with Scenario(BINARY) as s:
        make_root(s)
        link = fast_link(s, s.start(env_extra=FAST_TICK))
        root_online(link)

        # A timed AutoKill: announced, and the next matching user is killed.
        operserv(link, "akill bad@*.evil.net time 3")
        link.expect_lines([S + " AKILL *.evil.net bad",
                           ":OperServ GNOTICE :boss added autokill bad@*.evil.net timed 3 minutes"])
        link.introduce("villain", "bad", "box.evil.net")
        link.expect_lines([S + " AKILL *.evil.net bad",
                           S + " KILL VILLAIN :User banned from network"])
        assert "K:*.evil.net:*:bad\r\n" in s.read("services.conf"), s.read("services.conf")
        # Three expiry passes later it is lifted.
        link.expect_lines([S + " RAKILL *.evil.net bad",
                           ":OperServ GNOTICE :Removed timed autokill bad@*.evil.net"])

        operserv(link, "jupe evil.hub.net bad links")
        link.expect_lines([S + " SQUIT evil.hub.net :Juped server.",
                           S + " SERVER evil.hub.net 1 :Juped: bad links",
                           ":OperServ GNOTICE :boss added jupe evil.hub.net",
                           ":OperServ NOTICE boss :Added jupe evil.hub.net (bad links)"])
        assert "J:evil.hub.net:bad links\r\n" in s.read("services.conf")
        operserv(link, "jupe -Evil.Hub.Net")
        link.expect_lines([S + " SQUIT Evil.Hub.Net :No longer juped.",
                           ":OperServ GNOTICE :boss removed jupe Evil.Hub.Net",
                           ":OperServ NOTICE boss :Removed jupe Evil.Hub.Net"])
        assert "evil.hub.net" not in s.read("services.conf")

        link.introduce("spam1", "spam", "a.example.net")
        link.introduce("spam2", "spam", "b.example.net")
        link.introduce("fine", "fine", "c.example.net")
        link.round_trip()
        operserv(link, "mkill *!spam@* go away")
        link.expect_lines([
            S + " KILL SPAM1 :(services.test.net (WhoKill *!spam@* by boss: go away))",
            S + " KILL SPAM2 :(services.test.net (WhoKill *!spam@* by boss: go away))",
            ":OperServ NOTICE boss :2 user(s) killed matching *!spam@*"])

        operserv(link, "clone")
        link.expect_lines(["NICK _1 1 1 _1 boss.clone.kestrune.net services.test.net :Aclone"])

        # RESTART: saved, said goodbye, and the same process runs afresh.
        pid = s.process.pid
        operserv(link, "restart now new release")
        link.expect("^" + S + " WALLOPS :Database saved\\.$")
        link.expect_lines([S + " WALLOPS :Restarting by authenticated request of boss (new release)",
                           ":OperServ QUIT :Services restart requested by boss"])
        link.expect_closed()
        # The line is written just after the link closes.
        wait_until(lambda: re.search(r"\r\n\*\*\* Restarting at [^\r]* by authenticated request "
                                     r"of boss!boss@boss\.example\.org\r\n",
                                     s.read("services.log")),
                   10, "the restarting line", s.report)
        link = fast_link(s, s.accept())
        assert s.process.poll() is None and s.process.pid == pid

        # DIE after a change the saves must keep.
        root_online(link)
        link.introduce("late", "late", "l.example.org")
        link.send(":late PRIVMSG NickServ :register latepass1")
        link.expect("^:NickServ NOTICE late :\"late\" is now registered")
        operserv(link, "die")
        link.expect("^" + S + " WALLOPS :Database saved\\.$")
        link.expect_lines([S + " WALLOPS :Services Terminating by approved request of boss ()"])
        link.expect_closed()
        assert s.process.wait(10) == 0, s.report()
        log = s.read("services.log")
        assert re.search(r"\r\n\*\*\* Program terminated at [^\r]* by authenticated request of "
                         r"boss!boss@boss\.example\.org\r\n$", log), log
        assert "\x04late" in s.read("nicks.lst")
        assert os.path.exists(s.path("services.ni"))


if __name__ == "__main__":
    run([test_operserv_commands_restart_and_die])

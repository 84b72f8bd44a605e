"""Nick enforcement end to end: a kill-enforced nick taken by another user is
warned, killed and held by an enforcer. The link tick is shortened to 50 ms
(KESTRUNE_LINK_TICK_MS), so the minute of grace passes in about a second
while the program counts the same ticks; the release two minutes later, and
the other timings, are covered by the engine tests that drive the tick.
A link lost while the nick is held takes the enforcer with it: the next link
sends nothing about it."""
import re
import sys

from uplink import Scenario, run

BINARY = sys.argv[1]

OWNED = ("This nickname is owned by someone else. Please choose another by typing "
         "/nick <new nickname here>")


def notice(to, text):
    return ":NickServ NOTICE %s :%s" % (to, text)


def start_with_ann_taken(s, tick_ms):
    """Links with the given tick; ann registers with kill enforcement and
    leaves, and somebody else takes the nick. Returns the link."""
    link = s.start(env_extra={"KESTRUNE_LINK_TICK_MS": str(tick_ms)})
    link.passed_over.append(r"^:ChanServ JOIN 0$")
    link.establish()
    link.introduce("ann", "ann", "home.example.org")
    link.send(":ann PRIVMSG NickServ :register Secret1")
    link.send(":ann PRIVMSG NickServ :set kill on")
    link.expect("^" + notice("ann", "Your nick kill enforce switch is now \x02ON\x02") + "$")
    link.send(":ann QUIT :bye")
    link.introduce("ann", "imp", "elsewhere.example.net")
    return link


def test_kill_enforced_nick_is_warned_killed_and_held():
    with Scenario(BINARY) as s:
        link = start_with_ann_taken(s, 50)
        link.expect_lines([
            notice("ANN", OWNED),
            notice("ANN", "If this is your nick, type: /msg NickServ IDENTIFY <password>"),
            notice("ANN", "You have 60 seconds to comply before services disconnects you."),
            ":NickServ SVSMODE ANN -r",
        ])
        link.expect("^" + notice("ann", "You have 40 seconds to comply before services "
                                        "disconnect you.") + "$", timeout=25)
        link.expect("^:services.test.net 433 ann :The nickname you are using is registered",
                    timeout=25)
        link.expect_lines([
            ":services.test.net KILL ann :services.test.net (NickServ Enforcement)",
            "NICK ann 1 1 enforcer services.test.net services.test.net :NickServ enforcement",
            ":ann MODE ann +i",
        ], timeout=25)
        # The killed user is gone from the services' view.
        link.introduce("someone", "s", "s.example.org")
        link.send(":someone PRIVMSG NickServ :acc ann")
        link.expect("^" + notice("someone", "ACC ann unknown@unknown -1") + "$")


def test_an_enforcer_of_a_lost_link_is_not_sent_away_on_the_next():
    # 100 ms ticks: the kill comes about 1.3 s after the start, and the
    # enforcer would leave 2.4 s after that.
    with Scenario(BINARY) as s:
        first = start_with_ann_taken(s, 100)
        first.expect("^:services.test.net KILL ann :", timeout=25)
        first.expect_lines([
            "NICK ann 1 1 enforcer services.test.net services.test.net :NickServ enforcement",
            ":ann MODE ann +i",
        ])
        # The link goes while the enforcer holds the nick, and the enforcer
        # with it.
        first.close()
        second = s.accept()
        second.establish()
        # Two channel-service JOIN 0 lines: at least 24 ticks, the whole hold.
        second.expect("^:ChanServ JOIN 0$", timeout=25)
        second.expect("^:ChanServ JOIN 0$", timeout=25)
        stray = [line for line in second.received if re.search(r"\bann\b", line, re.I)]
        assert stray == [], stray
        assert not any(line.startswith(":ann QUIT") for line in first.received), first.received


if __name__ == "__main__":
    run([test_kill_enforced_nick_is_warned_killed_and_held,
         test_an_enforcer_of_a_lost_link_is_not_sent_away_on_the_next])

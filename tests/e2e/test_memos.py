"""The real kestrune, headless, with a scripted uplink: a memo sent between
two registered nicks survives the save at SIGTERM and a restart in the same
data directory, and reaches its owner after the restart."""
import os
import sys

from uplink import Scenario, run

BINARY = sys.argv[1]

NICK_STORE_SIZE = 1880068


def register(link, nick, user, host, password):
    link.introduce(nick, user, host)
    link.send(":%s PRIVMSG NickServ :register %s" % (nick, password))
    link.expect("^:NickServ NOTICE %s :\"%s\" is now registered under your account: " % (nick, nick))


def test_a_memo_survives_save_and_restart():
    with Scenario(BINARY) as s:
        link = s.start()
        link.establish()
        register(link, "bob", "bob", "b.example.org", "bobpass1")
        register(link, "joe", "joe", "j.example.org", "joepass1")
        link.send(":bob QUIT :gone for the night")

        link.send(":joe PRIVMSG MemoServ :send BOB see you at 12:30: bring the keys")
        link.expect("^:MemoServ NOTICE joe :Memo has been sent to user bob$")
        link.round_trip()

        assert s.stop() == 0, s.report()
        assert os.path.getsize(s.path("nicks.lst")) == NICK_STORE_SIZE
        link.expect_closed()

        # Started again in the same directory: the memo is still there.
        link = s.start()
        link.establish()
        link.introduce("bob", "bob", "b.example.org")
        # The network introduces the nick in capitals; the notice goes to it.
        link.expect("^:MemoServ NOTICE BOB :You have 1 new memo\\(s\\)\\. To get, type "
                    "\"/msg NickServ IDENTIFY <password>\" and then \"/msg MemoServ list\"$")
        # Recognised by address is not enough to read it.
        link.send(":bob PRIVMSG MemoServ :list")
        link.expect("^:MemoServ NOTICE bob :You must identify to your nick\\.  "
                    "Type /msg NickServ IDENTIFY <password>$")
        link.send(":bob PRIVMSG NickServ :identify bobpass1")
        link.expect("^:NickServ NOTICE bob :Password accepted for nick \x02bob\x02$")
        link.expect("^:NickServ SVSMODE bob \\+r$")
        link.send(":bob PRIVMSG MemoServ :list")
        link.expect_lines([
            ":MemoServ NOTICE bob :\x02Memo list for bob\x02: To read, use command: READ <num>",
            ":MemoServ NOTICE bob :   *1 joe",
            ":MemoServ NOTICE bob :End of list",
        ])
        link.send(":bob PRIVMSG MemoServ :read 1")
        link.expect_lines([
            ":MemoServ NOTICE bob :Memo 1 from joe.  To delete, use command: DEL 1",
            ":MemoServ NOTICE bob :see you at 12:30: bring the keys",
        ])
        # The sender is told when the reader is online.
        link.introduce("joe", "joe", "j.example.org")
        link.send(":joe PRIVMSG NickServ :identify joepass1")
        link.expect("^:NickServ NOTICE joe :Password accepted")
        link.expect("^:NickServ SVSMODE joe \\+r$")
        link.send(":joe PRIVMSG MemoServ :send bob one more")
        link.expect_lines([
            ":MemoServ NOTICE joe :Memo has been sent to user bob",
            ":MemoServ NOTICE bob :New memo from joe.  To get: /msg MemoServ read 2",
        ])
        assert s.stop() == 0, s.report()


if __name__ == "__main__":
    run([test_a_memo_survives_save_and_restart])

"""NickServ end to end: the real kestrune, headless, against a scripted
uplink. A user registers; the nick is later taken by a new connection,
which is warned and then identifies with the password."""
import sys

from uplink import Scenario, run

BINARY = sys.argv[1]

OWNED = ("This nickname is owned by someone else. Please choose another by typing "
         "/nick <new nickname here>")


def notice(to, text):
    return ":NickServ NOTICE %s :%s" % (to, text)


def test_register_then_identify_from_a_second_connection():
    with Scenario(BINARY) as s:
        link = s.start()
        link.establish()
        link.introduce("joe", "~joe", "ppp23.dial.example.org", "Joe Bloggs")
        link.expect("^:NickServ SVSMODE JOE -r$")
        link.send(":joe PRIVMSG NickServ :register Secret1")
        link.expect_lines([
            notice("joe", "\"joe\" is now registered under your account: joe@*.example.org"),
            notice("joe", "Your password is Secret1.  Remember, passwords are CASe SensiTiVe."),
            notice("joe", "Also, if you do not use your nick for 21 days, it will be "
                          "automatically dropped."),
        ])
        link.send(":joe QUIT :gone")

        # A second connection, from an address the nick does not know.
        link.introduce("joe", "jb", "cafe.example.net", "Joe at the cafe")
        link.expect_lines([
            notice("JOE", OWNED),
            notice("JOE", "If this is your nick, type: /msg NickServ IDENTIFY <password>"),
            ":NickServ SVSMODE JOE -r",
        ])
        link.send(":joe PRIVMSG NickServ :identify secret1")
        link.expect_lines([notice("joe", "Incorrect password for \x02joe\x02")])
        link.send(":joe PRIVMSG NickServ :identify Secret1")
        link.expect_lines([notice("joe", "Password accepted for nick \x02joe\x02"),
                           ":NickServ SVSMODE joe +r"])
        link.send(":joe PRIVMSG NickServ :acc joe")
        link.expect_lines([notice("joe", "ACC joe jb@cafe.example.net 2")])
        link.send(":joe PRIVMSG NickServ :info joe")
        link.expect_lines([notice("joe", "*** joe is Joe at the cafe")])


if __name__ == "__main__":
    run([test_register_then_identify_from_a_second_connection])

"""ChanServ end to end: the real kestrune, headless, against a scripted
uplink. The nicks are registered through NickServ in a first run; between
the runs the test gives one of them a staff level in nicks.lst and saves a
chans.lst holding #chat, founded by joe. The second run acts on #chat."""
import struct
import sys

from uplink import Scenario, run

BINARY = sys.argv[1]

NICK_RECORD = 1160
NICK_COUNT_OFFSET = 593920
CHANNEL_RECORD = 1836
CHANNEL_TABLE = 470020
CHANNEL_COUNT_OFFSET = 470016


def notice(to, text):
    return ":ChanServ NOTICE %s :%s" % (to, text)


def short_string(text, room):
    data = text.encode("latin-1")[:room]
    return bytes([len(data)]) + data + bytes(room - len(data))


def nick_index(nicks, name):
    """The index of a registered nick in a nicks.lst image."""
    count = struct.unpack_from("<H", nicks, NICK_COUNT_OFFSET)[0]
    for index in range(1, count + 1):
        at = index * NICK_RECORD
        if nicks[at + 1:at + 1 + nicks[at]].decode("latin-1").lower() == name.lower():
            return index
    raise AssertionError("%s is not in nicks.lst" % name)


def channel_table(name, founder, password, description):
    """A chans.lst image holding one channel as registration leaves it:
    PROTECT on, the topic set to the description."""
    table = bytearray(CHANNEL_TABLE)
    record = bytearray(CHANNEL_RECORD)
    record[0:65] = short_string(name, 64)
    struct.pack_into("<H", record, 66, founder)
    record[68:89] = short_string(password, 20)
    record[89:218] = short_string(description, 128)
    record[1458] = 1
    record[1459:1713] = short_string(description, 253)
    record[1715:1746] = short_string("joe", 30)
    struct.pack_into("<d", record, 1820, 46000.5)
    table[0:CHANNEL_RECORD] = record
    struct.pack_into("<H", table, CHANNEL_COUNT_OFFSET, 1)
    return bytes(table)


def register_nicks(s):
    link = s.start()
    link.establish()
    for nick, user, host in (("joe", "~joe", "ppp23.dial.example.org"),
                             ("boss", "boss", "staff.example.net")):
        link.introduce(nick, user, host)
        link.send(":%s PRIVMSG NickServ :register pw%s" % (nick, nick))
        link.expect("^:NickServ NOTICE %s :Your password is" % nick)
    assert s.stop() == 0, s.report()

    nicks = bytearray(s.read("nicks.lst").encode("latin-1"))
    nicks[nick_index(nicks, "boss") * NICK_RECORD + 148] = 2   # Services Administrator
    s.write("nicks.lst", bytes(nicks))
    s.write("chans.lst", channel_table("#chat", nick_index(nicks, "joe"), "chanpass",
                                       "All about chat"))


def become_staff(link):
    """boss comes online, becomes an IRC operator and identifies: his level 2
    comes into force."""
    link.introduce("boss", "boss", "staff.example.net")
    link.send(":boss MODE boss :+o")
    link.send(":boss PRIVMSG NickServ :identify pwboss")
    link.expect("^:OperServ SVSMODE boss \\+a$")
    link.round_trip()


def channel_password_on_disk(s):
    chans = s.read("chans.lst").encode("latin-1")
    return chans[69:69 + chans[68]].decode("latin-1")


def test_channel_commands_and_staff_on_a_saved_channel():
    with Scenario(BINARY) as s:
        register_nicks(s)
        link = s.start()
        link.establish()
        link.introduce("joe", "~joe", "ppp23.dial.example.org")
        link.introduce("mallory", "m", "elsewhere.example.com")
        link.round_trip()

        # joe is the founder by his recorded address.
        link.send(":joe PRIVMSG ChanServ :op #chat ann bob carl")
        link.expect_lines([":ChanServ MODE #chat +oooooooooooooo ann bob carl",
                           notice("joe", "oped user(s) \"ann bob carl\" in #chat")])
        link.send(":joe PRIVMSG ChanServ :deop #CHAT ann bob")
        link.expect_lines([":ChanServ MODE #CHAT -oooooooooooooo ann bob",
                           notice("joe", "deoped user(s) \"ann bob\" in #CHAT")])

        link.send(":joe PRIVMSG ChanServ :mkick #Chat")
        link.expect_lines([":ChanServ WHO #chat", ":ChanServ JOIN :#chat",
                           ":ChanServ MODE #chat +io ChanServ", notice("joe", "MassKicking #chat..."),
                           ":ChanServ KICK #chat joe :MassKick", ":ChanServ INVITE joe #chat"])
        for member in ("ann", "bob", "carl"):
            link.send(":hub.test.net 352 ChanServ #chat u %s.example.org hub.test.net %s H :0 %s"
                      % (member, member, member))
        link.send(":hub.test.net 315 ChanServ #chat :End of /WHO list.")
        link.expect_lines([":ChanServ KICK #chat %s :MassKick" % m for m in ("ann", "bob", "carl")])

        link.send(":joe PRIVMSG ChanServ :unban #chat")
        link.expect_lines([notice("joe", "Clearing bans on #chat"), ":NickServ MODE #chat +b"])
        link.send(":hub.test.net 367 NickServ #chat *!*@bad.example.org joe 1700000000")
        link.send(":hub.test.net 367 NickServ #chat troll!*@* joe 1700000001")
        link.send(":hub.test.net 368 NickServ #chat :End of Channel Ban List")
        link.expect_lines([":ChanServ MODE #chat -b *!*@bad.example.org",
                           ":ChanServ MODE #chat -b troll!*@*"])

        link.send(":mallory PRIVMSG ChanServ :getpass #chat")
        link.expect_lines([notice("mallory", "Sorry, that command is for Services Operators only."),
                           ":OperServ GNOTICE :mallory failed an attempt to getpass #chat"])
        s.wait_for_log("mallory!m@elsewhere.example.com requested ChanServ getpass #chat")

        become_staff(link)
        link.send(":boss PRIVMSG ChanServ :override #chat")
        link.expect_lines([":OperServ GLOBOPS :boss!boss@staff.example.net used OVERRIDE on #chat",
                           notice("boss", "You now have founder access to #chat")])
        s.wait_for_log("boss!boss@staff.example.net used OVERRIDE on #chat")
        link.send(":boss PRIVMSG ChanServ :set #chat passwd Sesame")
        link.expect_lines([
            notice("boss", "The channel password for #chat is now \x02Sesame\x02."),
            notice("boss", "Please remember your password."),
            notice("boss", "Remember, passwords are CaSE SenSITiVE (like 'muffin' would not "
                           "qualify for 'MufFin')")])

        assert s.stop() == 0, s.report()
        assert channel_password_on_disk(s) == "Sesame", s.report()


def test_protect_undoes_a_users_secret_mode():
    with Scenario(BINARY) as s:
        register_nicks(s)
        link = s.start()
        link.establish()
        become_staff(link)
        link.send(":boss PRIVMSG ChanServ :override #chat")
        link.expect("You now have founder access to #chat")
        link.send(":boss PRIVMSG ChanServ :set #chat secret on")
        link.expect_lines([notice("boss", "Secret has been enabled.")])
        link.send(":boss PRIVMSG ChanServ :set #chat protect on")
        link.expect_lines([notice("boss", "Protect has been enabled.")])
        link.introduce("ann", "ann", "ann.example.org")
        link.round_trip()
        link.send(":ann MODE #chat +s")
        link.expect_lines([":ChanServ MODE #chat -s"])


if __name__ == "__main__":
    run([test_channel_commands_and_staff_on_a_saved_channel,
         test_protect_undoes_a_users_secret_mode])

"""The real Debian inspircd that the InspIRCd end-to-end tests link to,
driven by a scripted services server: the test configuration accepts a
services link, the server's handshake and burst have the form the services
read, a plain client's private message reaches a service client and its
notice comes back, the registered mark and a G-line take effect, a wrong
link password is refused, and the server comes back after a restart.

The binary argument (kestrune) is not used: this checks the test peer and
the harness, so that a failure of the services' own tests against it
points at the services."""
import re
import socket
import sys
import time

from inspircd import InspIRCd, LineReader, available
from uplink import ScenarioError, run

SERVICES_SID = "42S"
NICKSERV_UID = "42SAAAAAA"


class ServicesLink(LineReader):
    """The services side of the server link, played by the test."""

    def __init__(self, ircd, password="linkpass"):
        super().__init__(socket.create_connection(("127.0.0.1", ircd.link_port), 10))
        now = int(time.time())
        self.send("CAPAB START 1205")
        self.send("CAPAB END")
        self.send("SERVER services.test.net %s 0 %s :Test Services" % (password, SERVICES_SID))
        self.send(":%s BURST %d" % (SERVICES_SID, now))
        self.send(":%s UID %s %d NickServ services.test.net services.test.net NickServ "
                  "0.0.0.0 %d +io :Nickname Service" % (SERVICES_SID, NICKSERV_UID, now, now))
        self.send(":%s ENDBURST" % SERVICES_SID)

    def answered(self, line):
        ping = re.match(r"^:(\S+) PING (\S+)$", line)
        if ping:
            self.send(":%s PONG %s" % (ping.group(2), ping.group(1)))
            return True
        return False


def linked(ircd):
    link = ServicesLink(ircd)
    link.expect(r"^:01A ENDBURST$")
    return link


def test_handshake_burst_and_private_message_round_trip():
    with InspIRCd() as ircd:
        ircd.start()
        link = ServicesLink(ircd)
        assert link.expect(r"^CAPAB START") == "CAPAB START 1205"
        link.expect(r"^CAPAB END$")
        assert link.expect(r"^SERVER ") == "SERVER irc.test.net linkpass 0 01A :Test hub"
        link.expect(r"^:01A BURST \d+$")
        link.expect(r"^:01A ENDBURST$")

        joe = ircd.client("joe", source="127.0.0.2")
        uid = link.expect(r" UID ")
        assert re.match(r"^:01A UID 01AAAAAAA (\d+) joe 127\.0\.0\.2 127\.0\.0\.2 joe "
                        r"127\.0\.0\.2 \1 \+ :A user$", uid), uid
        for target in ("NickServ", "nickserv@services.test.net"):
            joe.privmsg(target, "help me")
            assert link.expect(r"PRIVMSG") == ":01AAAAAAA PRIVMSG 42SAAAAAA :help me"
        link.send(":42SAAAAAA NOTICE 01AAAAAAA :Hello joe")
        assert (joe.expect(r"NOTICE") ==
                ":NickServ!NickServ@services.test.net NOTICE joe :Hello joe")


def test_registered_mark_account_and_gline():
    with InspIRCd() as ircd:
        ircd.start()
        link = linked(ircd)
        joe = ircd.client("joe")
        link.expect(r" UID 01AAAAAAA ")
        link.send(":42S MODE 01AAAAAAA +r")
        assert joe.expect(r" MODE ") == ":services.test.net MODE joe :+r"
        link.send(":42S METADATA 01AAAAAAA accountname :joe")
        assert (joe.expect(r" 900 ") ==
                ":irc.test.net 900 joe joe!joe@127.0.0.1 joe :You are now logged in as joe")
        link.send(":42S ADDLINE G bad@127.0.0.1 services.test.net %d 0 :AutoKilled"
                  % int(time.time()))
        link.send(":42S PING 01A")
        link.expect(r"^:01A PONG 42S$")
        refusal = ""
        try:
            ircd.client("bad")
        except ScenarioError as refused:
            refusal = str(refused)
        assert "ERROR :Closing link: (bad@127.0.0.1) [G-lined: AutoKilled]" in refusal, \
            "a G-lined user was let in\n" + refusal


def test_a_wrong_link_password_is_refused():
    with InspIRCd() as ircd:
        ircd.start()
        link = ServicesLink(ircd, password="wrong")
        assert link.expect(r"^ERROR ") == (
            "ERROR :Mismatched server name or password (check the other server's "
            "snomask output for details - e.g. user mode +s +Ll)")
        link.expect_closed()


def test_the_server_comes_back_after_a_restart():
    with InspIRCd() as ircd:
        ircd.start()
        link = linked(ircd)
        ircd.restart()
        link.expect_closed()
        link = linked(ircd)
        ircd.client("joe")
        link.expect(r"^:01A UID 01AAAAAAA \d+ joe ")


if __name__ == "__main__":
    if not available():
        print("inspircd is not installed: scripts/install-deps.sh installs it")
        sys.exit(1)
    run([test_handshake_burst_and_private_message_round_trip,
         test_registered_mark_account_and_gline,
         test_a_wrong_link_password_is_refused,
         test_the_server_comes_back_after_a_restart])

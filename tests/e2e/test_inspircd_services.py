"""The services on an InspIRCd network, end to end: a real Debian inspircd
on free loopback ports, the real kestrune linked to it with the InspIRCd 3
dialect, and plain IRC clients that see what users see: NickServ REGISTER
and IDENTIFY with the registered mark, the enforcement of a taken
registered nick, a memo, ChanServ REGISTER with an AutoOp opped on join, a
kept topic put back, an AutoKick, UNBAN and MKICK, an OperServ AKILL that
the server applies to a connecting user, a jupe with its staff notice,
GLOBAL, the services linking again after the server restarts (and saying
so in their status), and a refused link. The link tick is shortened with KESTRUNE_LINK_TICK_MS where
the test waits for ticks."""
import json
import os
import re
import subprocess
import sys

from inspircd import InspIRCd, available
from uplink import DEFAULT_TIMEOUT, Scenario, ScenarioError, run, wait_until

BINARY = sys.argv[1]

NICK_RECORD_SIZE = 1160
STAFF_LEVEL_OFFSET = 148
SERVICES = "services.test.net"
# Enforcement kills at the 13th tick and holds the nick 24 more: long enough
# at this tick to see the enforcer on a busy machine.
QUICK_TICK = {"KESTRUNE_LINK_TICK_MS": "250"}
LINK_TIMEOUT = 30.0

# Addresses the nicks registered from 127.0.0.1 do not know: the first
# access mask covers 127.0.0.*.
ELSEWHERE = "127.1.0.2"
BAD_HOST = "127.2.0.3"

OWNED = ("This nickname is owned by someone else. Please choose another by typing "
         "/nick <new nickname here>")


def said(service, to, text):
    """A notice from a service client as the user's client receives it."""
    return ":%s!%s@%s NOTICE %s :%s" % (service, service, SERVICES, to, text)


class Network:
    """inspircd, kestrune linked to it, and the clients of a test."""

    def __init__(self, ircd, scenario):
        self.ircd = ircd
        self.s = scenario

    def run_config(self, *words):
        env = dict(os.environ, KESTRUNE_HOME=self.s.home, QT_QPA_PLATFORM="offscreen")
        return subprocess.run([BINARY, "config", *words], env=env, capture_output=True,
                              timeout=DEFAULT_TIMEOUT)

    def status(self):
        """What the running kestrune says of itself, as JSON."""
        env = dict(os.environ, KESTRUNE_HOME=self.s.home)
        done = subprocess.run([BINARY, "status", "--json"], env=env, capture_output=True,
                              timeout=DEFAULT_TIMEOUT)
        assert done.returncode == 0, (done.stdout, done.stderr)
        return json.loads(done.stdout)

    def configure(self, *words):
        done = self.run_config(*words)
        assert done.returncode == 0, (words, done.stdout, done.stderr)

    def established(self):
        return self.s.log_lines().count("Services have been established.")

    def start(self, env_extra=None):
        """Starts kestrune and waits until it has linked."""
        before = self.established()
        self.s.launch(env_extra=env_extra)
        wait_until(lambda: self.established() > before, LINK_TIMEOUT,
                   "the services to link", self.report)

    def stop(self):
        """Ends kestrune and waits until the server has dropped its link:
        a start before that is refused as a second services server."""
        assert self.s.stop() == 0, self.s.report()
        watcher = self.client("linkwatch")

        def services_gone():
            watcher.send("LINKS")
            listed = []
            while True:
                line = watcher.expect(r" 36[45] linkwatch ")
                if " 365 " in line:
                    return not any(" %s " % SERVICES in entry for entry in listed)
                listed.append(line)

        wait_until(services_gone, LINK_TIMEOUT, "the server to drop the services' link",
                   self.report)
        watcher.send("QUIT")
        watcher.expect_closed()

    def report(self):
        return self.s.report() + "\n" + self.ircd.report()

    def client(self, nick, source="127.0.0.1"):
        return self.ircd.client(nick, source=source)


def network(test):
    """Runs test(net) with a fresh inspircd and a kestrune set for it."""
    def wrapped(env_extra=None):
        with InspIRCd() as ircd:
            ircd.start()
            with Scenario(BINARY, port=ircd.link_port) as s:
                net = Network(ircd, s)
                net.configure("set", "server-type", "inspircd3")
                net.configure("set", "sid", "42S")
                test(net)
    wrapped.__name__ = test.__name__
    return wrapped


def test_the_server_type_and_sid_settings():
    """Kept in kestrune.conf beside its other lines; a classic set-up has
    no such file, and its other files do not change."""
    with Scenario(BINARY, port=7000) as s:
        net = Network(None, s)
        ni = s.read("services.ni")
        for words, message in [
                (("server-type", "unreal6"), 'kestrune: unknown IRC server type "unreal6"; '
                                             'the types are classic, inspircd3. Nothing was changed.'),
                (("sid", "4"), 'kestrune: sid must be a digit and two capital letters or digits, '
                               'such as 42S, not "4". Nothing was changed.')]:
            done = net.run_config("set", *words)
            assert (done.returncode, done.stderr.decode().strip()) == (1, message), done
        assert not os.path.exists(s.path("kestrune.conf"))
        shown = net.run_config("show").stdout.decode()
        assert "server-type: classic\nsid: \n" in shown, shown
        net.configure("set", "server-type", "inspircd3")
        net.configure("set", "sid", "42S")
        assert s.read("kestrune.conf") == "server-type=inspircd3\nsid=42S\n"
        assert s.read("services.ni") == ni
        assert "server-type: inspircd3\nsid: 42S\n" in net.run_config("show").stdout.decode()
        net.configure("set", "server-type", "classic")
        net.configure("set", "sid", "")
        assert not os.path.exists(s.path("kestrune.conf"))
        # The status page's address shares the file.
        net.configure("set", "http-listen", "8087")
        net.configure("set", "sid", "42S")
        assert s.read("kestrune.conf") == "http-listen=127.0.0.1:8087\nsid=42S\n"
        net.configure("set", "sid", "")
        assert s.read("kestrune.conf") == "http-listen=127.0.0.1:8087\n"
        # A file naming a type this version does not know stops the start.
        s.write("kestrune.conf", "server-type=ts6\n")
        done = net.run_config("show")
        assert done.returncode == 1, done
        assert 'unknown IRC server type "ts6"' in done.stderr.decode(), done


@network
def test_a_refused_link_shows_the_inspircd_lines_and_waits(net):
    """A wrong password: the server's ERROR is a refusal, answered by the
    inspircd.conf lines and a wait, not by an attempt after another."""
    net.configure("set", "password", "wrongpass")
    net.s.launch()
    net.s.wait_for_log("Retrying in 1 minute: link refused", LINK_TIMEOUT)
    log = net.s.log_lines()
    assert any(line.startswith("Received ERROR message Mismatched server name or password")
               for line in log), net.report()
    assert sum(line.startswith("Connecting to ") for line in log) == 1, net.report()
    net.s.wait_for_output("Add these lines to your inspircd.conf:", LINK_TIMEOUT, "stderr")
    assert ('<link name="services.test.net" ipaddr="127.0.0.1" port="%d" allowmask="127.0.0.1" '
            'sendpass="<password>" recvpass="<password>">' % net.ircd.link_port) in net.s.stderr()


def register(client, password):
    client.privmsg("NickServ", "register " + password)
    client.expect(r"^:NickServ!\S+ NOTICE %s :Also, if you do not use your nick" % client.nick)


@network
def test_nickserv_register_identify_and_the_registered_mark(net):
    net.start()
    joe = net.client("joe")
    register(joe, "Secret1")
    joe.send("QUIT :bye")
    joe.expect_closed()
    # From an address the nick does not know: told, then identified and marked.
    joe = net.client("joe", source=ELSEWHERE)
    assert joe.expect(r"NOTICE joe :This") == said("NickServ", "joe", OWNED)
    joe.privmsg("NickServ", "identify Secret1")
    assert (joe.expect(r"NOTICE joe :Password") ==
            said("NickServ", "joe", "Password accepted for nick \x02joe\x02"))
    assert joe.expect(r" MODE joe ") == ":%s MODE joe :+r" % SERVICES
    assert (joe.expect(r" 900 joe ") ==
            ":irc.test.net 900 joe joe!joe@%s joe :You are now logged in as joe" % ELSEWHERE)


@network
def test_a_taken_kill_enforced_nick_is_killed_and_held(net):
    net.start(env_extra=QUICK_TICK)
    ann = net.client("ann")
    register(ann, "Secret1")
    ann.privmsg("NickServ", "set kill on")
    ann.expect(r"kill enforce switch is now")
    ann.send("QUIT :bye")
    ann.expect_closed()
    imp = net.client("ann", source=ELSEWHERE)
    assert imp.expect(r"NOTICE ann :This") == said("NickServ", "ann", OWNED)
    imp.expect(r"^ERROR :Closing link: \(ann@127\.1\.0\.2\) "
               r"\[%s \(NickServ Enforcement\)\]$" % re.escape(SERVICES), 30)
    watcher = net.client("watcher")
    watcher.send("WHOIS ann")
    assert (watcher.expect(r" 311 ") ==
            ":irc.test.net 311 watcher ann enforcer %s * :NickServ enforcement" % SERVICES)


@network
def test_a_memo_reaches_its_reader(net):
    net.start()
    bob = net.client("bob")
    register(bob, "bobpass1")
    joe = net.client("joe")
    register(joe, "joepass1")
    joe.privmsg("MemoServ", "send bob see you at 12:30")
    assert (joe.expect(r"MemoServ") ==
            said("MemoServ", "joe", "Memo has been sent to user bob"))
    assert (bob.expect(r"MemoServ") ==
            said("MemoServ", "bob", "New memo from joe.  To get: /msg MemoServ read 1"))
    bob.privmsg("MemoServ", "read 1")
    bob.expect(r"NOTICE bob :Memo 1 from joe\.")
    assert bob.expect(r"NOTICE bob :") == said("MemoServ", "bob", "see you at 12:30")


@network
def test_chanserv_ops_kept_topic_and_autokick(net):
    net.start()
    joe = net.client("joe")
    register(joe, "joepass1")
    ann = net.client("ann")
    register(ann, "annpass1")
    joe.send("JOIN #Kestrune")
    joe.expect(r" 366 joe ")
    joe.privmsg("ChanServ", "register #Kestrune chanpw The Kestrune channel")
    assert (joe.expect(r"ChanServ") ==
            said("ChanServ", "joe", "The channel #Kestrune is now registered to you."))
    joe.privmsg("ChanServ", "aop #kestrune add ann")
    joe.expect(r"Added AOP in #Kestrune entry 1")
    joe.privmsg("ChanServ", "akick #kestrune add *!*@127.2.0.3")
    joe.expect(r"Added AKick in #Kestrune entry 1")
    # The AutoOp is opped on join.
    ann.send("JOIN #kestrune")
    assert (ann.expect(r" MODE ") ==
            ":ChanServ!ChanServ@%s MODE #Kestrune +o :ann" % SERVICES)
    # A topic by the AutoOp is kept; one by a user without standing is put back.
    ann.send("TOPIC #kestrune :Kestrune talk")
    ann.expect(r" TOPIC #Kestrune :Kestrune talk$")
    guest = net.client("guest")
    guest.send("JOIN #kestrune")
    guest.expect(r" 366 guest ")
    joe.send("MODE #kestrune +o guest")
    guest.expect(r" MODE #Kestrune \+o :guest$")
    guest.send("TOPIC #kestrune :spam spam")
    guest.expect(r" TOPIC #Kestrune :spam spam$")
    assert (guest.expect(r" TOPIC ") ==
            ":ChanServ!ChanServ@%s TOPIC #Kestrune :Kestrune talk" % SERVICES)
    # An AutoKick match is banned and kicked.
    troll = net.client("troll", source=BAD_HOST)
    troll.send("JOIN #kestrune")
    assert (troll.expect(r" KICK ") ==
            ":ChanServ!ChanServ@%s KICK #Kestrune troll :User banned from channel" % SERVICES)


@network
def test_chanserv_unban_and_mass_kick(net):
    """InspIRCd answers no ban list or WHO to another server: the services
    lift the bans and kick the members they saw on the link."""
    net.start()
    joe = net.client("joe")
    register(joe, "joepass1")
    joe.send("JOIN #room")
    joe.expect(r" 366 joe ")
    joe.privmsg("ChanServ", "register #room chanpw A room")
    joe.expect(r"The channel #room is now registered to you\.")
    ann = net.client("ann")
    ann.send("JOIN #room")
    ann.expect(r" 366 ann ")
    joe.send("MODE #room +bb *!*@127.9.9.9 spam!*@*")
    ann.expect(r" MODE #room \+bb ")

    joe.privmsg("ChanServ", "unban #room")
    assert (joe.expect(r"Clearing bans") ==
            said("ChanServ", "joe", "Clearing bans on #room"))
    lifted = set()
    for _ in range(2):
        line = ann.expect(r" MODE #room -b ")
        assert line.startswith(":ChanServ!ChanServ@%s MODE #room -b :" % SERVICES), line
        lifted.add(line.rsplit(":", 1)[1])
    assert lifted == {"*!*@127.9.9.9", "spam!*@*"}, lifted
    joe.send("MODE #room +b")
    assert joe.expect(r" 36[78] joe #room") == ":irc.test.net 368 joe #room :End of channel ban list"

    joe.privmsg("ChanServ", "mkick #room")
    assert (joe.expect(r" KICK #room joe ") ==
            ":ChanServ!ChanServ@%s KICK #room joe :MassKick" % SERVICES)
    assert joe.expect(r" INVITE ") == ":ChanServ!ChanServ@%s INVITE joe :#room" % SERVICES
    assert (ann.expect(r" KICK #room ann ") ==
            ":ChanServ!ChanServ@%s KICK #room ann :MassKick" % SERVICES)


def make_root(net):
    """boss registers, and nick record 1 gets staff level 3 in nicks.lst, as
    the console's operator list gives it."""
    net.start()
    boss = net.client("boss")
    register(boss, "bosspass1")
    boss.send("QUIT :back soon")
    boss.expect_closed()
    net.stop()
    with open(net.s.path("nicks.lst"), "r+b") as f:
        f.seek(NICK_RECORD_SIZE + STAFF_LEVEL_OFFSET)
        f.write(bytes([3]))


@network
def test_operserv_akill_jupe_and_global(net):
    make_root(net)
    net.start()
    boss = net.client("boss")
    boss.privmsg("NickServ", "identify bosspass1")
    boss.expect(r"Password accepted")
    boss.send("OPER admin operpass")
    assert boss.expect(r"Authorization") == said(
        "OperServ", "boss", "Authorization Acknowledged. User now has "
        "\x02Services Root Administrator\x02 access.")
    # The staff notices reach operators who watch the remote announcements.
    boss.send("MODE boss +s +A")
    boss.expect(r" MODE boss ")
    everyone = net.client("everyone")

    boss.privmsg("OperServ", "akill bad@127.0.0.* evil")
    boss.sync()
    refusal = ""
    try:
        net.client("bad")
    except ScenarioError as refused:
        refusal = str(refused)
    assert "ERROR :Closing link: (bad@127.0.0.1) [G-lined:" in refusal, refusal

    boss.privmsg("OperServ", "jupe evil.hub.net bad links")
    # The staff notice goes out before the reply.
    assert (boss.expect(r"added jupe") ==
            ":irc.test.net NOTICE boss :*** REMOTEANNOUNCEMENT: From %s: "
            "boss added jupe evil.hub.net" % SERVICES)
    boss.expect(r"Added jupe evil\.hub\.net \(bad links\)")
    boss.send("LINKS")
    boss.expect(r" 364 boss evil\.hub\.net %s :2 Juped: bad links$" % re.escape(SERVICES))

    boss.privmsg("OperServ", "global maintenance at noon")
    assert (everyone.expect(r"Global Notice") ==
            ":MemoServ!MemoServ@%s NOTICE $* :[Global Notice] maintenance at noon "
            "[Please do not reply]" % SERVICES)


@network
def test_the_services_link_again_after_the_server_restarts(net):
    net.start()
    net.ircd.restart()
    net.s.wait_for_log("Connection closed.  Trying to re-establish socket...", LINK_TIMEOUT)
    joe = net.client("joe")
    deadline_hit = None
    for _ in range(60):
        joe.privmsg("NickServ", "help")
        try:
            joe.expect(r"NickServ!", 2)
            deadline_hit = False
            break
        except ScenarioError:
            continue
    assert deadline_hit is False, net.report()
    link = net.status()["link"]
    assert (link["state"], link["uplink"], link["dialect"]) == ("linked", "irc.test.net",
                                                               "inspircd3"), link
    assert link["established"] == 2 and link["reconnects"] >= 1, link


if __name__ == "__main__":
    if not available():
        print("inspircd is not installed: scripts/install-deps.sh installs it")
        sys.exit(1)
    run([test_the_server_type_and_sid_settings,
         test_a_refused_link_shows_the_inspircd_lines_and_waits,
         test_nickserv_register_identify_and_the_registered_mark,
         test_a_taken_kill_enforced_nick_is_killed_and_held,
         test_a_memo_reaches_its_reader,
         test_chanserv_ops_kept_topic_and_autokick,
         test_chanserv_unban_and_mass_kick,
         test_operserv_akill_jupe_and_global,
         test_the_services_link_again_after_the_server_restarts])

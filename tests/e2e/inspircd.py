"""A real InspIRCd 3 for end-to-end tests, and a small IRC client to talk
to it.

The server runs from a configuration written into a directory of its own,
on free loopback ports: one for clients, one for the services link. Its
<link> block and U-line name the services server, so that kestrune (or a
test playing the services) can link to it:

    with InspIRCd() as ircd:
        ircd.start()                      # waits for both ports
        joe = ircd.client("joe")          # registered, 001 seen
        joe.privmsg("NickServ", "help")
        joe.expect(r"^:NickServ!\\S+ NOTICE joe :")
        ircd.restart()

Every wait has a time-out and fails the test with what was seen so far.
"""
import ctypes
import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import time

from uplink import DEFAULT_TIMEOUT, Link, ScenarioError, free_port, wait_until

BINARY = "/usr/sbin/inspircd"

# The modules a network needs for the services: the server link, the account
# name and registered marks, and the nick hold of the enforcement. globops
# gives the services' staff notices a channel of their own.
MODULES = ("spanningtree", "services_account", "svshold", "globops")

OPER_NAME = "admin"
OPER_PASSWORD = "operpass"


def end_with_this_process():
    """Run in the server's process before it starts: the kernel ends it
    when the test that started it ends, however that test ends (a time-out
    that kills it included), so that no server outlives its test."""
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def available():
    """Whether the Debian inspircd is installed here."""
    return os.access(BINARY, os.X_OK)


def listening(port):
    """Whether something listens on 127.0.0.1:port (read from the kernel's
    table, so that asking does not open a connection the server logs)."""
    wanted = "0100007F:%04X" % port
    try:
        with open("/proc/net/tcp") as table:
            next(table)
            for row in table:
                fields = row.split()
                if fields[1] == wanted and fields[3] == "0A":
                    return True
    except OSError:
        pass
    return False


def configuration(server_name, sid, client_port, link_port, services_name,
                  services_password, home, services_sid=None, server_ping="1m"):
    """The inspircd.conf of one test server."""
    link_sid = ' sid="%s"' % services_sid if services_sid else ""
    modules = "".join('<module name="%s">\n' % m for m in MODULES)
    return """\
<server name="{server}" description="Test hub" id="{sid}" network="TestNet">
<admin name="Test Admin" nick="admin" email="admin@test.net">
<bind address="127.0.0.1" port="{client_port}" type="clients">
<bind address="127.0.0.1" port="{link_port}" type="servers">
<connect name="main" allow="*" timeout="30" pingfreq="120" hardsendq="1M"
         softsendq="1M" recvq="64K" threshold="1000" commandrate="100000"
         fakelag="no" localmax="200" globalmax="200" resolvehostnames="no"
         useident="no" limit="5000">
<class name="Everything" commands="*" privs="*" usermodes="*" chanmodes="*"
       snomasks="*">
<type name="NetAdmin" classes="Everything">
<oper name="{oper}" password="{oper_password}" host="*@*" type="NetAdmin">
<link name="{services}" ipaddr="127.0.0.1" port="{link_port}"
      allowmask="127.0.0.0/8" sendpass="{password}" recvpass="{password}"
      timeout="30"{link_sid}>
<uline server="{services}" silent="yes">
{modules}<path datadir="{home}" logdir="{home}">
<pid file="{home}/inspircd.pid">
<dns timeout="1">
<options prefixquit="Quit: " syntaxhints="no" announcets="yes"
         hostintopic="yes" pingwarning="15" splitwhois="no" exemptchanops=""
         defaultmodes="not" serverpingfreq="{server_ping}">
<performance quietbursts="yes" clonesonconnect="no">
<security announceinvites="dynamic" hidesplits="no" hideulines="no"
          flatlinks="no" hidebans="no" hidekills="" maxtargets="20">
<limits maxnick="30" maxchan="64" maxmodes="20" maxident="11" maxhost="64"
        maxquit="255" maxtopic="307" maxkick="255" maxreal="128" maxaway="200">
<log method="file" type="* -USERINPUT -USEROUTPUT" level="default" target="ircd.log">
""".format(server=server_name, sid=sid, client_port=client_port,
           link_port=link_port, oper=OPER_NAME, oper_password=OPER_PASSWORD,
           services=services_name, password=services_password,
           link_sid=link_sid, modules=modules, home=home, server_ping=server_ping)


class InspIRCd:
    """One inspircd process with its configuration, ports and log."""

    def __init__(self, server_name="irc.test.net", sid="01A",
                 services_name="services.test.net", services_password="linkpass",
                 services_sid=None, server_ping="1m"):
        self.server_name = server_name
        self.sid = sid
        self.services_name = services_name
        self.services_password = services_password
        self.home = tempfile.mkdtemp(prefix="kestrune-inspircd-")
        self.client_port = free_port()
        self.link_port = free_port()
        while self.link_port == self.client_port:
            self.link_port = free_port()
        self.config_path = os.path.join(self.home, "inspircd.conf")
        with open(self.config_path, "w") as f:
            f.write(configuration(server_name, sid, self.client_port, self.link_port,
                                  services_name, services_password, self.home,
                                  services_sid, server_ping))
        self.process = None
        self.output_path = os.path.join(self.home, "output.txt")
        self.clients = []

    def start(self, timeout=30.0):
        """Starts the server and waits until both of its ports listen."""
        command = [BINARY, "--nofork", "--config=" + self.config_path]
        if os.geteuid() == 0:
            command.append("--runasroot")
        with open(self.output_path, "ab") as output:
            self.process = subprocess.Popen(command, stdout=output, stderr=output,
                                            stdin=subprocess.DEVNULL,
                                            preexec_fn=end_with_this_process)
        wait_until(lambda: self.process.poll() is not None or
                   (listening(self.client_port) and listening(self.link_port)),
                   timeout, "inspircd to listen", self.report)
        if self.process.poll() is not None:
            raise ScenarioError("inspircd ended at start\n" + self.report())

    def stop(self, timeout=30.0):
        """Ends the server (SIGTERM) and waits until its ports are free."""
        if self.process is None or self.process.poll() is not None:
            return
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        wait_until(lambda: not listening(self.client_port) and
                   not listening(self.link_port), timeout,
                   "inspircd's ports to close", self.report)

    def restart(self, timeout=30.0):
        self.stop(timeout)
        self.start(timeout)

    def running(self):
        return self.process is not None and self.process.poll() is None

    def client(self, nick, user=None, real_name="A user", source="127.0.0.1",
               timeout=DEFAULT_TIMEOUT):
        """A plain IRC client, registered with the server. source is the
        loopback address it connects from, so that tests can have users on
        different hosts (127.0.0.2, ...)."""
        client = Client(self.client_port, nick, user or nick, real_name, source, timeout)
        self.clients.append(client)
        return client

    def oper_client(self, nick, source="127.0.0.1", timeout=DEFAULT_TIMEOUT):
        """A client that is an IRC operator."""
        client = self.client(nick, source=source, timeout=timeout)
        client.send("OPER %s %s" % (OPER_NAME, OPER_PASSWORD))
        client.expect(r"^:\S+ 381 %s " % re.escape(nick), timeout)
        return client

    def log(self):
        """The server's log file; written lazily, so for reports only."""
        try:
            with open(os.path.join(self.home, "ircd.log"), encoding="latin-1") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def report(self):
        try:
            with open(self.output_path, encoding="latin-1") as f:
                output = f.read()
        except FileNotFoundError:
            output = ""
        return "inspircd output:\n%s\ninspircd log (last lines):\n%s" % (
            output[-4000:], "\n".join(self.log().splitlines()[-40:]))

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        try:
            for client in self.clients:
                client.close()
            if self.running():
                self.process.kill()
                self.process.wait()
        finally:
            shutil.rmtree(self.home, ignore_errors=True)
        return False


class LineReader(Link):
    """Lines from a socket, cut at LF with any CR before it dropped (a
    server link ends its lines with LF alone)."""

    line_end = b"\n"

    def send(self, line):
        self.sock.setblocking(True)
        try:
            self.sock.sendall(line.encode("latin-1") + b"\r\n")
        finally:
            self.sock.setblocking(False)


class Client(LineReader):
    """A plain IRC client: registers, answers the server's PING, and reads
    what it is sent."""

    def __init__(self, port, nick, user, real_name, source="127.0.0.1",
                 timeout=DEFAULT_TIMEOUT):
        sock = socket.create_connection(("127.0.0.1", port), timeout,
                                        source_address=(source, 0))
        super().__init__(sock)
        self.nick = nick
        self.send("NICK " + nick)
        self.send("USER %s 0 * :%s" % (user, real_name))
        self.expect(r"^:\S+ 001 %s " % re.escape(nick), timeout)
        # The end of the MOTD (or its absence) closes the welcome burst.
        self.expect(r"^:\S+ (376|422) %s " % re.escape(nick), timeout)

    def answered(self, line):
        if line.startswith("PING "):
            self.send("PONG " + line[5:])
            return True
        return False

    def privmsg(self, target, text):
        self.send("PRIVMSG %s :%s" % (target, text))

    def sync(self, timeout=DEFAULT_TIMEOUT):
        """Waits until the server has handled everything this client sent
        so far (a PING round trip through the client's own server)."""
        token = "sync%d" % time.monotonic_ns()
        self.send("PING :" + token)
        self.expect(r"^:\S+ PONG \S+ :%s$" % token, timeout)

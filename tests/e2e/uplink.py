"""A scripted uplink for end-to-end tests: plays the IRC server that the
services link to, over loopback, and runs the real kestrune binary headless
in a data directory of its own.

Reusable by every scenario:

    with Scenario(sys.argv[1]) as s:
        link = s.start()                 # kestrune connects; returns the link
        link.establish()                 # handshake and service clients
        link.introduce("joe", "joe", "a.example.org")
        link.send(":joe PRIVMSG NickServ :help")
        link.expect(r"^:NickServ NOTICE joe :")

Every wait has a time-out and fails the test with what was seen so far.
"""
import os
import re
import select
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import time

DEFAULT_TIMEOUT = 30.0


class ScenarioError(AssertionError):
    pass


class Skipped(Exception):
    """Raised by a test that cannot run yet; run() reports it and goes on."""


def short_string(text, room):
    """A stored text: one length byte, then the bytes, zero-filled to room."""
    data = text.encode("latin-1")[:room]
    return bytes([len(data)]) + data + bytes(room - len(data))


def settings_record(port, host="127.0.0.1", password="linkpass",
                    server_name="services.test.net", description="Test Services",
                    oper_channel="#opers", nickserv="NickServ", chanserv="ChanServ",
                    operserv="OperServ", memoserv="MemoServ", auto_reconnect=False):
    """The 388 bytes of services.ni."""
    record = (short_string(oper_channel, 30) + short_string(nickserv, 30) +
              short_string(chanserv, 30) + short_string(operserv, 30) +
              short_string(memoserv, 30) + short_string(password, 30) +
              short_string(str(port), 5) + bytes([1 if auto_reconnect else 0]) +
              short_string(description, 64) + short_string(server_name, 64) +
              short_string(host, 64))
    assert len(record) == 388
    return record


def free_port():
    """A loopback port that nobody listens on (bound, then released)."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    return port


def wait_until(condition, timeout, what, seen=lambda: ""):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise ScenarioError("timed out waiting for %s\n%s" % (what, seen()))
        time.sleep(0.02)


class Link:
    """One connection from kestrune, seen from the uplink's side."""

    # What ends a line; a reader of a peer that ends lines with LF alone sets
    # b"\n", and a CR before it is dropped.
    line_end = b"\r\n"

    def __init__(self, sock):
        self.sock = sock
        self.sock.setblocking(False)
        self.buffer = b""
        self.received = []   # every line received, in order
        self.unread = []     # lines not yet returned by expect()
        self.closed = False
        # Regular expressions of lines that expect() and expect_lines() pass
        # over, such as the periodic JOIN 0 of a fast link tick.
        self.passed_over = []

    def send(self, line):
        data = line.encode("latin-1") + b"\r\n" if isinstance(line, str) else line
        self.sock.sendall(data)

    def send_raw(self, data):
        self.sock.setblocking(True)
        try:
            self.sock.sendall(data)
        finally:
            self.sock.setblocking(False)

    def _pump(self, timeout):
        """Reads what arrives within timeout into lines."""
        if self.closed:
            return
        ready, _, _ = select.select([self.sock], [], [], timeout)
        if not ready:
            return
        try:
            data = self.sock.recv(65536)
        except (BlockingIOError, InterruptedError):
            return
        except ConnectionResetError:
            data = b""
        if not data:
            self.closed = True
            return
        self.buffer += data
        # Split once per read: a backlog of megabytes stays linear.
        *lines, self.buffer = self.buffer.split(self.line_end)
        for line in lines:
            if self.line_end == b"\n" and line.endswith(b"\r"):
                line = line[:-1]
            text = line.decode("latin-1")
            self.received.append(text)
            if self.answered(text):
                continue
            if not any(re.search(p, text) for p in self.passed_over):
                self.unread.append(text)

    def answered(self, line):
        """Hook for lines a reader answers at once (a PING); True keeps the
        line out of what expect() returns."""
        return False

    def _seen(self):
        return "lines received:\n  " + "\n  ".join(self.received[-40:])

    def expect(self, pattern, timeout=DEFAULT_TIMEOUT):
        """Returns the first unread line matching the regular expression,
        dropping the unread lines before it."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while True:
            for i, line in enumerate(self.unread):
                if regex.search(line):
                    del self.unread[:i + 1]
                    return line
            self.unread.clear()
            remaining = deadline - time.monotonic()
            if remaining <= 0 or self.closed:
                raise ScenarioError("expected a line matching %r%s\n%s" % (
                    pattern, " (link closed)" if self.closed else "", self._seen()))
            self._pump(min(remaining, 0.2))

    def expect_lines(self, lines, timeout=DEFAULT_TIMEOUT):
        """The next lines received are exactly these, in this order."""
        got = []
        deadline = time.monotonic() + timeout
        while len(got) < len(lines):
            if self.unread:
                got.append(self.unread.pop(0))
                continue
            remaining = deadline - time.monotonic()
            if remaining <= 0 or self.closed:
                break
            self._pump(min(remaining, 0.2))
        if got != list(lines):
            raise ScenarioError("expected lines:\n  %s\ngot:\n  %s" % (
                "\n  ".join(lines), "\n  ".join(got)))

    def read_until(self, marker, timeout=DEFAULT_TIMEOUT):
        """The raw bytes received up to and including the line marker
        (bytes, without CR LF); for backlogs too large to take line by line."""
        data = b""
        end = b"\r\n" + marker + b"\r\n"
        deadline = time.monotonic() + timeout
        while end not in data:
            remaining = deadline - time.monotonic()
            if remaining <= 0 or self.closed:
                raise ScenarioError("expected %r; got %d bytes ending %r" % (
                    marker, len(data), data[-200:]))
            ready, _, _ = select.select([self.sock], [], [], min(remaining, 0.2))
            if not ready:
                continue
            try:
                chunk = self.sock.recv(1 << 20)
            except (BlockingIOError, InterruptedError):
                continue
            if not chunk:
                self.closed = True
            data += chunk
        return data[:data.index(end) + len(end)]

    def round_trip(self, timeout=DEFAULT_TIMEOUT):
        """Waits until kestrune has handled everything sent so far."""
        token = ":sync.%d" % time.monotonic_ns()
        self.send("PING " + token)
        self.expect("^PONG " + re.escape(token) + "$", timeout)

    def expect_closed(self, timeout=DEFAULT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while not self.closed:
            if time.monotonic() > deadline:
                raise ScenarioError("the link stayed open\n" + self._seen())
            self._pump(0.2)

    def handshake(self, password="linkpass", server_name="services.test.net",
                  description="Test Services"):
        """Checks the PASS and SERVER lines kestrune opens with."""
        self.expect_lines(["PASS :" + password,
                           "SERVER %s 1 :%s" % (server_name, description)])

    def establish(self, hub="hub.test.net", server_name="services.test.net", **names):
        """Accepts the link and checks the service clients it introduces."""
        self.handshake(server_name=server_name)
        self.send("PASS :linkpass")
        self.send("SERVER %s 1 :Test hub" % hub)
        nick = {"operserv": "OperServ", "nickserv": "NickServ", "memoserv": "MemoServ",
                "chanserv": "ChanServ"}
        nick.update(names)
        s = server_name
        self.expect_lines([
            ":%s WALLOPS :Establishing Services..." % s,
            "NICK %s 1 1 OperServ %s %s :Operator Service" % (nick["operserv"], s, s),
            "NICK %s 1 1 NickServ %s %s :Nickname Service" % (nick["nickserv"], s, s),
            "NICK %s 1 1 MemoServ %s %s :Memo Service" % (nick["memoserv"], s, s),
            "NICK %s 1 1 ChanServ %s %s :Channel Service" % (nick["chanserv"], s, s),
            ":%s MODE %s +iow" % (nick["operserv"], nick["operserv"]),
            ":%s WALLOPS :Services have been Established." % s,
        ])

    def introduce(self, nick, user, host, real_name="A user", server="hub.test.net"):
        """A user connecting elsewhere on the network (the server's NICK form)."""
        self.send("NICK %s 1 1700000000 %s %s %s 0 :%s" % (nick, user, host, server, real_name))

    def close(self):
        if not self.closed:
            self.closed = True
        try:
            self.sock.close()
        except OSError:
            pass


class Scenario:
    """A data directory, a listening uplink and the kestrune process."""

    def __init__(self, binary, port=None, first_run=False, **settings):
        self.binary = binary
        self.home = tempfile.mkdtemp(prefix="kestrune-e2e-")
        self.listener = None
        if port is None:
            self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            self.listener.bind(("127.0.0.1", 0))
            self.listener.listen(8)
            port = self.listener.getsockname()[1]
        self.port = port
        with open(self.path("services.ni"), "wb") as f:
            f.write(settings_record(port, **settings))
        if not first_run:
            # Without a log the start is a first run, which does not connect.
            open(self.path("services.log"), "wb").close()
        self.process = None
        self.stdout_path = self.path("stdout.txt")
        self.stderr_path = self.path("stderr.txt")
        self.links = []

    def path(self, name):
        return os.path.join(self.home, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data.encode("latin-1") if isinstance(data, str) else data)

    def read(self, name):
        try:
            with open(self.path(name), "rb") as f:
                return f.read().decode("latin-1")
        except FileNotFoundError:
            return ""

    def launch(self, *args, env_extra=None):
        """Starts kestrune --headless in the data directory."""
        env = dict(os.environ, KESTRUNE_HOME=self.home, QT_QPA_PLATFORM="offscreen")
        env.update(env_extra or {})
        self.process = subprocess.Popen(
            [self.binary, "--headless", *args], env=env,
            stdout=open(self.stdout_path, "wb"), stderr=open(self.stderr_path, "wb"))

    def start(self, *args, timeout=DEFAULT_TIMEOUT, env_extra=None):
        """Starts kestrune and returns its first connection."""
        self.launch(*args, env_extra=env_extra)
        return self.accept(timeout)

    def accept(self, timeout=DEFAULT_TIMEOUT):
        ready, _, _ = select.select([self.listener], [], [], timeout)
        if not ready:
            raise ScenarioError("kestrune did not connect\n" + self.report())
        sock, _ = self.listener.accept()
        link = Link(sock)
        self.links.append(link)
        return link

    def expect_no_connection(self, within):
        """Fails if kestrune connects again within this many seconds. A wait
        for something that must not happen: a slow machine can only make it
        pass more easily, never fail."""
        ready, _, _ = select.select([self.listener], [], [], within)
        if ready:
            raise ScenarioError("kestrune connected again\n" + self.report())

    def log_lines(self):
        """services.log, line by line, with the "[date time] " prefix removed."""
        lines = []
        for line in self.read("services.log").split("\r\n"):
            match = re.match(r"^\[[^\]]*\] (.*)$", line)
            if match:
                lines.append(match.group(1))
        return lines

    def wait_for_log(self, text, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: text in self.log_lines(), timeout,
                   "log line %r" % text, self.report)

    def stdout(self):
        return self.read("stdout.txt")

    def stderr(self):
        return self.read("stderr.txt")

    def wait_for_output(self, text, timeout=DEFAULT_TIMEOUT, stream="stdout"):
        reader = self.stdout if stream == "stdout" else self.stderr
        wait_until(lambda: text in reader(), timeout,
                   "%r on %s" % (text, stream), self.report)

    def report(self):
        return ("services.log:\n%s\nstdout:\n%s\nstderr:\n%s" % (
            self.read("services.log"), self.stdout(), self.stderr()))

    def stop(self, timeout=DEFAULT_TIMEOUT):
        """Ends kestrune the way closing the window does; returns its status."""
        if self.process is None or self.process.poll() is not None:
            return self.process.returncode if self.process else None
        self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise ScenarioError("kestrune did not end on SIGTERM\n" + self.report())

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        try:
            if self.process is not None and self.process.poll() is None:
                self.process.kill()
                self.process.wait()
        finally:
            for link in self.links:
                link.close()
            if self.listener is not None:
                self.listener.close()
            shutil.rmtree(self.home, ignore_errors=True)
        return False


def run(tests):
    """Runs the named test functions, reports each, exits 1 on any failure."""
    import sys
    import traceback
    failed = 0
    for test in tests:
        try:
            test()
            print("PASS", test.__name__)
        except Skipped as reason:
            print("SKIP", test.__name__ + ":", reason)
        except Exception:
            failed += 1
            print("FAIL", test.__name__)
            traceback.print_exc()
        sys.stdout.flush()
    sys.exit(1 if failed else 0)

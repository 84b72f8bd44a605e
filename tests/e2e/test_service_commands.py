"""Kestrune as a service on a server: --help and --version, usage errors and
their exit codes, config show that writes nothing, the message of the day
from standard input, one instance per data directory, and the db and staff
commands on databases the real program saved."""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from uplink import DEFAULT_TIMEOUT, Scenario, run, settings_record, wait_until

BINARY = sys.argv[1]
NICK_RECORD = 1160
STAFF_LEVEL_OFFSET = 148


def kestrune(home, *words, stdin=b""):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["KESTRUNE_HOME"] = home
    result = subprocess.run([BINARY, *words], env=env, input=stdin, capture_output=True,
                            timeout=30)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


class TempDir:
    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="kestrune-e2e-")
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False


def snapshot(home):
    files = {}
    for name in sorted(os.listdir(home)):
        # The running program's status socket is no file to read.
        if not os.path.isfile(os.path.join(home, name)):
            continue
        with open(os.path.join(home, name), "rb") as f:
            files[name] = f.read()
    return files


def test_help_version_and_usage_errors_touch_nothing():
    with TempDir() as parent:
        home = os.path.join(parent, "not-yet")
        status, out, _ = kestrune(home, "--help")
        assert status == 0
        for text in ("kestrune --headless", "config set motd", "db export", "staff set",
                     "KESTRUNE_HOME", "SIGHUP"):
            assert text in out, (text, out)
        status, out, _ = kestrune(home, "--version")
        assert (status, out) == (0, "kestrune 3.1.1\n"), out
        cases = [(("--frobnicate",), 'unknown option "--frobnicate"'),
                 (("-S",), 'unknown option "-S"'),
                 (("frobnicate",), 'unknown command "frobnicate"'),
                 (("--headless", "start"), 'unknown command "start"'),
                 (("db",), "Usage: kestrune db nicks"),
                 (("db", "memos"), "Usage: kestrune db nicks"),
                 (("db", "nicks", "extra"), "Usage: kestrune db nicks"),
                 (("staff",), "Usage: kestrune staff list"),
                 (("config", "set", "motd", "hello"), "read from standard input")]
        for words, message in cases:
            status, out, err = kestrune(home, *words)
            assert status == 2, (words, status, err)
            assert message in err and out == "", (words, err, out)
        # A bad level is a bad value, not a usage error.
        for level in ("4", "-1", "9"):
            status, out, err = kestrune(home, "staff", "set", "joe", level)
            assert (status, out, err) == (
                1, "", "kestrune: the level must be 0, 1, 2 or 3, not \"%s\".\n" % level), (
                level, status, out, err)
        assert not os.path.exists(home)


def test_show_writes_nothing_and_set_creates_the_directory():
    with TempDir() as parent:
        home = os.path.join(parent, "a", "b")
        # A directory that does not exist is an error for a command that
        # reads, not an empty network.
        status, out, err = kestrune(home, "config", "show")
        assert (status, out) == (1, ""), (status, out, err)
        assert err == ("kestrune: cannot read the data directory %s/: No such file or "
                       "directory\n" % home), err
        assert not os.path.exists(os.path.join(parent, "a"))

        status, out, err = kestrune(home, "config", "set", "port", "7000")
        assert (status, out) == (0, "port: 7000\n"), err
        assert os.stat(home).st_mode & 0o777 == 0o700
        assert {"services.ni", "services.conf"} <= set(os.listdir(home))

        # An existing directory with its files: show changes no byte.
        before = snapshot(home)
        assert kestrune(home, "config", "show")[0] == 0
        assert snapshot(home) == before

        # Where the directory cannot be made, the message says so.
        blocker = os.path.join(parent, "file")
        open(blocker, "wb").close()
        status, out, err = kestrune(os.path.join(blocker, "home"), "config", "set", "port", "7000")
        assert status == 1 and "cannot create the data directory" in err, err


def test_message_of_the_day_from_standard_input():
    with TempDir() as home:
        text = b"Welcome: have fun\r\nRules at 12:30\n\n\tindented\n"
        status, out, err = kestrune(home, "config", "set", "motd", stdin=text)
        assert status == 0, err
        assert out == "motd: Welcome: have fun\nmotd: Rules at 12:30\nmotd:  \nmotd: \tindented\n"
        conf = snapshot(home)["services.conf"]
        # The empty line is kept as one blank: a bare "M:" is skipped on reading.
        assert conf.endswith(b"M:Welcome: have fun\r\nM:Rules at 12:30\r\nM: \r\nM:\tindented\r\n")
        shown = kestrune(home, "config", "show")[1]
        assert [l for l in shown.splitlines() if l.startswith("motd:")] == out.splitlines()

        before = snapshot(home)
        status, _, err = kestrune(home, "config", "set", "motd", stdin=b"one\ntw\0o\n")
        assert status == 1 and "line 2" in err and "Nothing was changed." in err, err
        assert snapshot(home) == before
        # Empty input is refused (a redirection from nowhere is no wish to
        # clear it); --empty empties the message of the day.
        status, out, err = kestrune(home, "config", "set", "motd")
        assert (status, out, err) == (1, "", "kestrune: the message of the day read from standard "
                                      "input is empty; \"kestrune config set motd --empty\" "
                                      "clears it. Nothing was changed.\n"), (status, out, err)
        assert snapshot(home) == before
        assert kestrune(home, "config", "set", "motd", "--empty")[:2] == (0, "")
        assert b"M:" not in snapshot(home)["services.conf"]


def lock_holder(s):
    try:
        with open(s.path("kestrune.lock")) as f:
            return f.read()
    except FileNotFoundError:
        return ""


def test_one_instance_per_data_directory():
    with Scenario(BINARY) as s:
        s.launch("-s")
        pid = s.process.pid
        wait_until(lambda: lock_holder(s) == "%d kestrune --headless\n" % pid,
                   DEFAULT_TIMEOUT, "the lock", s.report)
        # Start-up is over once the last file it writes is there.
        wait_until(lambda: os.path.exists(s.path("chans.lst")), DEFAULT_TIMEOUT, "start-up",
                   s.report)
        before = {k: v for k, v in snapshot(s.home).items()
                  if k not in ("stdout.txt", "stderr.txt")}
        refusal = "the data directory %s/ is in use by Kestrune process %d (kestrune --headless)" % (
            s.home, pid)
        for words in (("--headless",), ("--headless", "-s"), ("config", "set", "port", "7000"),
                      ("staff", "set", "UNREGISTERED", "1")):
            status, out, err = kestrune(s.home, *words)
            assert status == 1, (words, status, err)
            assert refusal in err and "nothing was changed" in err, (words, err)
        # Reading works while it runs.
        assert kestrune(s.home, "db", "nicks")[0] == 0
        assert kestrune(s.home, "config", "show")[0] == 0
        after = {k: v for k, v in snapshot(s.home).items() if k not in ("stdout.txt", "stderr.txt")}
        assert after == before, [k for k in after if after[k] != before.get(k)]

        # A killed process leaves the file but not the lock.
        s.process.send_signal(signal.SIGKILL)
        s.process.wait()
        s.launch("-s")
        wait_until(lambda: lock_holder(s) == "%d kestrune --headless\n" % s.process.pid,
                   DEFAULT_TIMEOUT, "the lock taken again", s.report)
        # Its signal handlers are in place once the log is open.
        wait_until(lambda: s.read("services.log").count(" started at ") == 2, DEFAULT_TIMEOUT,
                   "the second start", s.report)
        assert s.stop() == 0, s.report()
        status, out, err = kestrune(s.home, "config", "set", "port", "7000")
        assert status == 0, err


def register(link, nick, host, password):
    link.introduce(nick, nick, host)
    link.send(":%s PRIVMSG NickServ :register %s" % (nick, password))
    link.expect("^:NickServ NOTICE %s :\"%s\" is now registered" % (nick, nick))


def test_db_and_staff_on_what_the_program_saved():
    with Scenario(BINARY) as s:
        link = s.start()
        link.establish()
        register(link, "Joe", "j.example.org", "joepass1")
        register(link, "bob", "b.example.org", "bobsecret")
        link.send(":joe PRIVMSG MemoServ :send bob \"quoted\" caf\xe9 at 12:30\x1b[2J")
        link.expect("^:MemoServ NOTICE joe :Memo has been sent to user bob$")
        link.round_trip()
        assert s.stop() == 0, s.report()

        status, out, err = kestrune(s.home, "db", "nicks")
        assert status == 0, err
        rows = out.splitlines()
        assert rows[0].split() == ["Nick", "Staff", "Registered", "Last", "seen", "Last",
                                   "address", "Masks", "Memos", "Flags"], out
        assert rows[1].startswith("Joe ") and rows[2].startswith("bob "), out
        assert "Joe@j.example.org" in rows[1] and "bob@b.example.org" in rows[2], out
        assert rows[-1] == "2 nicks registered.", out
        assert "joepass1" not in out and "bobsecret" not in out

        status, out, err = kestrune(s.home, "db", "memos", "BOB")
        assert status == 0, err
        # The memo text comes from any user: a terminal escape shows as text.
        assert out.splitlines()[1].split(None, 3) == [
            "1", "new", "joe", "\"quoted\" caf\u00e9 at 12:30^[[2J"], out
        assert "\x1b" not in out
        assert out.splitlines()[-1] == "bob holds 1 memos, 1 unread.", out
        status, _, err = kestrune(s.home, "db", "memos", "nobody")
        assert status == 1 and "nobody is not a registered nick" in err, err

        status, out, err = kestrune(s.home, "db", "export")
        assert status == 0, err
        data = json.loads(out)
        assert [n["nick"] for n in data["nicks"]] == ["Joe", "bob"]
        assert "joepass1" not in out and "password" not in out
        bob = data["nicks"][1]
        assert bob["memos"] == [{"from": "joe", "text": "\"quoted\" caf\u00e9 at 12:30\x1b[2J",
                                 "unread": True}], bob
        assert data["nicks"][0]["accessMasks"] == ["Joe@*.example.org"], data["nicks"][0]
        assert data["channels"] == []

        # The first Root Administrator, without the window.
        before = snapshot(s.home)["nicks.lst"]
        status, out, err = kestrune(s.home, "staff", "set", "joe", "3")
        assert (status, out) == (0, "Joe: Services Root Administrator (3)\n"), err
        after = snapshot(s.home)["nicks.lst"]
        changed = [i for i in range(len(after)) if after[i] != before[i]]
        assert changed == [NICK_RECORD + STAFF_LEVEL_OFFSET], changed
        assert after[changed[0]] == 3
        status, out, err = kestrune(s.home, "staff", "list")
        assert status == 0 and out.splitlines()[1].split()[:2] == ["Joe", "3"], out
        assert out.splitlines()[-1] == "1 services staff.", out
        assert json.loads(kestrune(s.home, "db", "export")[1])["nicks"][0]["staffLevel"] == 3
        status, _, err = kestrune(s.home, "staff", "set", "nobody", "1")
        assert status == 1 and "nobody is not a registered nick" in err, err
        assert snapshot(s.home)["nicks.lst"] == after


def test_damaged_files_are_refused_as_start_up_refuses_them():
    cases = [("nicks.lst", b"too short", ("db", "nicks"), "Read beyond end of file"),
             ("nicks.lst", b"too short", ("staff", "set", "joe", "1"), "Read beyond end of file"),
             ("nicks.lst", b"x" * 1880069, ("db", "export"), "a nick database is exactly 1880068"),
             ("chans.lst", b"x" * 470021, ("db", "channels"), "a channel database is exactly 470020")]
    for name, content, words, message in cases:
        with TempDir() as home:
            with open(os.path.join(home, name), "wb") as f:
                f.write(content)
            status, out, err = kestrune(home, *words)
            assert status == 1 and message in err, (words, err)
            assert "has been left as it was" in err, err
            assert snapshot(home)[name] == content


def test_root_works_in_the_service_directory_as_its_owner():
    # The files must stay readable by the service's own user when root
    # changes them.
    if os.geteuid() != 0:
        return
    with TempDir() as home:
        os.chown(home, 65534, 65534)
        status, _, err = kestrune(home, "config", "set", "port", "7000")
        assert status == 0, err
        for name in ("services.ni", "services.conf", "kestrune.lock"):
            info = os.stat(os.path.join(home, name))
            assert (info.st_uid, info.st_gid) == (65534, 65534), name


if __name__ == "__main__":
    run([test_help_version_and_usage_errors_touch_nothing,
         test_show_writes_nothing_and_set_creates_the_directory,
         test_message_of_the_day_from_standard_input,
         test_one_instance_per_data_directory,
         test_db_and_staff_on_what_the_program_saved,
         test_damaged_files_are_refused_as_start_up_refuses_them,
         test_root_works_in_the_service_directory_as_its_owner])

"""The headless program as a long-running daemon: a log rotated away, -s,
reloads, refused links, the data directory, readiness and refusing to stop
while a save fails."""
import json
import os
import shutil
import signal
import socket
import subprocess
import sys

from uplink import Scenario, run, wait_until

BINARY = sys.argv[1]


def test_a_missing_log_in_a_configured_directory_is_not_a_first_run():
    with Scenario(BINARY, first_run=True) as s:
        # services.ni is there (the scenario wrote it); services.log is not.
        assert not os.path.exists(s.path("services.log"))
        link = s.start()
        link.establish()
        s.wait_for_log("Services have been established.")
        assert "first run" not in s.stdout(), s.report()
        assert s.read("services.log").startswith(" \r\n*** Kestrune3.1.1 started at "), s.report()
        assert s.stop() == 0


def test_dash_s_says_it_is_not_connecting():
    with Scenario(BINARY) as s:
        s.launch("-s")
        s.wait_for_output("Started with -s: not connecting to the IRC server.\n")
        s.expect_no_connection(0.5)
        assert s.stop() == 0
        assert s.stdout().count("not connecting") == 1, s.report()


def test_sighup_with_a_bad_line_keeps_the_lists_in_force():
    with Scenario(BINARY) as s:
        s.write("services.conf", "K:*.evil.example:*:bad\r\n")
        link = s.start()
        link.establish()
        s.write("services.conf", "C:*.clone.example:abc:5\r\nK:*.other.example:*:bad\r\n")
        s.process.send_signal(signal.SIGHUP)
        report = ("services.conf line 1: 'abc' is not a valid integer value. The lists in force "
                  "are kept, and services.conf is not written over until it reads without a "
                  "fault.")
        s.wait_for_output("Kestrune IRC Services: " + report + "\n", stream="stderr")
        s.wait_for_log(report)
        # The AutoKill read before the reload is still enforced; the one in
        # the bad file is not in force.
        link.introduce("villain", "bad", "box.evil.example")
        link.expect("^:services.test.net KILL VILLAIN :User banned from network$")
        link.introduce("other", "bad", "box.other.example")
        link.round_trip()
        assert not any("KILL OTHER" in line for line in link.received), link.received

        s.write("services.conf", "K:*.other.example:*:bad\r\n")
        s.process.send_signal(signal.SIGHUP)
        s.wait_for_log("services.conf read again: 1 AutoKills, 0 services ignores, "
                       "0 clone limits, 0 jupes.")
        link.introduce("other2", "bad", "box.other.example")
        link.expect("^:services.test.net KILL OTHER2 :User banned from network$")
        assert s.stop() == 0
        assert s.read("services.conf").endswith("K:*.other.example:*:bad\r\n"), s.report()


def kestrune(*words, env_extra=None, stdin=None):
    """Runs a kestrune command without KESTRUNE_HOME; returns status, out, err."""
    env = {k: v for k, v in os.environ.items() if k not in ("KESTRUNE_HOME", "DISPLAY")}
    env.update(env_extra or {})
    result = subprocess.run([BINARY, *words], env=env, capture_output=True, timeout=60,
                            stdin=stdin if stdin is not None else subprocess.DEVNULL)
    return (result.returncode, result.stdout.decode("utf-8", "surrogateescape"),
            result.stderr.decode("utf-8", "surrogateescape"))


def test_data_dir_comes_first_and_names_the_directory():
    with Scenario(BINARY) as s:
        assert kestrune("--data-dir", s.home, "config", "set", "oper-chan", "#ops")[0] == 0
        status, out, err = kestrune("--data-dir", s.home, "config", "show")
        assert status == 0 and "oper-chan: #ops\n" in out, (out, err)
        # Given first, it wins over KESTRUNE_HOME.
        status, out, err = kestrune("--data-dir", s.home, "config", "show",
                                    env_extra={"KESTRUNE_HOME": "/nonexistent"})
        assert status == 0 and "oper-chan: #ops\n" in out, (out, err)
        status, out, err = kestrune("config", "show", "--data-dir", s.home)
        assert status == 2, (status, out, err)
        status, out, err = kestrune("--headless", "--data-dir", s.home)
        assert (status, err) == (2, "kestrune: --data-dir must come first, before any mode or "
                                    "command\nTry \"kestrune --help\".\n"), (status, err)
        assert kestrune("--data-dir")[0] == 2

        env = {k: v for k, v in os.environ.items() if k != "KESTRUNE_HOME"}
        s.process = subprocess.Popen([BINARY, "--data-dir", s.home, "--headless"], env=env,
                                     stdout=open(s.stdout_path, "wb"),
                                     stderr=open(s.stderr_path, "wb"))
        link = s.accept()
        link.handshake()
        assert s.stop() == 0
        assert "Connecting to 127.0.0.1" in s.read("services.log"), s.report()


def test_commands_that_read_refuse_a_wrong_directory():
    with Scenario(BINARY) as s:
        missing = os.path.join(s.home, "missing")
        locked = os.path.join(s.home, "locked")
        os.mkdir(locked)
        os.chmod(locked, 0)
        # Root acts as the directory's owner, who may not read it either.
        os.chown(locked, 65534, 65534)
        cases = [(missing, "cannot read the data directory %s/: No such file or directory"),
                 (locked, "cannot read the data directory %s/: Permission denied"),
                 (s.path("services.ni"), "cannot read the data directory %s/: Not a directory")]
        for home, message in cases:
            for words in (("config", "show"), ("db", "nicks"), ("db", "channels"),
                          ("db", "memos", "joe"), ("db", "export"), ("staff", "list")):
                status, out, err = kestrune(*words, env_extra={"KESTRUNE_HOME": home})
                assert (status, out, err) == (1, "", "kestrune: %s\n" % (message % home)), (
                    words, status, out, err)
        assert not os.path.exists(missing)
        os.chmod(locked, 0o700)
        assert os.listdir(locked) == []


def test_sighup_after_a_rotation_writes_to_the_new_log():
    with Scenario(BINARY) as s:
        link = s.start()
        link.establish()
        s.wait_for_log("Services have been established.")
        os.rename(s.path("services.log"), s.path("services.log.1"))
        open(s.path("services.log"), "wb").close()   # logrotate's "create"
        s.process.send_signal(signal.SIGHUP)
        s.wait_for_log("services.log reopened.")
        assert s.stop() == 0
        new = s.read("services.log")
        assert new.endswith(" by local console\r\n"), new
        assert "started at" not in new, new
        old = s.read("services.log.1")
        assert "Services have been established." in old and "reopened" not in old, old


class NotifySocket:
    """The service manager's notification socket, as systemd gives it."""

    def __init__(self, path):
        self.path = path
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
        self.sock.bind(path)
        self.sock.setblocking(False)
        self.messages = []

    def wait_for(self, message, timeout=20):
        def arrived():
            while True:
                try:
                    self.messages.append(self.sock.recv(4096).decode())
                except BlockingIOError:
                    break
            return message in self.messages
        wait_until(arrived, timeout, "notification %r" % message, lambda: str(self.messages))


def test_readiness_and_status_for_the_service_manager():
    with Scenario(BINARY) as s:
        notify = NotifySocket(s.path("notify"))
        link = s.start(env_extra={"NOTIFY_SOCKET": notify.path})
        notify.wait_for("READY=1")
        link.establish()
        link.introduce("joe", "joe", "a.example.org")
        link.introduce("ann", "ann", "b.example.org")
        notify.wait_for("STATUS=Linked to 127.0.0.1, 2 users")
        link.send("ERROR :Closing Link: svc[1.2.3.4] (No N line)")
        link.close()
        notify.wait_for("STATUS=Retrying in 1 minute: link refused")
        assert s.stop() == 0
        notify.wait_for("STOPPING=1")
        assert notify.messages.count("READY=1") == 1, notify.messages


def test_sigterm_stays_up_while_the_final_save_fails():
    with Scenario(BINARY) as s:
        link = s.start()
        link.establish()
        s.wait_for_log("Services have been established.")
        # The save cannot put nicks.lst in place while a directory holds it.
        os.remove(s.path("nicks.lst"))
        os.makedirs(s.path("nicks.lst/keep"))
        s.process.send_signal(signal.SIGTERM)
        wait_until(lambda: any(line.startswith("Not stopping: the final save failed (")
                               for line in s.log_lines()), 20, "the refusal", s.report)
        refusal = [l for l in s.log_lines() if l.startswith("Not stopping")][0]
        assert refusal.endswith("). Kestrune stays up so that nothing is lost; fix the cause "
                                "and stop it again to retry the save."), refusal
        s.wait_for_output("Kestrune IRC Services: " + refusal + "\n", stream="stderr")
        assert s.process.poll() is None, s.report()
        link.round_trip()

        shutil.rmtree(s.path("nicks.lst"))
        assert s.stop() == 0
        assert os.path.getsize(s.path("nicks.lst")) == 1880068


def test_db_shows_what_clients_sent_in_utf8_as_utf8():
    with Scenario(BINARY) as s:
        link = s.start()
        link.establish()
        for nick, password in (("joe", "joepass1"), ("bob", "bobsecret")):
            link.introduce(nick, nick, nick[0] + ".example.org")
            link.send(":%s PRIVMSG NickServ :register %s" % (nick, password))
            link.expect("^:NickServ NOTICE %s :" % nick)
        # "café" from a UTF-8 client, then "café" from a Latin-1 one.
        link.send(b":joe PRIVMSG MemoServ :send bob caf\xc3\xa9 \xe2\x82\xac5\r\n")
        link.send(b":joe PRIVMSG MemoServ :send bob caf\xe9\r\n")
        link.expect("^:MemoServ NOTICE joe :Memo has been sent to user bob$")
        link.expect("^:MemoServ NOTICE joe :Memo has been sent to user bob$")
        assert s.stop() == 0
        memos = open(s.path("nicks.lst"), "rb").read()
        assert b"caf\xc3\xa9 \xe2\x82\xac5" in memos and b"caf\xe9" in memos
        status, out, err = kestrune("db", "memos", "bob", env_extra={"KESTRUNE_HOME": s.home})
        assert status == 0, err
        rows = [row.split(None, 3) for row in out.splitlines()[1:3]]
        assert rows == [["1", "new", "joe", "caf\u00e9 \u20ac5"],
                        ["2", "new", "joe", "caf\u00e9"]], out
        status, out, err = kestrune("db", "export", env_extra={"KESTRUNE_HOME": s.home})
        assert status == 0, err
        texts = [m["text"] for m in json.loads(out)["nicks"][1]["memos"]]
        assert texts == ["caf\u00e9 \u20ac5", "caf\u00e9"], texts


def snapshot(home):
    return {name: open(os.path.join(home, name), "rb").read() for name in sorted(os.listdir(home))
            if os.path.isfile(os.path.join(home, name))}


def test_check_says_what_a_start_would_meet_and_changes_nothing():
    with Scenario(BINARY) as s:
        env = {"KESTRUNE_HOME": s.home}
        os.remove(s.path("services.log"))
        before = snapshot(s.home)
        status, out, err = kestrune("check", env_extra=env)
        assert (status, err) == (0, ""), (status, out, err)
        assert out == ("services.ni: ok\n"
                       "services.conf: missing; a start creates it empty\n"
                       "nicks.lst: missing; a start creates it empty\n"
                       "chans.lst: missing; a start creates it empty\n"
                       "A start would be clean.\n"), out
        assert snapshot(s.home) == before

        link = s.start()
        link.establish()
        assert s.stop() == 0
        assert kestrune("check", env_extra=env)[:2] == (0, (
            "services.ni: ok\nservices.conf: ok\nnicks.lst: 0 nicks\nchans.lst: 0 channels\n"
            "A start would be clean.\n"))

        conf = "C:*.a.example:abc:5\r\nK:*.evil.example:*:bad\r\nC:*.b.example:3:x9\r\n"
        conf += "".join("J:j%d.example:r\r\n" % k for k in range(130))
        s.write("services.conf", conf)
        s.write("chans.lst", b"short")
        before = snapshot(s.home)
        status, out, err = kestrune("check", env_extra=env)
        assert (status, err) == (1, ""), (status, out, err)
        assert out == (
            "services.ni: ok\n"
            "services.conf: line 1: 'abc' is not a valid integer value; start-up stops at this line\n"
            "services.conf: line 3: 'x9' is not a valid integer value; start-up stops at this line\n"
            "services.conf: 2 jupe (J) lines beyond the 128 the list holds were dropped.\n"
            "databases: Read beyond end of file. " + s.path("chans.lst") + " is 5 bytes long, "
            "but a channel database is exactly 470020 bytes. The file was not loaded and has "
            "been left as it was. A start stops here.\n"
            "A start would not be clean: 4 problems.\n"), out
        assert snapshot(s.home) == before
        assert kestrune("check", "now", env_extra=env)[0] == 2
        assert kestrune("check", env_extra={"KESTRUNE_HOME": s.path("none")})[0] == 1


if __name__ == "__main__":
    run([test_a_missing_log_in_a_configured_directory_is_not_a_first_run,
         test_dash_s_says_it_is_not_connecting,
         test_sighup_with_a_bad_line_keeps_the_lists_in_force,
         test_data_dir_comes_first_and_names_the_directory,
         test_commands_that_read_refuse_a_wrong_directory,
         test_sighup_after_a_rotation_writes_to_the_new_log,
         test_readiness_and_status_for_the_service_manager,
         test_sigterm_stays_up_while_the_final_save_fails,
         test_db_shows_what_clients_sent_in_utf8_as_utf8,
         test_check_says_what_a_start_would_meet_and_changes_nothing])

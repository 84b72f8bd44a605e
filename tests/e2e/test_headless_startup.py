"""The headless program's start-up and exits: the first run in an empty data
directory, "-s", a file that does not load, SIGTERM while linked, SIGHUP
re-reading services.conf."""
import os
import select
import signal
import subprocess
import sys
import shutil
import tempfile
import time

from uplink import DEFAULT_TIMEOUT, Scenario, run, wait_until

BINARY = sys.argv[1]
FIVE_FILES = ["services.log", "services.conf", "services.ni", "nicks.lst", "chans.lst"]
FAREWELL_END = " by local console\r\n"


def not_connected_within(s, seconds):
    ready, _, _ = select.select([s.listener], [], [], seconds)
    return not ready


def test_first_run_in_an_empty_directory():
    home = tempfile.mkdtemp(prefix="kestrune-e2e-")
    try:
        env = dict(os.environ, KESTRUNE_HOME=home)
        process = subprocess.Popen([BINARY, "--headless"], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        wait_until(lambda: all(os.path.exists(os.path.join(home, n)) for n in FIVE_FILES),
                   DEFAULT_TIMEOUT, "the five files")
        process.send_signal(signal.SIGTERM)
        out, err = process.communicate(timeout=DEFAULT_TIMEOUT)
        assert process.returncode == 0, (process.returncode, err)
        out = out.decode("latin-1")
        assert out.startswith("Kestrune Setup Guide\n"), out
        assert "C:127.0.0.1:<passwd>:<services server name>::30" in out, out
        assert "This is the first run: Kestrune does not connect now." in out, out
        assert os.path.getsize(os.path.join(home, "services.ni")) == 388
        assert os.path.getsize(os.path.join(home, "nicks.lst")) == 1880068
        assert os.path.getsize(os.path.join(home, "chans.lst")) == 470020
        log = open(os.path.join(home, "services.log"), "rb").read().decode("latin-1")
        assert log.startswith(" \r\n*** Kestrune3.1.1 started at "), log
        assert "Connecting" not in log, log
        assert log.endswith(FAREWELL_END) and "*** Program terminated at " in log, log
    finally:
        shutil.rmtree(home, ignore_errors=True)


def test_dash_s_starts_without_connecting_and_dash_capital_s_is_refused():
    with Scenario(BINARY) as s:
        s.launch("-s")
        assert not_connected_within(s, 1.5), s.report()
        assert s.stop() == 0
        assert "Connecting" not in s.read("services.log"), s.report()
    with Scenario(BINARY) as s:
        # "-S" is not "-s": it is an unknown option, refused before anything
        # is read or written, so it can never start a link by mistake.
        s.launch("-S")
        assert s.process.wait(10) == 2, s.report()
        assert 'unknown option "-S"' in s.stderr(), s.report()
        assert s.read("services.log") == "", s.report()
    with Scenario(BINARY) as s:
        link = s.start()
        link.handshake()


def test_a_file_that_does_not_load_stops_the_start_up():
    with Scenario(BINARY) as s:
        s.write("nicks.lst", b"too short")
        s.launch()
        status = s.process.wait(10)
        assert status == 1, s.report()
        assert "Kestrune IRC Services: Read beyond end of file" in s.stderr(), s.report()
        assert not_connected_within(s, 0.2), s.report()
        assert s.read("nicks.lst") == "too short"


def test_sigterm_while_linked_says_goodbye_and_saves_everything():
    with Scenario(BINARY) as s:
        link = s.start()
        link.establish()
        s.wait_for_log("Services have been established.")
        s.process.send_signal(signal.SIGTERM)
        link.expect("^:services.test.net WALLOPS :Terminate Signal Received from Console\\. "
                    "Shutting down\\.\\.\\.$")
        assert s.process.wait(10) == 0, s.report()
        log = s.read("services.log")
        assert log.endswith(FAREWELL_END), log
        assert os.path.getsize(s.path("nicks.lst")) == 1880068
        conf = s.read("services.conf")
        assert conf.startswith("A:John Doe:Your_Nick:admin@example.net\r\n"), conf
        assert os.path.getsize(s.path("services.ni")) == 388


def test_sighup_reads_services_conf_again():
    with Scenario(BINARY) as s:
        s.write("services.conf", "M:Old news\r\n")
        link = s.start()
        link.establish()
        link.introduce("joe", "joe", "a.example.org")
        link.send(":joe MOTD services.test.net")
        link.expect("^:services.test.net 372 joe :- Old news$")
        link.expect("^:services.test.net 376 joe ")
        s.write("services.conf", "M:Fresh news: read it\r\n")
        s.process.send_signal(signal.SIGHUP)
        deadline = time.monotonic() + 10
        while True:
            first = len(link.received)
            link.send(":joe MOTD services.test.net")
            link.expect("^:services.test.net 376 joe ")
            motd = link.received[first:]
            if ":services.test.net 372 joe :- Fresh news: read it" in motd:
                break
            assert time.monotonic() < deadline, "\n".join(motd) + s.report()
            time.sleep(0.1)
        assert not any("Old news" in line for line in motd), motd
        assert s.process.poll() is None, s.report()


if __name__ == "__main__":
    run([test_first_run_in_an_empty_directory,
         test_dash_s_starts_without_connecting_and_dash_capital_s_is_refused,
         test_a_file_that_does_not_load_stops_the_start_up,
         test_sigterm_while_linked_says_goodbye_and_saves_everything,
         test_sighup_reads_services_conf_again])

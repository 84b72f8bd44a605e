"""The real kestrune, headless, linked to a scripted uplink over loopback:
the handshake and the service clients, a burst of users, private message
round trips, PING, a refused link, a closed link and the reconnect, the
five failed attempts against a closed port, spaced out, and a server that
reads slowly or not at all, up to the end of the program."""
import os
import re
import signal
import sys
import time

from uplink import DEFAULT_TIMEOUT, Scenario, free_port, run, wait_until

BINARY = sys.argv[1]


def test_handshake_and_service_clients():
    with Scenario(BINARY) as s:
        link = s.start()
        link.establish()
        s.wait_for_log("Services have been established.")
        log = s.log_lines()
        assert "Connecting to 127.0.0.1 on port %d..." % s.port in log, s.report()
        assert "Connected to 127.0.0.1 on port %d." % s.port in log, s.report()
        assert log[-2:] == ["Establishing services...", "Services have been established."], log
        s.wait_for_output("Connected to 127.0.0.1 on port %d." % s.port)


def test_burst_of_users_and_private_message_round_trips():
    with Scenario(BINARY) as s:
        link = s.start()
        link.establish()
        for i in range(500):
            link.introduce("user%d" % i, "u%d" % i, "host%d.example.org" % (i % 50))
        link.send(":user7 MODE user7 :+o")
        link.round_trip()
        # CTCP PING to a service is answered by the routing itself.
        link.send(":user3 PRIVMSG NickServ :\x01PING 12345\x01")
        link.expect("^:NickServ NOTICE user3 :\x01PING 12345\x01$")
        # Clients send seconds and microseconds; all of it comes back.
        link.send(":user3 PRIVMSG OperServ :\x01PING 1765569600 250000\x01")
        link.expect("^:OperServ NOTICE user3 :\x01PING 1765569600 250000\x01$")
        link.send(":user3 PRIVMSG MemoServ :\x01PING 1765569600 250000\x01")
        link.expect("^:MemoServ NOTICE user3 :\x01PING 1765569600 250000\x01$")
        # The operator service serves IRC operators only.
        link.send(":user4 PRIVMSG OperServ :help")
        link.expect("^:OperServ NOTICE user4 :Sorry, only IRCops can use this service\\.$")
        s.wait_for_log("Failed OperServ request by a nonoper user4!u4@host4.example.org : :help")
        # A command handed over to the nickname service.
        link.send(":user5 PRIVMSG nickserv@services.test.net :REGISTER secret55")
        link.expect("^:NickServ NOTICE user5 :\"user5\" is now registered under your account: ")


def test_ping_is_answered():
    with Scenario(BINARY) as s:
        link = s.start()
        link.establish()
        link.send("PING :hub.test.net")
        link.expect("^PONG :hub.test.net$")


def test_a_refused_link_is_not_retried_at_once():
    # Headless, the lines the IRC server needs go to standard error (and so
    # to the journal) with the password masked; the refused link is tried
    # again only after a minute.
    with Scenario(BINARY, auto_reconnect=True) as s:
        link = s.start()
        link.handshake()
        link.send("ERROR :Closing Link: services.test.net[127.0.0.1] (No N line)")
        link.close()
        s.wait_for_output("Received a connect error from host server.")
        s.wait_for_output("Add these lines to your IRCD.CONF: C:127.0.0.1:<password>:"
                          "services.test.net::30", stream="stderr")
        assert "linkpass" not in s.stderr() + s.stdout(), s.report()
        assert ('(The link password is masked here; "kestrune config show" or the window shows '
                "the full lines' password.)\n") in s.stderr(), s.report()
        s.wait_for_log("Retrying in 1 minute: link refused")
        log = s.log_lines()
        assert ("Received ERROR message Closing Link: services.test.net[127.0.0.1] (No N line)"
                in log), s.report()
        assert sum(line.startswith("Connecting to") for line in log) == 1, s.report()


def test_a_denied_link_waits_for_the_slow_retry():
    # The refusal of a real server: its shape is that of an operator closing
    # the link, but the link was never accepted.
    with Scenario(BINARY) as s:
        link = s.start(env_extra={"KESTRUNE_LINK_TICK_MS": "200"})
        link.handshake()
        link.send("ERROR :Closing Link: [127.0.0.1] (Link denied (Authentication failed))")
        link.close()
        s.wait_for_output("Received a connect error from host server.")
        # Seven and a half 200 ms ticks: more than the 30 seconds (6 ticks) in
        # which at most one reconnect may come, less than the minute (12
        # ticks) the first slow retry waits.
        s.expect_no_connection(within=1.5)
        log = s.log_lines()
        assert ("Received ERROR message Closing Link: [127.0.0.1] (Link denied "
                "(Authentication failed))" in log), s.report()
        assert sum(line.startswith("Connecting to") for line in log) == 1, s.report()
        assert s.stderr().count("Add these lines to your IRCD.CONF") == 1, s.report()
        again = s.accept(timeout=30)
        again.handshake()
        s.wait_for_log("Trying the link again (slow retry #1).")
        log = s.log_lines()
        retry = log.index("Trying the link again (slow retry #1).")
        assert log[retry - 1] == "Retrying in 1 minute: link refused", s.report()


def test_a_closing_server_gets_an_immediate_reconnect():
    with Scenario(BINARY) as s:
        first = s.start()
        first.establish()
        first.introduce("kept", "kept", "a.example.org")
        first.send(":kept PRIVMSG NickServ :register secret77")
        first.expect("is now registered")
        first.close()
        second = s.accept()
        second.establish()
        s.wait_for_log("Connection closed.  Trying to re-establish socket...")
        s.wait_for_output("Connection closed, restarting")
        # The databases were saved before the reconnect.
        assert "\x04kept" in s.read("nicks.lst"), s.report()


def test_an_operator_closing_the_link_gets_an_immediate_reconnect():
    with Scenario(BINARY) as s:
        first = s.start()
        first.establish()
        first.send("ERROR :Closing Link: services.test.net[127.0.0.1] by Admin (bye)")
        first.close()
        second = s.accept()
        second.handshake()
        s.wait_for_log("Connection closed.  Trying to re-establish socket...")


def test_a_link_dropped_again_soon_waits_its_turn():
    # Two-second ticks: the immediate reconnect is followed by ten to twelve
    # seconds in which a close waits, and the wait itself is two ticks.
    with Scenario(BINARY) as s:
        first = s.start(env_extra={"KESTRUNE_LINK_TICK_MS": "2000"})
        first.establish()
        first.close()
        second = s.accept()
        second.establish()
        second.close()
        s.wait_for_log("Trying to connnect (Try #1 of 5)...")
        log = s.log_lines()
        assert log.count("Connection closed.  Trying to re-establish socket...") == 1, s.report()
        assert log[-2:] == ["Connect attempt failed! (Try #0)",
                            "Trying to connnect (Try #1 of 5)..."], s.report()
        third = s.accept(timeout=30)
        third.establish()


def test_five_failed_attempts_against_a_closed_port():
    tick = 0.15
    with Scenario(BINARY, port=free_port()) as s:
        opening = "Connecting to 127.0.0.1 on port %d..." % s.port
        launched = time.monotonic()
        s.launch(env_extra={"KESTRUNE_LINK_TICK_MS": str(int(tick * 1000))})
        # When each attempt is seen to start, by watching the log.
        seen = []
        deadline = launched + 60
        while True:
            log = s.log_lines()
            seen += [time.monotonic()] * (log.count(opening) - len(seen))
            if "Failed 5 attempts at reconnecting.  Stopping." in log:
                break
            assert time.monotonic() < deadline, s.report()
            time.sleep(0.01)
        s.wait_for_output("Unable to connect!  Failed 5 attempts.")
        # Waits of 2, 4, 8 and 16 ticks after the failures; the first tick
        # of a wait can come at once, and a timer may fire a little early.
        # An attempt is seen after it started, and the first started after
        # the launch, so each can only be seen later than these bounds.
        assert len(seen) == 5, s.report()
        least = 0.0
        for k, ticks in enumerate((2, 4, 8, 16), start=1):
            least += (ticks - 1) * tick * 0.9
            assert seen[k] - launched >= least, ([t - launched for t in seen], s.report())
        expected = [opening]
        for n in range(4):
            expected += ["Connect attempt failed! (Try #%d)" % n,
                         "Trying to connnect (Try #%d of 5)..." % (n + 1), opening]
        expected += ["Connect attempt failed! (Try #4)",
                     "Failed 5 attempts at reconnecting.  Stopping."]
        log = s.log_lines()
        assert log[-len(expected):] == expected, s.report()


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def test_a_flooding_server_that_never_reads_cannot_make_it_grow():
    with Scenario(BINARY) as s:
        # A sanitizer build holds freed memory back for a while; keep that
        # small so that only what the program itself keeps is measured.
        options = os.environ.get("ASAN_OPTIONS", "")
        link = s.start(env_extra={"ASAN_OPTIONS": options + ":quarantine_size_mb=1"})
        link.establish()
        link.round_trip()
        before = resident_kib(s.process.pid)
        # 40 MB of lines that each ask for a reply, while nothing is read: the
        # replies fill the socket and then the bounded send queue, and the
        # rest are dropped.
        piece = b"".join(b"PING :%08d\r\n" % i for i in range(100000))
        for _ in range(20):
            link.send_raw(piece)
        grown = resident_kib(s.process.pid) - before
        if not os.environ.get("KESTRUNE_SANITIZED"):
            assert grown < 16 * 1024, "grew by %d KiB" % grown
        # Once the server reads again, kestrune answers as before.
        for attempt in range(200):
            token = "sync%d" % attempt
            link.send("PING :" + token)
            try:
                link.expect("^PONG :" + token + "$", timeout=1)
                break
            except AssertionError:
                continue
        else:
            raise AssertionError("no answer after the flood")
        # Once the queue has drained, the log says how much was lost, once.
        dropped = lambda: [line for line in s.log_lines()
                           if line.startswith("The send queue to the server was full: ")]
        wait_until(dropped, DEFAULT_TIMEOUT, "the dropped lines logged", s.report)
        assert len(dropped()) == 1, dropped()
        assert dropped()[0].endswith(" lines were not sent."), dropped()


def test_the_lines_a_full_queue_dropped_are_logged_on_the_way_out():
    with Scenario(BINARY) as s:
        link = s.start()
        link.establish()
        link.round_trip()
        # As above, but the server never reads again: the queue never drains,
        # and SIGTERM ends the program with it still full.
        piece = b"".join(b"PING :%08d\r\n" % i for i in range(100000))
        for _ in range(20):
            link.send_raw(piece)
        # Logged once every PING before it was handled.
        link.send_raw(b":hub.test.net GNOTICE :the flood is over\r\n")
        s.wait_for_log("*** Global -- from hub.test.net: the flood is over", timeout=120)
        s.process.send_signal(signal.SIGTERM)
        assert s.process.wait(DEFAULT_TIMEOUT) == 0, s.report()
        log = s.read("services.log")
        dropped = re.findall(r"\] The send queue to the server was full: (\d+) lines were not "
                             r"sent\.\r\n\*\*\* Program terminated at [^\r]* by local console\r\n$",
                             log)
        assert dropped and int(dropped[0]) > 100000, log[-2000:]


def test_every_greeting_of_a_burst_reaches_a_server_slow_to_read():
    with Scenario(BINARY) as s:
        s.write("services.conf", "G:Welcome to the test network!\r\n")
        link = s.start()
        link.establish()
        users = 100000
        burst = "".join("NICK g%d 1 1700000000 u%d h%d.example.org hub.test.net 0 :A user\r\n"
                        % (i, i, i) for i in range(users))
        link.send_raw((burst + "PING :greeted\r\n").encode("latin-1"))
        # The server reads nothing for a second while the greetings pile up
        # (the scenario, not a wait for an event).
        time.sleep(1)
        data = link.read_until(b"PONG :greeted", timeout=120)
        # The services may write the nick in another case.
        greetings = [line.lower() for line in data.split(b"\r\n")
                     if b" NOTICE G" in line.upper()]
        expected = [b":nickserv notice g%d :welcome to the test network!" % i
                    for i in range(users)]
        assert len(greetings) == users, "%d of %d greetings" % (len(greetings), users)
        assert greetings == expected, "the greetings came out of order"


if __name__ == "__main__":
    run([
        test_handshake_and_service_clients,
        test_burst_of_users_and_private_message_round_trips,
        test_ping_is_answered,
        test_a_refused_link_is_not_retried_at_once,
        test_a_denied_link_waits_for_the_slow_retry,
        test_a_closing_server_gets_an_immediate_reconnect,
        test_an_operator_closing_the_link_gets_an_immediate_reconnect,
        test_a_link_dropped_again_soon_waits_its_turn,
        test_five_failed_attempts_against_a_closed_port,
        test_a_flooding_server_that_never_reads_cannot_make_it_grow,
        test_the_lines_a_full_queue_dropped_are_logged_on_the_way_out,
        test_every_greeting_of_a_burst_reaches_a_server_slow_to_read,
    ])

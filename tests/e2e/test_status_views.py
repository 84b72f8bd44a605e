"""The status views of the running program, headless on a scripted uplink:
GET /status, /metrics and / from the web server that http-listen turns on,
and "kestrune status" over the local socket; bad requests and stalled
clients get their status codes and leave the link alone; nothing shows a
password, an e-mail address or a memo."""
import json
import os
import socket
import stat
import subprocess
import sys

from status_http import check_exposition, get, metric, raw, status_line
from uplink import DEFAULT_TIMEOUT, Scenario, ScenarioError, free_port, run, wait_until

BINARY = sys.argv[1]
SECRETS = ["secret1", "ann@example.net", "meet me at the old oak"]


def start_with_web_server(s):
    port = free_port()
    s.write("kestrune.conf", "http-listen=127.0.0.1:%d\n" % port)
    s.write("services.conf", "A:Ann Admin:ann:ann@example.net\r\n")
    link = s.start(env_extra={"KESTRUNE_STATUS_MINUTE_MS": "500"})
    s.wait_for_output("Status web server listening on http://127.0.0.1:%d/" % port)
    return link, port


def kestrune_status(s, *args):
    result = subprocess.run([BINARY, "status", *args], capture_output=True, timeout=30,
                            env=dict(os.environ, KESTRUNE_HOME=s.home))
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def recording(link):
    """Keeps every line the uplink sends, to count them as kestrune should."""
    sent = []
    send = link.send

    def send_and_keep(line):
        sent.append(line)
        send(line)
    link.send = send_and_keep
    return sent


def busy_network(link):
    """Users, an operator, a registered nick with a memo, and commands."""
    link.establish()
    link.introduce("joe", "joe", "a.example.org")
    link.introduce("bob", "bob", "b.example.org")
    link.introduce("oper", "op", "c.example.org")
    link.send(":oper MODE oper :+o")
    link.send(":joe PRIVMSG NickServ :register secret1")
    link.expect("^:NickServ NOTICE joe :\"joe\" is now registered")
    link.send(":bob PRIVMSG NickServ :register secret2")
    link.expect("^:NickServ NOTICE bob :\"bob\" is now registered")
    link.send(":joe PRIVMSG MemoServ :send bob meet me at the old oak")
    link.expect("^:MemoServ NOTICE joe :")
    link.send(":joe PRIVMSG NickServ :help")
    link.send(":joe PRIVMSG NickServ :frobnicate")
    link.send(":bob PRIVMSG OperServ :uptime")
    link.expect("^:OperServ NOTICE bob :Sorry, only IRCops can use this service\\.$")
    link.send(":oper PRIVMSG OperServ :uptime")
    link.expect("^:OperServ NOTICE oper :These services have been running")
    link.round_trip()


def test_status_json_metrics_and_summary():
    with Scenario(BINARY) as s:
        link, port = start_with_web_server(s)
        sent = recording(link)
        busy_network(link)

        code, headers, body = get(port, "/status")
        assert code == 200 and headers["content-type"] == "application/json", (code, headers)
        status = json.loads(body)
        assert status["link"]["state"] == "linked", status["link"]
        assert status["link"]["uplink"] == "hub.test.net", status["link"]
        assert status["link"]["server"] == "127.0.0.1:%d" % s.port, status["link"]
        assert status["link"]["dialect"] == "classic"
        assert status["users"] == {"online": 3, "peak": 3, "staffOnline": 0}, status["users"]
        assert status["registered"]["nicks"] == 2 and status["registered"]["memos"] == 1
        nickserv = status["commands"]["NickServ"]
        assert nickserv["byCommand"]["register"] == 2 and nickserv["byCommand"]["help"] == 1
        assert nickserv["byCommand"]["other"] == 1 and nickserv["total"] == 4, nickserv
        assert status["commands"]["OperServ"]["byCommand"]["uptime"] == 1
        assert status["refusals"] == {"flood": 0, "ignored": 0, "nonOperator": 1}
        assert status["traffic"]["linesReceived"] == len(sent), status["traffic"]
        assert status["traffic"]["bytesReceived"] == sum(len(line) + 2 for line in sent)
        assert status["traffic"]["linesDropped"] == 0
        assert status["process"]["residentBytes"] > 1 << 20, status["process"]
        # The minute samples come every half second here.
        wait_until(lambda: len(json.loads(get(port, "/status")[2])["history"]) >= 3,
                   DEFAULT_TIMEOUT, "three history samples")

        code, headers, body = get(port, "/metrics")
        assert code == 200, code
        assert headers["content-type"] == "text/plain; version=0.0.4; charset=utf-8", headers
        values = check_exposition(body)
        assert metric(values, "kestrune_users_online") == 3
        assert metric(values, "kestrune_link_up") == 1
        assert metric(values, "kestrune_registered_nicks") == 2
        assert metric(values, "kestrune_commands_total",
                      service="NickServ", command="register") == 2
        assert metric(values, "kestrune_commands_total",
                      service="NickServ", command="other") == 1
        assert metric(values, "kestrune_refusals_total", reason="non_operator") == 1
        assert metric(values, "kestrune_lines_received_total") == len(sent)
        assert metric(values, "process_resident_memory_bytes") > 1 << 20

        code, out, err = kestrune_status(s)
        assert code == 0, err
        lines = out.splitlines()
        assert lines[0].startswith("Kestrune3.1.1, running "), out
        assert lines[1].startswith("Link: linked to hub.test.net (127.0.0.1:%d, classic dialect) "
                                   "since " % s.port), out
        assert lines[2] == "Users online: 3 (peak 3), services staff online: 0", out
        assert lines[3] == "Registered: 2 of 511 nicks, 0 of 256 channels, 1 of 4096 memos", out
        assert "Commands: NickServ 4, ChanServ 0, MemoServ 1, OperServ 1" in lines, out
        code, out, err = kestrune_status(s, "--json")
        assert code == 0, err
        assert json.loads(out)["users"]["online"] == 3

        everything = get(port, "/status")[2] + get(port, "/metrics")[2] + get(port, "/")[2] + \
            kestrune_status(s)[1]
        for secret in SECRETS:
            assert secret not in everything, secret

        socket_mode = os.stat(s.path("kestrune.status")).st_mode
        assert stat.S_ISSOCK(socket_mode) and socket_mode & 0o077 == 0, oct(socket_mode)
        assert s.stop() == 0


def test_the_page_is_one_self_contained_document():
    with Scenario(BINARY) as s:
        link, port = start_with_web_server(s)
        link.establish()
        code, headers, body = get(port, "/")
        assert code == 200 and headers["content-type"] == "text/html; charset=utf-8", headers
        assert body.startswith("<!DOCTYPE html>") and "fetch(\"/status\"" in body
        for external in ["src=\"http", "href=\"http", "@import", "url(http"]:
            assert external not in body, external


def test_bad_requests_get_their_status_and_leave_the_link_alone():
    with Scenario(BINARY) as s:
        link, port = start_with_web_server(s)
        link.establish()
        # A client that sends half a request and waits holds nothing up.
        stalled = raw(port, b"GET /status HTTP/1.1\r\nHost: x\r\n", pause_after=20,
                      timeout=40)
        assert status_line(stalled) == "HTTP/1.1 408 Request Timeout", stalled
        cases = [
            (b"POST /status HTTP/1.1\r\nContent-Length: 2\r\n\r\nhi", "405 Method Not Allowed"),
            (b"DELETE / HTTP/1.1\r\n\r\n", "405 Method Not Allowed"),
            (b"GARBAGE\r\n\r\n", "400 Bad Request"),
            (b"GET / HTTP/3.0\r\n\r\n", "505 HTTP Version Not Supported"),
            (b"GET /" + b"a" * 5000 + b" HTTP/1.1\r\n\r\n", "414 URI Too Long"),
            (b"GET / HTTP/1.1\r\nX-Big: " + b"a" * 20000 + b"\r\n\r\n",
             "431 Request Header Fields Too Large"),
        ]
        for request, expected in cases:
            answer = raw(port, request)
            assert status_line(answer) == "HTTP/1.1 " + expected, (request[:30], answer[:120])
            if expected.startswith("405"):
                assert b"\r\nAllow: GET, HEAD\r\n" in answer, answer
        assert get(port, "/nothing-here")[0] == 404
        assert get(port, "/status?x=1")[0] == 200
        code, headers, body = get(port, "/metrics", method="HEAD")
        assert code == 200 and body == "" and int(headers["content-length"]) > 1000, headers
        # The link went on throughout.
        link.send("PING :after.requests")
        link.expect("^PONG :after.requests$")
        link.introduce("late", "late", "d.example.org")
        link.round_trip()
        assert json.loads(get(port, "/status")[2])["users"]["online"] == 1


def test_without_a_running_program_status_says_so():
    with Scenario(BINARY) as s:
        code, out, err = kestrune_status(s)
        assert code == 1 and out == "", (code, out)
        assert err == "kestrune: no Kestrune is running on %s/.\n" % s.home, err


def test_the_web_server_is_off_by_default():
    with Scenario(BINARY) as s:
        link = s.start()
        link.establish()
        code, out, err = kestrune_status(s)
        assert code == 0 and "Link: linked to hub.test.net" in out, (out, err)
        assert "Status web server" not in s.stdout() + "\n".join(s.log_lines())
        assert not os.path.exists(s.path("kestrune.conf"))


def test_a_port_in_use_leaves_the_services_running():
    with Scenario(BINARY) as s:
        taken = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            taken.bind(("127.0.0.1", 0))
            taken.listen(1)
            port = taken.getsockname()[1]
            s.write("kestrune.conf", "http-listen=127.0.0.1:%d\n" % port)
            link = s.start()
            link.establish()
            s.wait_for_output("kestrune: Status web server not started: cannot listen on "
                              "127.0.0.1:%d: " % port, stream="stderr")
            assert any(line.startswith("Status web server not started: cannot listen on "
                                       "127.0.0.1:%d: " % port) for line in s.log_lines())
            link.send("PING :still.here")
            link.expect("^PONG :still.here$")
            assert kestrune_status(s)[0] == 0
        finally:
            taken.close()


def test_config_sets_and_shows_http_listen():
    with Scenario(BINARY) as s:
        env = dict(os.environ, KESTRUNE_HOME=s.home)

        def config(*words):
            result = subprocess.run([BINARY, "config", *words], capture_output=True, env=env,
                                    timeout=30)
            return result.returncode, result.stdout.decode(), result.stderr.decode()

        ni = s.read("services.ni")
        assert "http-listen: off\n" in config("show")[1]
        assert config("set", "http-listen", "8087") == (0, "http-listen: 127.0.0.1:8087\n", "")
        assert s.read("kestrune.conf") == "http-listen=127.0.0.1:8087\n"
        code, _, err = config("set", "http-listen", "somewhere:80")
        assert code == 1 and "Nothing was changed." in err, err
        assert s.read("kestrune.conf") == "http-listen=127.0.0.1:8087\n"
        assert "http-listen: 127.0.0.1:8087\n" in config("show")[1]
        assert config("set", "http-listen", "off")[0] == 0
        assert not os.path.exists(s.path("kestrune.conf"))
        # services.ni is not touched by this setting.
        assert s.read("services.ni") == ni


if __name__ == "__main__":
    run([test_status_json_metrics_and_summary, test_the_page_is_one_self_contained_document,
         test_bad_requests_get_their_status_and_leave_the_link_alone,
         test_without_a_running_program_status_says_so, test_the_web_server_is_off_by_default,
         test_a_port_in_use_leaves_the_services_running, test_config_sets_and_shows_http_listen])

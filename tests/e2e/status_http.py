"""What the status tests share: plain HTTP requests to the program's web
server, raw ones for the requests a library would not send, and a strict
check of the Prometheus text format."""
import http.client
import re
import socket
import sys
import time

try:
    from prometheus_client.parser import text_string_to_metric_families
except ImportError:
    # Debian's python3-prometheus-client, for a python3 that is not Debian's.
    sys.path.append("/usr/lib/python3/dist-packages")
    from prometheus_client.parser import text_string_to_metric_families

from uplink import DEFAULT_TIMEOUT, ScenarioError


def get(port, path, method="GET", timeout=DEFAULT_TIMEOUT):
    """(status, headers as a dict with lower-case names, body as text)."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
    try:
        connection.request(method, path)
        response = connection.getresponse()
        body = response.read().decode("utf-8")
        headers = {name.lower(): value for name, value in response.getheaders()}
        return response.status, headers, body
    finally:
        connection.close()


def raw(port, data, timeout=DEFAULT_TIMEOUT, pause_after=None):
    """Sends data as it is and returns everything the server answers until
    it closes the connection. With pause_after, only that many bytes are
    sent and the rest never: a client that stalls."""
    sock = socket.create_connection(("127.0.0.1", port), timeout=timeout)
    try:
        sock.sendall(data if pause_after is None else data[:pause_after])
        answer = b""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                chunk = sock.recv(65536)
            except socket.timeout:
                break
            except ConnectionResetError:
                break
            if not chunk:
                return answer
            answer += chunk
        raise ScenarioError("the server kept the connection open; got %r" % answer[:200])
    finally:
        sock.close()


def status_line(answer):
    return answer.split(b"\r\n", 1)[0].decode("latin-1")


METRIC_NAME = re.compile(r"^[a-zA-Z_:][a-zA-Z0-9_:]*$")
SAMPLE = re.compile(r'^([a-zA-Z_:][a-zA-Z0-9_:]*)(\{([a-zA-Z_][a-zA-Z0-9_]*="(?:[^"\\\n]|\\.)*"'
                    r'(?:,[a-zA-Z_][a-zA-Z0-9_]*="(?:[^"\\\n]|\\.)*")*)?\})? '
                    r'(-?[0-9]+(?:\.[0-9]+)?(?:e[+-]?[0-9]+)?|NaN|[+-]Inf)$')


def check_exposition(text):
    """Fails unless text is the Prometheus text format (0.0.4) as a strict
    reader takes it: every family announced by HELP then TYPE before its
    samples, each family in one block, counters named *_total, no series
    twice, and the whole accepted by the prometheus_client parser. Returns
    {(name, frozenset(labels.items())): value}."""
    assert text.endswith("\n"), "the exposition must end with a line feed"
    families = {}
    current = None
    seen_series = set()
    lines = text[:-1].split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("# HELP "):
            name = line.split(" ", 3)[2]
            assert METRIC_NAME.match(name), line
            assert name not in families, "family %s announced twice" % name
            assert i + 1 < len(lines) and lines[i + 1].startswith("# TYPE %s " % name), \
                "HELP of %s without its TYPE right after" % name
            kind = lines[i + 1].split(" ")[3]
            assert kind in ("counter", "gauge"), lines[i + 1]
            assert kind != "counter" or name.endswith("_total"), "counter %s lacks _total" % name
            assert name.startswith("kestrune_") or name.startswith("process_"), name
            families[name] = kind
            current = name
            i += 2
            continue
        assert not line.startswith("#"), "stray comment: %r" % line
        match = SAMPLE.match(line)
        assert match, "not a sample line: %r" % line
        name = match.group(1)
        assert name == current, "sample %s outside its family block (%s)" % (name, current)
        series = (name, match.group(2) or "")
        assert series not in seen_series, "series given twice: %r" % line
        seen_series.add(series)
        i += 1

    values = {}
    parsed_names = set()
    for family in text_string_to_metric_families(text):
        parsed_names.add(family.name)
        for sample in family.samples:
            values[(sample.name, frozenset(sample.labels.items()))] = sample.value
    assert len(values) == len(seen_series), (len(values), len(seen_series))
    return values


def metric(values, name, **labels):
    key = (name, frozenset(labels.items()))
    if key not in values:
        raise ScenarioError("no sample %s%r" % (name, labels))
    return values[key]

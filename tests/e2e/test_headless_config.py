"""Settings from the command line: "kestrune config show" and
"kestrune config set <field> <value>" write the files as the console's Save
Options does, and refuse bad values without changing anything."""
import os
import shutil
import subprocess
import sys
import tempfile

from uplink import run, settings_record, short_string

BINARY = sys.argv[1]


class Home:
    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="kestrune-e2e-")

    def config(self, *words):
        env = dict(os.environ, KESTRUNE_HOME=self.path)
        env.pop("DISPLAY", None)
        result = subprocess.run([BINARY, "config", *words], env=env, capture_output=True,
                                timeout=30)
        return (result.returncode, result.stdout.decode("latin-1"),
                result.stderr.decode("latin-1"))

    def read(self, name):
        with open(os.path.join(self.path, name), "rb") as f:
            return f.read()

    def write(self, name, data):
        with open(os.path.join(self.path, name), "wb") as f:
            f.write(data)

    def files(self):
        return {name: self.read(name) for name in sorted(os.listdir(self.path))}

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False


def shown(output):
    values = {}
    for line in output.splitlines():
        key, _, value = line.partition(": ")
        if key == "motd":
            values.setdefault("motd", []).append(value)
        else:
            values[key] = value
    return values


def test_show_on_a_fresh_directory_prints_the_defaults():
    with Home() as home:
        status, out, err = home.config("show")
        assert status == 0, err
        values = shown(out)
        assert values["host"] == "127.0.0.1", out
        assert values["port"] == "6667", out
        assert values["password"] == "EnterLinkSecret", out
        assert values["name"] == "services.kestrune.net", out
        assert values["oper-chan"] == "#MyNet", out
        assert values["chanserv"] == "ChanServ", out
        assert values["auto-reconnect"] == "off", out
        assert values["admin-nick"] == "Your_Nick", out
        assert out.splitlines()[-1].startswith("auto-greet:"), out
        assert "services.log" not in os.listdir(home.path)


def test_set_writes_the_files_as_save_options_does():
    with Home() as home:
        home.write("services.ni", settings_record(6667))
        home.write("services.conf", b"#comment\r\nA:Ann Admin:ann:ann@example.net\r\n"
                   b"J:hub.bad.net:abuse: spam\r\nK:*dialup*:*:guest\r\nM:Meeting at 12:30\r\n")
        for field, value in [("port", "7000"), ("name", "svc.example.net"),
                             ("auto-reconnect", "on"), ("admin-email", "boss@example.net"),
                             ("auto-greet", "Welcome: enjoy")]:
            status, out, err = home.config("set", field, value)
            assert status == 0, (field, err)
            assert out == "%s: %s\n" % (field, value), out
        ni = home.read("services.ni")
        assert len(ni) == 388
        assert ni[186:192] == short_string("7000", 5), ni[186:192]
        assert ni[192] == 1
        assert ni[258:323] == short_string("svc.example.net", 64)
        assert ni[155:186] == short_string("linkpass", 30)
        assert home.read("services.conf") == (
            b"A:Ann Admin:ann:boss@example.net\r\nJ:hub.bad.net:abuse: spam\r\n"
            b"K:*dialup*:*:guest\r\nG:Welcome: enjoy\r\nM:Meeting at 12:30\r\n")
        status, out, _ = home.config("show")
        values = shown(out)
        assert values["port"] == "7000" and values["auto-greet"] == "Welcome: enjoy", out
        assert values["motd"] == ["Meeting at 12:30"], out
        # An empty greeting turns the auto-greeting off.
        assert home.config("set", "auto-greet", "")[0] == 0
        assert b"G:" not in home.read("services.conf")
        assert shown(home.config("show")[1])["auto-greet"] == ""


def test_bad_values_change_nothing():
    with Home() as home:
        home.config("show")
        before = home.files()
        cases = [("port", "0", "port must be a number from 1 to 65535"),
                 ("port", "65536", "port must be a number from 1 to 65535"),
                 ("port", "66x", "port must be a number from 1 to 65535"),
                 ("port", "", "port must be a number from 1 to 65535"),
                 ("name", "", "name must not be empty"),
                 ("name", "x" * 65, "at most 64 characters"),
                 ("host", "irc example", "must not contain blanks"),
                 ("admin-name", "A: B", "must not contain ':'"),
                 ("auto-reconnect", "maybe", "must be on or off"),
                 ("chanserv", "", "must not be empty")]
        for field, value, message in cases:
            status, out, err = home.config("set", field, value)
            assert status == 1, (field, value, status)
            assert message in err and "Nothing was changed." in err, err
            assert out == "", out
        assert home.files() == before


def test_usage_errors():
    with Home() as home:
        for words in [(), ("set", "port"), ("set", "colour", "blue"), ("shoe",)]:
            status, out, err = home.config(*words)
            assert status == 2, (words, status)
            assert "Usage: kestrune config show" in err, err
        assert os.listdir(home.path) == []


def test_a_damaged_settings_file_is_reported_and_kept():
    with Home() as home:
        home.write("services.ni", b"short")
        status, out, err = home.config("set", "port", "7000")
        assert status == 1 and "Read beyond end of file" in err, err
        assert home.read("services.ni") == b"short"


def test_values_that_would_break_the_link_are_refused():
    with Home() as home:
        home.config("set", "port", "7000")
        before = home.files()
        cases = [
            ("chanserv", "NickServ", "chanserv must differ from nickserv, which is \"NickServ\"."),
            ("memoserv", "operserv", "memoserv must differ from operserv, which is \"OperServ\"."),
            ("operserv", "#chan", "operserv must be a nick the IRC server takes (a letter or one "
             "of []\\`_^{|} first, then letters, digits, those or '-'), not \"#chan\"."),
            ("nickserv", "9lives", "nickserv must be a nick the IRC server takes (a letter or one "
             "of []\\`_^{|} first, then letters, digits, those or '-'), not \"9lives\"."),
            ("name", "services", "name must be a server name with a dot, such as "
             "services.example.net (letters, digits, '-' and '.'), not \"services\"."),
            ("name", "svc:x.net", "name must not contain ':'."),
            ("host", "irc.example.net:6667", "host takes no port (\"irc.example.net:6667\"): "
             "set it with \"kestrune config set port 6667\"."),
            ("oper-chan", "opers", "oper-chan must be a channel name beginning with '#', "
             "not \"opers\"."),
            ("password", "a:b", "password must not contain ':'."),
            ("auto-reconnect", "yes", "auto-reconnect must be on or off, not \"yes\"."),
            ("auto-reconnect", "1", "auto-reconnect must be on or off, not \"1\"."),
        ]
        for field, value, message in cases:
            status, out, err = home.config("set", field, value)
            assert (status, out, err) == (1, "", "kestrune: %s Nothing was changed.\n" % message), (
                field, value, status, out, err)
        # The lock names the last command that held it; the data is as it was.
        data = lambda files: {k: v for k, v in files.items() if k != "kestrune.lock"}
        assert data(home.files()) == data(before)
        # Good values of the same fields go in.
        for field, value in [("chanserv", "Chan-Serv"), ("operserv", "[Oper]"),
                             ("name", "svc-1.example.net"), ("host", "::1"),
                             ("oper-chan", "#opers"), ("nickserv", "nickserv")]:
            status, out, err = home.config("set", field, value)
            assert (status, out) == (0, "%s: %s\n" % (field, value)), (field, err)


if __name__ == "__main__":
    run([test_show_on_a_fresh_directory_prints_the_defaults,
         test_set_writes_the_files_as_save_options_does,
         test_bad_values_change_nothing,
         test_usage_errors,
         test_a_damaged_settings_file_is_reported_and_kept,
         test_values_that_would_break_the_link_are_refused])

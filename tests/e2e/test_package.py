"""Installation: "cmake --install" puts the program, the systemd unit, the
sysusers entry and the manual page in place, the unit naming the installed
program; the Debian package that CPack builds holds the same files with the
control data and maintainer scripts. The unit passes systemd-analyze verify
and the manual page renders without warnings, where those tools exist."""
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile

from uplink import run

BINARY = sys.argv[1]
BUILD = os.path.dirname(os.path.abspath(BINARY))


def headless_only():
    with open(os.path.join(BUILD, "CMakeCache.txt")) as f:
        return re.search(r"(?m)^KESTRUNE_HEADLESS_ONLY:BOOL=(ON|TRUE|1)$", f.read()) is not None


# The server package comes from a headless-only build, the desktop one from
# a build with the window.
PACKAGE = "kestrune" if headless_only() else "kestrune-desktop"
OTHER_PACKAGE = "kestrune-desktop" if headless_only() else "kestrune"


def sh(*words, **kw):
    return subprocess.run(words, capture_output=True, timeout=300, check=True, **kw)


def version():
    return sh(BINARY, "--version").stdout.decode().split()[-1]


def check_unit(text, bindir):
    lines = set(text.splitlines())
    for line in ("ExecStart=%s/kestrune --headless" % bindir,
                 "Environment=KESTRUNE_HOME=/var/lib/kestrune",
                 "User=kestrune", "StateDirectory=kestrune",
                 "ExecReload=/bin/kill -HUP $MAINPID", "Restart=on-failure",
                 "NoNewPrivileges=yes", "ProtectSystem=strict", "WantedBy=multi-user.target"):
        assert line in lines, (line, text)


def verify_unit(text, workdir):
    if shutil.which("systemd-analyze") is None:
        return
    # verify wants the program it starts to exist: point it at the build.
    unit = os.path.join(workdir, "kestrune.service")
    with open(unit, "w") as f:
        f.write(re.sub(r"(?m)^ExecStart=\S+", "ExecStart=" + os.path.abspath(BINARY), text))
    result = subprocess.run(["systemd-analyze", "verify", "--man=no", unit],
                            capture_output=True, timeout=60)
    assert result.returncode == 0 and result.stderr == b"", result.stderr.decode()


def check_lintian(deb):
    """No error and no warning from lintian, where it is installed."""
    if shutil.which("lintian") is None:
        return
    result = subprocess.run(["lintian", "--no-tag-display-limit", deb], capture_output=True,
                            timeout=300)
    output = result.stdout.decode()
    complaints = [line for line in output.splitlines() if line[:2] in ("E:", "W:")]
    assert complaints == [], output


def check_manual(path):
    with gzip.open(path, "rb") as f:
        page = f.read()
    assert b".SH SYNOPSIS" in page and b"staff set" in page
    assert ("Kestrune " + version()).encode() in page
    if shutil.which("groff"):
        result = subprocess.run(["groff", "-man", "-ww", "-z"], input=page, capture_output=True,
                                timeout=60)
        assert result.returncode == 0 and result.stderr == b"", result.stderr.decode()


def test_cmake_install_puts_the_files_in_place():
    prefix = tempfile.mkdtemp(prefix="kestrune-install-")
    try:
        sh("cmake", "--install", BUILD, "--prefix", prefix)
        for path in ("bin/kestrune", "lib/systemd/system/kestrune.service",
                     "lib/sysusers.d/kestrune.conf", "share/man/man1/kestrune.1.gz",
                     "share/doc/%s/README.md" % PACKAGE, "share/doc/%s/copyright" % PACKAGE,
                     "share/doc/%s/changelog.gz" % PACKAGE, "etc/logrotate.d/kestrune"):
            assert os.path.isfile(os.path.join(prefix, path)), path
        assert os.access(os.path.join(prefix, "bin/kestrune"), os.X_OK)
        with open(os.path.join(prefix, "lib/systemd/system/kestrune.service")) as f:
            unit = f.read()
        check_unit(unit, os.path.join(prefix, "bin"))
        verify_unit(unit, prefix)
        check_manual(os.path.join(prefix, "share/man/man1/kestrune.1.gz"))
        with open(os.path.join(prefix, "lib/sysusers.d/kestrune.conf")) as f:
            assert re.search(r"(?m)^u kestrune - .* /var/lib/kestrune$", f.read())
    finally:
        shutil.rmtree(prefix, ignore_errors=True)


def test_the_debian_package():
    out = tempfile.mkdtemp(prefix="kestrune-package-")
    try:
        sh("cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", out, cwd=out)
        debs = [name for name in os.listdir(out) if name.endswith(".deb")]
        arch = sh("dpkg", "--print-architecture").stdout.decode().strip()
        assert debs == ["%s_%s_%s.deb" % (PACKAGE, version(), arch)], debs
        deb = os.path.join(out, debs[0])

        files = set()
        for line in sh("dpkg-deb", "-c", deb).stdout.decode().splitlines():
            mode, owner, _, _, _, path = line.split(None, 5)
            assert owner == "root/root", line
            if not mode.startswith("d"):
                files.add(path)
        assert files == {"./usr/bin/kestrune", "./usr/lib/systemd/system/kestrune.service",
                         "./usr/lib/sysusers.d/kestrune.conf",
                         "./usr/share/man/man1/kestrune.1.gz",
                         "./usr/share/doc/%s/README.md" % PACKAGE,
                         "./usr/share/doc/%s/copyright" % PACKAGE,
                         "./usr/share/doc/%s/changelog.gz" % PACKAGE,
                         "./etc/logrotate.d/kestrune"}, files

        field = lambda name: sh("dpkg-deb", "-f", deb, name).stdout.decode().strip()
        assert field("Package") == PACKAGE
        assert field("Conflicts") == OTHER_PACKAGE and field("Replaces") == OTHER_PACKAGE
        assert field("Version") == version()
        assert field("Section") == "net"
        depends = field("Depends")
        for library in ("libqt6core6", "libqt6network6", "libstdc++6", "adduser"):
            assert library in depends, depends
        # A server needs no window system.
        assert ("libqt6widgets6" in depends) == (PACKAGE == "kestrune-desktop"), depends
        assert ("libqt6gui6" in depends) == (PACKAGE == "kestrune-desktop"), depends

        control = os.path.join(out, "control")
        sh("dpkg-deb", "-e", deb, control)
        for script in ("postinst", "prerm", "postrm"):
            assert os.access(os.path.join(control, script), os.X_OK), script
        with open(os.path.join(control, "postinst")) as f:
            assert "systemd-sysusers" in f.read()
        with open(os.path.join(control, "conffiles")) as f:
            assert f.read() == "/etc/logrotate.d/kestrune\n"

        root = os.path.join(out, "root")
        sh("dpkg-deb", "-x", deb, root)
        with open(os.path.join(root, "usr/lib/systemd/system/kestrune.service")) as f:
            unit = f.read()
        check_unit(unit, "/usr/bin")
        verify_unit(unit, out)
        check_manual(os.path.join(root, "usr/share/man/man1/kestrune.1.gz"))
        # The packaged program is the one built, stripped.
        assert sh(os.path.join(root, "usr/bin/kestrune"), "--version").stdout == \
            sh(BINARY, "--version").stdout
        with open(os.path.join(root, "etc/logrotate.d/kestrune")) as f:
            rotation = f.read()
        assert rotation.startswith("/var/lib/kestrune/services.log {\n"), rotation
        assert "create 0600 kestrune kestrune" in rotation, rotation
        assert "systemctl reload kestrune.service" in rotation, rotation
        check_lintian(deb)
    finally:
        shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    run([test_cmake_install_puts_the_files_in_place, test_the_debian_package])

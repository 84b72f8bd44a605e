"""Without a display and without --headless the program explains how to run
headless and exits with an error code; it does not crash."""
import os
import shutil
import subprocess
import sys
import tempfile

from uplink import run

BINARY = sys.argv[1]


def run_without_display(**extra):
    home = tempfile.mkdtemp(prefix="kestrune-e2e-")
    try:
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env.update(extra, KESTRUNE_HOME=home)
        result = subprocess.run([BINARY], env=env, capture_output=True, timeout=30)
        return result, os.listdir(home)
    finally:
        shutil.rmtree(home, ignore_errors=True)


def test_no_display_at_all():
    result, files = run_without_display()
    assert result.returncode == 2, result
    assert b"kestrune --headless" in result.stderr, result.stderr
    assert files == [], files


def test_a_display_that_is_not_there():
    result, files = run_without_display(DISPLAY=":87", WAYLAND_DISPLAY="wayland-87")
    assert result.returncode == 2, result
    assert b"kestrune --headless" in result.stderr, result.stderr
    assert files == [], files


if __name__ == "__main__":
    run([test_no_display_at_all, test_a_display_that_is_not_there])

"""On a real X display the window captions read exactly as the program sets
them: the window system must not append the application's name."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from uplink import run

BINARY = sys.argv[1]


def start_xvfb():
    """An Xvfb on a display number it picks itself, once it accepts clients:
    -displayfd writes the number when the server is ready."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as ready:
        number = ready.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number


def window_titles(display):
    tree = subprocess.run(["xwininfo", "-root", "-children"], env=dict(os.environ, DISPLAY=display),
                          capture_output=True, text=True, timeout=10).stdout
    titles = set()
    for word in tree.split():
        if not word.startswith("0x"):
            continue
        prop = subprocess.run(["xprop", "-id", word, "_NET_WM_NAME"],
                              env=dict(os.environ, DISPLAY=display),
                              capture_output=True, timeout=10).stdout.decode("utf-8", "replace")
        if " = " in prop:
            titles.add(prop.split(" = ", 1)[1].strip().strip('"'))
    return titles


def test_first_start_captions_are_exact():
    home = tempfile.mkdtemp(prefix="kestrune-e2e-")
    server, display = start_xvfb()
    program = None
    try:
        env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY",)}
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", KESTRUNE_HOME=home)
        program = subprocess.Popen([BINARY, "-s"], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        wanted = {"Kestrune3.1.1 - Configure Mode", "Setting Up Kestrune"}
        titles = set()
        deadline = time.time() + 30
        while time.time() < deadline and not wanted <= titles:
            time.sleep(0.5)
            titles = window_titles(display)
        assert wanted <= titles, titles
        assert not any("Kestrune IRC Services" in t and t != "Kestrune IRC Services"
                       for t in titles), titles
    finally:
        if program:
            program.terminate()
            program.wait(timeout=30)
        server.terminate()
        server.wait(timeout=30)
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    if not all(shutil.which(tool) for tool in ("Xvfb", "xprop", "xwininfo")):
        print("SKIP: Xvfb, xprop or xwininfo not installed")
        sys.exit(0)
    run([test_first_start_captions_are_exact])

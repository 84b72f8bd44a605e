"""The status page in a real browser: Debian's headless Chromium, driven
through chromium-driver, opens "/" of the running program, shows the link
and the counts, draws the three charts, and follows the network as the
uplink adds users. With KESTRUNE_SCREENSHOT set to a file name, the page is
also saved there as a picture (the README's)."""
import json
import math
import os
import shutil
import sys
import tempfile

try:
    from selenium import webdriver
except ImportError:
    # Debian's python3-selenium, for a python3 that is not Debian's.
    sys.path.append("/usr/lib/python3/dist-packages")
    from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

from status_http import get
from uplink import Scenario, ScenarioError, free_port, run, wait_until

BINARY = sys.argv[1]
# A busy machine starts a browser slowly; every wait allows for that.
BROWSER_TIMEOUT = 60.0


def chromium(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", "--window-size=1200,900",
                 "--user-data-dir=" + profile]:
        options.add_argument(flag)
    service = Service(executable_path="/usr/bin/chromedriver")
    driver = webdriver.Chrome(service=service, options=options)
    driver.set_page_load_timeout(BROWSER_TIMEOUT)
    return driver


def text(driver, element_id):
    return driver.find_element(By.ID, element_id).text


def wait_for_text(driver, element_id, expected):
    wait_until(lambda: text(driver, element_id) == expected, BROWSER_TIMEOUT,
               "#%s to read %r" % (element_id, expected),
               lambda: "it reads %r" % text(driver, element_id))


def chart_points(driver, chart_id):
    """The points of the chart's line, as drawn. The page redraws each chart
    on every refresh, so the line is found and read in one step in the page:
    a line found first and read afterwards may have been replaced between."""
    points = driver.execute_script(
        "const line = document.querySelector(arguments[0]);"
        "return line ? line.getAttribute('points') : '';",
        "#%s polyline" % chart_id)
    return points.split()


def a_busy_hour(link, port, online):
    """For the README's picture: users come and go and talk to the services
    over one sample after another (minutes shortened for the picture)."""
    nicks = ["user%d" % i for i in range(online)]
    serial = online
    for step in range(56):
        target = int(60 + 35 * math.sin(step / 8.0) + step * 0.8)
        if target == len(nicks):
            target += 1   # so that the sample taken after this step can be told
        while len(nicks) < target:
            nicks.append("user%d" % serial)
            link.introduce(nicks[-1], "u%d" % serial, "host%d.example.org" % (serial % 40))
            serial += 1
        while len(nicks) > target:
            link.send(":%s QUIT :bye" % nicks.pop(0))
        for k in range(int(4 + 3 * math.cos(step / 5.0)) + step % 4):
            link.send(":%s PRIVMSG NickServ :help" % nicks[k % len(nicks)])
        link.round_trip()
        wait_until(lambda: json.loads(get(port, "/status")[2])["history"][-1]["usersOnline"] ==
                   len(nicks), BROWSER_TIMEOUT, "a sample of this step")
    return len(nicks)


def test_the_page_shows_the_network_and_follows_it():
    with Scenario(BINARY) as s:
        port = free_port()
        s.write("kestrune.conf", "http-listen=127.0.0.1:%d\n" % port)
        screenshot = os.environ.get("KESTRUNE_SCREENSHOT")
        minute = "200" if screenshot else "1000"
        link = s.start(env_extra={"KESTRUNE_STATUS_MINUTE_MS": minute})
        s.wait_for_output("Status web server listening on http://127.0.0.1:%d/" % port)
        link.establish()
        for i in range(4):
            link.introduce("user%d" % i, "u%d" % i, "host%d.example.org" % i)
        link.send(":user0 PRIVMSG NickServ :register secret1")
        link.send(":user1 PRIVMSG NickServ :help")
        link.round_trip()

        profile = tempfile.mkdtemp(prefix="kestrune-chromium-")
        driver = None
        try:
            driver = chromium(profile)
            driver.get("http://127.0.0.1:%d/" % port)
            assert driver.title == "Kestrune status", driver.title
            wait_for_text(driver, "link-state", "linked")
            wait_for_text(driver, "users-online", "4")
            assert text(driver, "uplink") == "hub.test.net"
            assert text(driver, "nicks") == "1"
            assert text(driver, "problem") == ""
            # Each chart has its line once the history has two samples.
            for chart in ["chart-users", "chart-lines", "chart-commands"]:
                wait_until(lambda: len(chart_points(driver, chart)) >= 2, BROWSER_TIMEOUT,
                           "a line in #" + chart)
            wait_for_text(driver, "chart-users-latest", "4")

            for i in range(4, 10):
                link.introduce("user%d" % i, "u%d" % i, "host%d.example.org" % i)
            link.round_trip()
            wait_for_text(driver, "users-online", "10")
            wait_for_text(driver, "chart-users-latest", "10")
            wait_for_text(driver, "users-peak", "10")
            wait_for_text(driver, "chart-users-max", "10")
            # The highest point of the users' line is the newest one.
            points = [tuple(map(float, p.split(","))) for p in chart_points(driver, "chart-users")]
            assert points[-1][1] == min(p[1] for p in points), points
            assert points[0][1] > points[-1][1], points

            if screenshot:
                online = a_busy_hour(link, port, 10)
                wait_for_text(driver, "users-online", str(online))
                driver.set_window_size(1200, 700)
                driver.save_screenshot(screenshot)
        finally:
            if driver is not None:
                driver.quit()
            shutil.rmtree(profile, ignore_errors=True)
        # The browser's polling never disturbed the link.
        link.send("PING :after.browser")
        link.expect("^PONG :after.browser$")
        assert get(port, "/status")[0] == 200


if __name__ == "__main__":
    run([test_the_page_shows_the_network_and_follows_it])

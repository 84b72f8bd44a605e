#!/bin/sh
# Installs what Kestrune needs to build, test and run on Debian 12.
# Run as root (or with sudo available). Installs only what is missing.
# Packages named as arguments are installed beside them.
set -eu
packages="build-essential cmake ninja-build ccache qt6-base-dev libgtest-dev libgmock-dev \
libbenchmark-dev python3 xvfb xauth x11-apps x11-utils imagemagick file clang libclang-rt-14-dev \
lintian inspircd qt6-httpserver-dev qt6-websockets-dev python3-prometheus-client chromium chromium-driver \
python3-selenium $*"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
# The end-to-end tests start their own inspircd on free ports; the package's
# system-wide daemon must not be started by the install. A policy-rc.d that
# forbids starting daemons is honoured by both sysvinit and systemd hooks; one
# that is already there (containers ship one) is left as it is.
policy=/usr/sbin/policy-rc.d
own_policy=""
if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
    $sudo chmod 755 "$policy"
    own_policy=yes
fi
status=0
$sudo apt-get update && DEBIAN_FRONTEND=noninteractive \
    $sudo apt-get install -y --no-install-recommends $missing || status=$?
[ -n "$own_policy" ] && $sudo rm -f "$policy"
[ "$status" -eq 0 ] || exit "$status"
case " $missing " in
*" inspircd "*)
    # Nor may it come up at the next boot, or run if something started it.
    if command -v systemctl >/dev/null 2>&1; then
        $sudo systemctl disable inspircd.service >/dev/null 2>&1 || true
        $sudo systemctl stop inspircd.service >/dev/null 2>&1 || true
    fi
    $sudo update-rc.d inspircd disable >/dev/null 2>&1 || true
    [ -x /etc/init.d/inspircd ] && $sudo /etc/init.d/inspircd stop >/dev/null 2>&1 || true
    ;;
esac

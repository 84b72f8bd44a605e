#!/bin/sh
# Installs what Kestrune needs to build, test and run on Debian 12.
# Run as root (or with sudo available). Installs only what is missing.
# Packages named as arguments are installed beside them.
set -eu
packages="build-essential cmake ninja-build ccache qt6-base-dev libgtest-dev libgmock-dev \
libbenchmark-dev python3 xvfb xauth x11-apps x11-utils imagemagick file clang libclang-rt-14-dev \
qt6-httpserver-dev qt6-websockets-dev python3-prometheus-client chromium chromium-driver python3-selenium $*"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing

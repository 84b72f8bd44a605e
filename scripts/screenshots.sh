#!/bin/sh
# Takes pictures of every Kestrune window into screenshots/ (or the directory
# given): the main window in its three modes, the list editor, the about box
# and the setup guide. Runs the program on a fresh data directory, under Xvfb
# when it is installed and on Qt's offscreen platform otherwise.
set -eu
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-screenshots}")
[ -x build/kestrune ] || ./scripts/build.sh build
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$out"
# Some lists and a message of the day, so that the screens are not empty.
printf '%s\r\n' 'A:Jo Admin:jo:jo@example.net' 'C:*@*.isp.example.net:3:5' \
    'K:*.spam.example.com:*:*' 'X:*.flood.example.org:*:bot*' \
    'G:Welcome to ExampleNet!  For help, join #help.' \
    'M:Welcome to ExampleNet services.' 'M:Register your nick: /msg NickServ help' >"$home/services.conf"
if command -v xvfb-run >/dev/null 2>&1; then
    KESTRUNE_HOME="$home" xvfb-run -a -s "-screen 0 1280x1024x24" \
        ./build/kestrune --screenshots "$out"
else
    KESTRUNE_HOME="$home" QT_QPA_PLATFORM=offscreen ./build/kestrune --screenshots "$out"
fi

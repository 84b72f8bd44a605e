#!/bin/sh
# Installs what is missing, builds, and starts Kestrune: the window when there
# is a display, headless otherwise. Extra arguments go to the program.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build
export KESTRUNE_HOME="${KESTRUNE_HOME:-$PWD/data}"
mkdir -p "$KESTRUNE_HOME"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec ./build/kestrune --headless "$@"
fi
exec ./build/kestrune "$@"

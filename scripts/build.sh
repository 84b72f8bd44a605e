#!/bin/sh
# Configures and builds into build/ (or the directory given), passing any
# further arguments to cmake.
set -eu
cd "$(dirname "$0")/.."
dir=${1:-build}
[ $# -gt 0 ] && shift
launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
cmake -S . -B "$dir" -G Ninja $launcher "$@" >/dev/null
cmake --build "$dir"

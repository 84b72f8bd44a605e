#!/bin/sh
# Installs what is missing, builds, and runs every test twice: a normal build
# and an AddressSanitizer + UndefinedBehaviorSanitizer build; between them the
# headless-only build of the server package with its end-to-end tests; then
# runs each fuzz target briefly from its seed corpus.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build -DKESTRUNE_WERROR=ON
ctest --test-dir build --output-on-failure -j2
# The server package: the headless-only build, its package and its
# end-to-end tests.
./scripts/build.sh build-server -DKESTRUNE_WERROR=ON -DKESTRUNE_HEADLESS_ONLY=ON \
    -DKESTRUNE_BENCHMARKS=OFF
ctest --test-dir build-server --output-on-failure -j2
./scripts/build.sh build-asan -DKESTRUNE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure -j2
./scripts/fuzz.sh 10
echo "All tests passed."

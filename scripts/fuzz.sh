#!/bin/sh
# Builds the libFuzzer targets into build-fuzz/ (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer, bounds-checked standard library) and runs each
# for the given number of seconds (default 10) from its seed corpus in
# fuzz/corpus/. New inputs go to fuzz/work/<target>/, which is not committed,
# so a later run goes on from there. A crash, a sanitizer report, a broken
# invariant or a hang stops the run and leaves the input as
# fuzz/work/<target>-crash-... (or -timeout-, -oom-).
#
#   scripts/fuzz.sh                  # every target briefly, as the tests do
#   scripts/fuzz.sh 3600 database    # an hour of one target
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-10}
[ $# -gt 0 ] && shift
targets=${*:-line_stream inspircd_line_stream database services_conf}

launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
cmake -S . -B build-fuzz -G Ninja $launcher -DKESTRUNE_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
for target in $targets; do
    cmake --build build-fuzz --target "${target}_fuzzer"
done

# The saves fsync every file they write; in memory that costs nothing.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
for target in $targets; do
    work=fuzz/work/$target
    mkdir -p "$work"
    dict=""
    [ -f "fuzz/$target.dict" ] && dict="-dict=fuzz/$target.dict"
    # The database inputs are patches: a longer input patches more fields,
    # and libFuzzer's slow growth of input lengths would keep them short.
    lengths=""
    [ "$target" = database ] && lengths="-len_control=0"
    echo "== $target: $seconds s"
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
        "build-fuzz/fuzz/${target}_fuzzer" $dict $lengths -max_total_time="$seconds" -timeout=20 \
        -max_len=8192 -print_final_stats=1 -artifact_prefix="$work-" \
        "$work" "fuzz/corpus/$target"
done

#!/bin/sh
# Which lines of src/ the fuzz corpora reach: builds the targets with
# clang's source-based coverage into build-cov/, runs every input of
# fuzz/corpus/<target>/ and fuzz/work/<target>/ once, and prints the lines
# reached per file, then the total. The merged profile stays in
# build-cov/<target>.profdata for `llvm-cov show`.
#
#   scripts/fuzz_coverage.sh                 # every target
#   scripts/fuzz_coverage.sh line_stream
set -eu
cd "$(dirname "$0")/.."
targets=${*:-line_stream database services_conf}
./scripts/install-deps.sh llvm

launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
cmake -S . -B build-cov -G Ninja $launcher -DKESTRUNE_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS=-fprofile-instr-generate -fcoverage-mapping" \
    -DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate >/dev/null

[ -d /dev/shm ] && export TMPDIR=/dev/shm
for target in $targets; do
    cmake --build build-cov --target "${target}_fuzzer"
    profiles=build-cov/profiles-$target
    rm -rf "$profiles"
    mkdir -p "$profiles" "fuzz/work/$target"
    LLVM_PROFILE_FILE="$profiles/%p.profraw" ASAN_OPTIONS=detect_leaks=0 \
        "build-cov/fuzz/${target}_fuzzer" -runs=0 "fuzz/work/$target" "fuzz/corpus/$target" \
        >"$profiles/run.log" 2>&1
    llvm-profdata merge -o "build-cov/$target.profdata" "$profiles"/*.profraw
    echo "== $target: lines of src/ reached (file, lines, missed, share)"
    llvm-cov report "build-cov/fuzz/${target}_fuzzer" -instr-profile="build-cov/$target.profdata" |
        awk '$1 ~ /src\// { sub(".*src/", "", $1); printf "%-45s %6s %6s %8s\n", $1, $8, $9, $10;
                            lines += $8; missed += $9 }
             END { printf "%-45s %6d %6d %7.2f%%\n", "all of src/", lines, missed,
                          lines ? 100 * (lines - missed) / lines : 0 }'
done

#!/usr/bin/env bash
# Runs the fuzz targets with libFuzzer: run.sh SECONDS [TARGET...] (every target when none
# is named). Builds them with clang into build-fuzz/ (or the folder QXM_FUZZ_BUILD names);
# new inputs gather in its corpus/<target>, beside a copy of the seeds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?seconds per target}; shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(filter units connect_string configuration pg_dialect chemsep
    property_template registry array_text server_message)
command -v clang++ >/dev/null || { echo "fuzz/run.sh needs clang (apt-get install clang)"; exit 1; }
build=${QXM_FUZZ_BUILD:-$root/build-fuzz}
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQXM_FUZZ=ON -DQXM_BUILD_TESTS=OFF -DQXM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
cd "$build"
for target in "${targets[@]}"; do
    mkdir -p "corpus/$target"
    cp -n "$root/fuzz/corpus/$target"/* "corpus/$target/"
    "./fuzz/fuzz_$target" -max_total_time="$seconds" "corpus/$target"
done

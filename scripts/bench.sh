#!/usr/bin/env bash
# Runs the benchmarks that have a goal and prints the README's table of them: each figure
# with its ratio to the limit measured in the same run (the bare equation, a bare loop, the
# SQLite C API, a bare pipe round trip, NumPy's own expression).
#   scripts/bench.sh [BUILD_DIR]     (default build: a release build with the benchmarks)
# QXM_BENCH_CPU picks the core the programs run on (default 1); QXM_BENCH_REPETITIONS the
# repetitions whose median is shown (default 5). The results stay in BUILD_DIR/bench-results.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cpu=${QXM_BENCH_CPU:-1}
repetitions=${QXM_BENCH_REPETITIONS:-5}
results=$build/bench-results
mkdir -p "$results"
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$cpu")

programs=$(python3 - "$root/scripts/bench-table.py" <<'PY'
import runpy, sys
print(" ".join(sorted({row[0] for row in runpy.run_path(sys.argv[1])["ROWS"]})))
PY
)
for program in $programs; do
    binary=$build/bench/$program
    if [ ! -x "$binary" ]; then
        echo "bench: $binary is missing (build with scripts/build.sh $build first)" >&2
        exit 1
    fi
    echo "bench: $program" >&2
    "${pin[@]}" "$binary" --benchmark_repetitions="$repetitions" \
        --benchmark_report_aggregates_only=true --benchmark_out="$results/$program.json" \
        --benchmark_out_format=json >/dev/null
done
module=$build/python
if ls "$module"/qxmaterial*.so >/dev/null 2>&1 && /usr/bin/python3 -c "import numpy" 2>/dev/null; then
    echo "bench: python/bench/bench_arrays.py" >&2
    PYTHONPATH=$module "${pin[@]}" /usr/bin/python3 "$root/python/bench/bench_arrays.py" \
        --json "$results/arrays.json" >/dev/null
fi
python3 "$root/scripts/bench-table.py" "$results"

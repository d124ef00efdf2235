#!/bin/sh
# Runs the component load and OpenProject benchmarks on SQLite and on a throwaway local
# PostgreSQL cluster, and prints both figures of each.
#   scripts/bench-server.sh [BUILD_DIR]     (default build, a release build with benchmarks)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
for program in bench_component_load bench_project bench_server; do
    if [ ! -x "$build/bench/$program" ]; then
        echo "bench-server: $build/bench/$program is missing (build with scripts/build.sh first)" >&2
        exit 1
    fi
done

cluster=$(mktemp -d "${TMPDIR:-/tmp}/qxm-bench-cluster.XXXXXX")
stop() {
    "$here/pg-cluster.sh" stop "$cluster" >/dev/null 2>&1 || true
    rm -rf "$cluster"
}
trap stop EXIT INT TERM

status=0
"$here/pg-cluster.sh" start "$cluster" || status=$?
if [ "$status" -ne 0 ]; then
    echo "bench-server: no server cluster could be started (status $status)" >&2
    exit "$status"
fi

# "name  time unit" of each benchmark line of Google Benchmark's console output.
figures() {
    awk '/^BM_/ && $0 !~ /ERROR/ { printf "  %-36s %s %s\n", $1, $2, $3 }
         /ERROR OCCURRED/ { print "  " $0 }'
}

echo "SQLite:"
"$build/bench/bench_component_load" --benchmark_filter=BM_LoadComponent | figures
"$build/bench/bench_project" --benchmark_filter=BM_OpenProject | figures
echo "PostgreSQL (local cluster):"
QXM_BENCH_SERVER_FILE="$cluster/conninfo" "$build/bench/bench_server" | figures

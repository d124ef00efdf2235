#!/usr/bin/env bash
# The test server of ctest's "server" fixture: start DIR / stop DIR a throwaway PostgreSQL
# cluster (scripts/pg-cluster.sh). A machine without the server binaries skips the server
# tests instead of failing them: no conninfo is left, and the tests skip with the reason.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
action=${1:?start or stop} dir=${2:?cluster folder}
"$root/scripts/pg-cluster.sh" "$action" "$dir"
status=$?
if [ "$status" -eq 3 ]; then
    rm -f "$dir/conninfo" "$dir/tcp-conninfo"
    echo "PostgreSQL server binaries not found: server tests skipped" \
         "(install Debian's postgresql package)"
    exit 0
fi
exit "$status"

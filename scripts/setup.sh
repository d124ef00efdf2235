#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on a small SQLite project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
"$root/scripts/demo.sh" "$root/build/qxmat"

#!/usr/bin/env bash
# Builds and runs every test: a release build, then a build with AddressSanitizer and
# UndefinedBehaviorSanitizer; the benchmarks are built (not timed) in the first, and the Python
# module's tests run against it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
# The Python module's tests, by Debian's python3 against the module as cmake --install lays it out.
if grep -q '^QXM_BUILD_PYTHON:BOOL=ON' "$root/build/CMakeCache.txt"; then
    python_prefix=$(mktemp -d)
    cmake --install "$root/build" --prefix "$python_prefix" >/dev/null
    PYTHONPATH="$python_prefix/lib/python3/dist-packages" QXMAT="$python_prefix/bin/qxmat" \
        PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -m pytest -q -p no:cacheprovider "$root/python/tests"
    rm -rf "$python_prefix"
else
    echo "The Python module is not built (pybind11-dev or python3-dev missing, or" \
         "QXM_BUILD_PYTHON=OFF in build/): its tests are skipped"
fi
"$root/scripts/build.sh" "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DQXM_SANITIZE=ON \
    -DQXM_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"
"$root/scripts/check-install.sh"

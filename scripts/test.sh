#!/usr/bin/env bash
# Builds and runs every test: a release build, then a build with AddressSanitizer and
# UndefinedBehaviorSanitizer; the benchmarks are built (not timed) in the first, and the Python
# module's tests run against both, the README's commands and examples against the first. Last,
# a host built against the installed package, and the Debian package built, unpacked and run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
# The Python module's tests, by Debian's python3: python_tests MODULE_DIR QXMAT [VAR=VALUE...].
python_tests() {
    local module=$1 qxmat=$2; shift 2
    env "$@" PYTHONPATH="$module" QXMAT="$qxmat" PYTHONDONTWRITEBYTECODE=1 \
        /usr/bin/python3 -m pytest -q -p no:cacheprovider "$root/python/tests"
}
python_module_built() {
    grep -q '^QXM_BUILD_PYTHON:BOOL=ON' "$1/CMakeCache.txt" && return
    echo "The Python module is not built in $1 (pybind11-dev or python3-dev missing, or" \
         "QXM_BUILD_PYTHON=OFF): its tests are skipped"
    return 1
}
# The web server's tests (tests/web: the API, logins and edits, the page in a headless browser,
# the load test) against one qxmat: web_tests QXMAT [VAR=VALUE...].
web_tests() {
    local qxmat=$1; shift
    env "$@" QXMAT="$qxmat" PYTHONDONTWRITEBYTECODE=1 \
        /usr/bin/python3 -m pytest -q -p no:cacheprovider "$root/tests/web"
}
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
# The Python tests and every command and example of the README, against the package as
# cmake --install lays it out.
prefix=$(mktemp -d)
cmake --install "$root/build" --prefix "$prefix" >/dev/null
if python_module_built "$root/build"; then
    python_tests "$prefix/lib/python3/dist-packages" "$prefix/bin/qxmat"
fi
web_tests "$prefix/bin/qxmat"
/usr/bin/python3 "$root/scripts/readme-check.py" --prefix "$prefix" --build "$root/build"
rm -rf "$prefix"
"$root/scripts/build.sh" "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DQXM_SANITIZE=ON \
    -DQXM_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"
if python_module_built "$root/build-sanitize"; then
    # The interpreter is not instrumented: the sanitizers' runtimes are loaded first, and the
    # interpreter's own memory at exit is not reported as leaked.
    python_tests "$root/build-sanitize/python" "$root/build-sanitize/qxmat" \
        LD_PRELOAD="$(g++ -print-file-name=libasan.so):$(g++ -print-file-name=libubsan.so)" \
        ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
web_tests "$root/build-sanitize/qxmat" \
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The thread tests once more under ThreadSanitizer; that build makes only what they need.
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQXM_TSAN=ON \
    -DQXM_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" -j "$jobs" --target test_threads
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" \
    -R '^Threads\.'
"$root/scripts/check-install.sh"
"$root/scripts/check-deb.sh"

#!/usr/bin/env bash
# Builds the Debian package qxmaterial (a release build for the prefix /usr, without the
# tests and benchmarks, in its own folder), unpacks it into a throwaway root with dpkg, and
# runs from there what a user of the installed package runs first: qxmat --version, a
# conversion, qxmat serve answering its API and page, qxthermo --version and the Python
# module's import. Fails on the first that
# does not work, or on a file or dependency the package lacks.
#   scripts/check-deb.sh [BUILD_DIR]      (default: build-deb)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-deb}
fail() { echo "check-deb: $*" >&2; exit 1; }

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DQXM_BUILD_TESTS=OFF -DQXM_BUILD_BENCH=OFF -DQXM_CHECK_LAYERS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/qxmaterial_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/qxmaterial_*.deb)
version=$(sed -n 's/^#define QXM_VERSION_STRING "\(.*\)"$/\1/p' "$build/include/qxmaterial/Version.h")
echo "check-deb: $(basename "$deb")"

# The dependencies dpkg-shlibdeps found, and those of the Python module.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libsqlite3 libpq libfmt libstdc++ libcpp-httplib libsodium python3 python3-numpy; do
    [[ ", $depends" == *", $needed"* ]] || fail "the package does not depend on $needed"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg -x "$deb" "$unpacked"
usr=$unpacked/usr
for file in bin/qxmat bin/qxthermo include/qxmaterial/qxmaterial.h include/qxmaterial/Version.h \
    share/man/man1/qxmat.1 share/man/man1/qxthermo.1 share/bash-completion/completions/qxmat \
    share/qxmaterial/materials.sql share/qxmaterial/templates/WATERALC.qxt \
    share/qxmaterial/README.md share/doc/qxmaterial/copyright; do
    [ -e "$usr/$file" ] || fail "the package lacks /usr/$file"
done
for pattern in 'libqxmaterial.so.*' qxmaterial.pc qxmaterialConfig.cmake 'qxmaterial*.so'; do
    [ -n "$(find "$usr/lib" -name "$pattern")" ] || fail "the package lacks $pattern under /usr/lib"
done
[ -n "$(find "$usr/lib/python3/dist-packages" -name 'qxmaterial*.so')" ] ||
    fail "the Python module is not in /usr/lib/python3/dist-packages"

# The programs find the package's libraries beside them, not elsewhere on the machine.
ldd "$usr/bin/qxmat" | grep -q "=> $unpacked/usr/.*/libqxmaterial" ||
    fail "qxmat does not load the package's libqxmaterial"
[ "$("$usr/bin/qxmat" --version)" = "qxmat $version" ] || fail "qxmat --version"
[ "$("$usr/bin/qxthermo" --version)" = "qxthermo $version" ] || fail "qxthermo --version"
converted=$("$usr/bin/qxmat" convert 25 C K)
[[ $converted == *298.15* ]] || fail "qxmat convert 25 C K printed: $converted"
# qxmat serve from the package: its line, its API and its page built in.
"$usr/bin/qxmat" init "$unpacked/sample" >/dev/null
"$usr/bin/qxmat" serve --db "$unpacked/sample/materials.db" --port 0 >"$unpacked/serve.out" &
serving=$!
for _ in $(seq 100); do grep -q '^Serving ' "$unpacked/serve.out" && break; sleep 0.1; done
url=$(sed -n 's/^Serving .* on //p' "$unpacked/serve.out")
[ -n "$url" ] || { kill "$serving"; fail "qxmat serve did not start"; }
info=$(curl -sf "${url}api/info") || { kill "$serving"; fail "qxmat serve: GET /api/info"; }
page=$(curl -sf "$url") || { kill "$serving"; fail "qxmat serve: GET /"; }
kill -TERM "$serving"
wait "$serving" || fail "qxmat serve did not stop cleanly on SIGTERM"
[[ $info == *'"engine":"sqlite"'* && $page == *"<html"* ]] || fail "qxmat serve's answers: $info"
imported=$(cd "$unpacked" && PYTHONPATH="$usr/lib/python3/dist-packages" PYTHONDONTWRITEBYTECODE=1 \
    /usr/bin/python3 -c "import qxmaterial; print(qxmaterial.__version__)")
[ "$imported" = "$version" ] || fail "python3 -c 'import qxmaterial' gave version: $imported"
echo "check-deb: the package installs and runs (qxmat, qxmat serve, qxthermo and the Python module $version)"

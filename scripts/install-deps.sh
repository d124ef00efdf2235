#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages the build needs that are not yet installed.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libsqlite3-dev sqlite3 libfmt-dev libcli11-dev locales
          libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev libeigen3-dev
          pybind11-dev python3-dev python3-numpy python3-pytest
          libplplot-dev plplot-driver-cairo postgresql libpq-dev
          help2man dpkg-dev file
          libcpp-httplib-dev nlohmann-json3-dev libsodium-dev
          chromium chromium-driver python3-selenium)
# The web page's charting library comes from the npm registry at build time; Debian's npm
# brings Node.js with it where no Node.js is installed yet.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

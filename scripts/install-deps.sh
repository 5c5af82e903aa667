#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the demo need.
# Idempotent: packages already there are left alone; the package lists are refreshed
# before anything is installed.
set -euo pipefail

pakete=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
    libcurl4-openssl-dev libssl-dev openssl ca-certificates
    libpugixml-dev libsqlite3-dev libcpp-httplib-dev
    fonts-dejavu-core fonts-liberation fonts-wine poppler-utils
    xvfb xauth imagemagick x11-utils openbox xdotool
    clang libclang-rt-14-dev
)

fehlend=()
for p in "${pakete[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        fehlend+=("$p")
    fi
done

if [ ${#fehlend[@]} -eq 0 ]; then
    echo "install-deps: alle Pakete vorhanden"
    exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${fehlend[@]}"

#!/usr/bin/env bash
# Configures and builds everything with clang, AddressSanitizer, UndefinedBehaviorSanitizer
# and the fuzz targets into build-san/ (or $SAN_BUILD_DIR).
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
build=${SAN_BUILD_DIR:-$wurzel/build-san}
CC=clang CXX=clang++ cmake -S "$wurzel" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKT_FUZZ=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

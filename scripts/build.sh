#!/usr/bin/env bash
# Configures and builds everything into build/ (or $BUILD_DIR).
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$wurzel/build}
cmake -S "$wurzel" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"

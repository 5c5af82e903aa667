#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
"$wurzel/scripts/install-deps.sh"
"$wurzel/scripts/build.sh"
build=${BUILD_DIR:-$wurzel/build}
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600

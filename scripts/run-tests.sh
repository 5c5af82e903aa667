#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the normal build, then the build with
# the sanitizers, whose suite also runs each fuzz target over its stored corpus.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
"$wurzel/scripts/install-deps.sh"
"$wurzel/scripts/build.sh"
build=${BUILD_DIR:-$wurzel/build}
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

"$wurzel/scripts/build-san.sh"
san=${SAN_BUILD_DIR:-$wurzel/build-san}
(cd "$san" && ctest --output-on-failure --parallel "$(nproc)" --timeout 900)

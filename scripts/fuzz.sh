#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 60) each and keeps its corpus in
# fuzz/korpus/<target>/: what a run adds is merged into the stored corpus, which is
# minimised on the way (only inputs that add coverage stay).
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# KT_FUZZ_PARALLEL=N runs N targets at a time (default 1); KT_FUZZ_OHNE_BAU=1 skips the
# install and build steps. The targets are built with clang,
# libFuzzer and the sanitizers into build-san/ (or $SAN_BUILD_DIR), the same build that
# scripts/run-tests.sh tests. A finding (crash, hang, leak, broken rule) is written to
# build-san/fuzz/funde/<target>/ and makes the script fail; its log lies beside it. Once
# mended, its input goes to fuzz/funde/<target>/ (run by the tests, never minimised away).
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
sekunden=${1:-60}
shift || true
build=${SAN_BUILD_DIR:-$wurzel/build-san}
parallel=${KT_FUZZ_PARALLEL:-1}

if [ -z "${KT_FUZZ_OHNE_BAU:-}" ]; then
    "$wurzel/scripts/install-deps.sh"
    "$wurzel/scripts/build-san.sh"
fi

ziele=("$@")
if [ ${#ziele[@]} -eq 0 ]; then
    for korpus in "$wurzel"/fuzz/korpus/*/; do
        ziele+=("$(basename "$korpus")")
    done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$wurzel/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

# One target: fuzzing into a fresh folder seeded from the corpus, then the merge of both
# into a new minimal corpus that replaces the stored one.
laufen() {
    local ziel=$1
    local programm=$build/fuzz/$ziel
    local korpus=$wurzel/fuzz/korpus/$ziel
    local funde=$build/fuzz/funde/$ziel
    local neu=$build/fuzz/neu/$ziel
    local minimal=$build/fuzz/minimal/$ziel
    rm -rf "$neu" "$minimal"
    mkdir -p "$funde" "$neu" "$minimal" "$korpus"
    local rc=0
    "$programm" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$funde/" "$neu" "$korpus" \
        >"$funde/lauf.log" 2>&1 || rc=$?
    if "$programm" -merge=1 -timeout=10 -rss_limit_mb=2048 -max_len=65536 "$minimal" \
        "$korpus" "$neu" >"$funde/merge.log" 2>&1 && [ -n "$(ls -A "$minimal")" ]; then
        rm -rf "$korpus"
        mv "$minimal" "$korpus"
    fi
    local laeufe
    laeufe=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$funde/lauf.log" |
        grep -o '[0-9]*$' || echo "?")
    if [ "$rc" -ne 0 ]; then
        echo "fuzz: $ziel: FUND nach $laeufe Läufen, siehe $funde/"
        return 1
    fi
    echo "fuzz: $ziel: $sekunden s, $laeufe Läufe, Korpus $(ls "$korpus" | wc -l) Dateien"
}

fehler=0
aktiv=0
for ziel in "${ziele[@]}"; do
    laufen "$ziel" &
    aktiv=$((aktiv + 1))
    if [ "$aktiv" -ge "$parallel" ]; then
        wait -n || fehler=1
        aktiv=$((aktiv - 1))
    fi
done
while [ "$aktiv" -gt 0 ]; do
    wait -n || fehler=1
    aktiv=$((aktiv - 1))
done
exit $fehler

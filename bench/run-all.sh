#!/usr/bin/env bash
# Runs every benchmark once, side by side on this machine, and prints one table: each
# measurement, its time, what it is compared with, the ratio, and the peak memory of the
# process that measured it. The start-up runs on a virtual X display (Xvfb), the other
# benchmarks offscreen. Needs a build (scripts/build.sh), Xvfb, xwininfo and curl.
#   bench/run-all.sh [BUILD_DIR]
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${BUILD_DIR:-$wurzel/build}}
arbeit=$(mktemp -d)
zeilen=$arbeit/tabelle.tsv
xvfb=
aufraeumen() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$arbeit"
}
trap aufraeumen EXIT

# --- Start-up to the first window, against a bare Qt window on the same display ---------
anzeige=:$((90 + RANDOM % 9))
Xvfb "$anzeige" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do xwininfo -display "$anzeige" -root >/dev/null 2>&1 && break; sleep 0.05; done

# The milliseconds from the start of the command until a window whose name holds `titel`
# is mapped; the program is ended afterwards.
bis_zum_fenster() {
    local titel=$1; shift
    local start ende pid
    start=$(date +%s%N)
    DISPLAY=$anzeige QT_QPA_PLATFORM=xcb "$@" >/dev/null 2>&1 &
    pid=$!
    until xwininfo -display "$anzeige" -root -tree 2>/dev/null | grep -q "\"$titel"; do
        kill -0 "$pid" 2>/dev/null || { echo "-1"; return; }
    done
    ende=$(date +%s%N)
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
    echo $(( (ende - start) / 1000 ))
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] / 1000 }'; }

programm=$arbeit/programm
mkdir -p "$programm"
cp "$build/KavrionTabLino" "$programm/"
printf '[Einstellungen]\r\nWebroot=https://127.0.0.1:9/\r\n' >"$programm/KavrionTabLino.ini"
for _ in 1 2 3 4 5; do bis_zum_fenster "Leerfenster" "$build/bench/leerfenster"; done | median >"$arbeit/leer"
for _ in 1 2 3 4 5; do
    rm -rf "$programm/Cache" "$programm/Vorlagen" "$programm/KavrionTabLinoDesign.ini"
    bis_zum_fenster "Login - " "$programm/KavrionTabLino"
done | median >"$arbeit/login"
kill "$xvfb"; xvfb=
printf 'Start bis zum Login-Fenster (Xvfb)\t%s\t%s\tleeres Qt-Fenster\t-\n' \
    "$(cat "$arbeit/login")" "$(cat "$arbeit/leer")" >"$zeilen"

# --- The benchmarks, offscreen; each prints its rows as TABELLE lines --------------------
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
for bench in "bench_projektliste 100000" "bench_artikelliste" "bench_editor 500" "bench_bericht 500" \
    "bench_vorschau 500"; do
    echo "== $bench" >&2
    # shellcheck disable=SC2086
    "$build/bench/"$bench 2>/dev/null | tee "$arbeit/ausgabe" | grep -v '^TABELLE' >&2 || true
    grep '^TABELLE' "$arbeit/ausgabe" | cut -f2- >>"$zeilen" || true
done
echo "== bench_antwortspeicher 60" >&2
{ "$build/bench/bench_antwortspeicher" 60 2>/dev/null || true; } >&2

# --- The table -----------------------------------------------------------------------------
echo
awk -F'\t' '
    BEGIN { printf "| %-52s | %10s | %10s | %-18s | %7s | %11s |\n", "Messung", "ms", "Vergleich", "verglichen mit", "Faktor", "Spitze MiB";
            printf "|%s|%s|%s|%s|%s|%s|\n", "------------------------------------------------------", "-----------:", "-----------:", "--------------------", "--------:", "------------:" }
    {
        faktor = ($3 > 0) ? sprintf("%.2f", $2 / $3) : "-"
        vergleich = ($3 > 0) ? sprintf("%.2f", $3) : "-"
        spitze = ($5 ~ /^[0-9]+$/) ? sprintf("%.1f", $5 / 1024) : "-"
        printf "| %-52s | %10.2f | %10s | %-18s | %7s | %11s |\n", $1, $2, vergleich, $4, faktor, spitze
    }' "$zeilen"

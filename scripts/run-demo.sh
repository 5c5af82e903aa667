#!/usr/bin/env bash
# Runs KavrionTabLino against the stand-in back end on this machine.
# Installs and builds first, starts the back end on a free loopback port, prepares a
# program folder (demo/programm) whose KavrionTabLino.ini points at it with the demo
# customer and AutoLogin, and starts the program. Without a display it runs the program
# under Xvfb, saves a screenshot of the logged-in main window and ends everything.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
"$wurzel/scripts/install-deps.sh"
"$wurzel/scripts/build.sh"
build=${BUILD_DIR:-$wurzel/build}

demo=$wurzel/demo
mkdir -p "$demo"
[ -f "$demo/zertifikate/ca.pem" ] || "$wurzel/scripts/make-certs.sh" "$demo/zertifikate"

pids=()
aufraeumen() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap aufraeumen EXIT

# The back end keeps its data in demo/backend; the demo customer's password is made at
# its first start and written to zugaenge.ini there.
"$build/backend/kavrion-backend" --port 0 --daten "$demo/backend" \
    --zertifikat "$demo/zertifikate/server.pem" --schluessel "$demo/zertifikate/server.key" \
    >"$demo/backend.out" 2>"$demo/backend.err" &
pids+=($!)
port=""
for _ in $(seq 1 100); do
    port=$(sed -n 's/^PORT \([0-9]*\)$/\1/p' "$demo/backend.out" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "Der Server ist nicht gestartet:"; cat "$demo/backend.err"; exit 1; }
passwort=$(sed -n 's/^10001=\(.*\)$/\1/p' "$demo/backend/zugaenge.ini" | tr -d '\r')

programm=$demo/programm
mkdir -p "$programm"
cp "$build/KavrionTabLino" "$programm/KavrionTabLino"
printf '[Einstellungen]\r\nWebroot=https://127.0.0.1:%s/\r\nBenutzer=10001\r\nPasswort=%s\r\nAutoLogin=1\r\n' \
    "$port" "$passwort" >"$programm/KavrionTabLino.ini"

export SSL_CERT_FILE=$demo/zertifikate/ca.pem
echo "Server: https://127.0.0.1:$port/  Kunde 10001 (Passwort in $demo/backend/zugaenge.ini)"

if [ -n "${DISPLAY:-}" ]; then
    (cd "$programm" && ./KavrionTabLino)
    exit 0
fi

bild=$demo/hauptfenster.png
nummer=97
Xvfb ":$nummer" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$nummer"
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# A window manager, so that the screenshot shows the window's caption.
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
(cd "$programm" && exec ./KavrionTabLino) &
pids+=($!)
angemeldet=""
for _ in $(seq 1 300); do
    if xwininfo -root -tree 2>/dev/null | grep -q "Kavrium - Tablino - V1.02 - Server : "; then
        angemeldet=1
        break
    fi
    sleep 0.1
done
sleep 1
import -window root "$bild"
if [ -n "$angemeldet" ]; then
    echo "Angemeldet. Bildschirmfoto des Hauptfensters: $bild"
else
    echo "Die Anmeldung ist nicht zustande gekommen. Bildschirmfoto: $bild"
    exit 1
fi

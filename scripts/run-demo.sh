#!/usr/bin/env bash
# Runs KavrionTabLino against the stand-in back end on this machine.
#   scripts/run-demo.sh            the program itself, in demo/programm
#   scripts/run-demo.sh --starter  the starter, in a fresh folder demo/starter: "Start"
#                                  downloads the signed program from the back end, checks
#                                  and starts it
# Installs and builds first, starts the back end on a free loopback port (it offers the
# program file signed at build time to the starter), prepares the program folder, whose
# KavrionTabLino.ini points at the back end with the demo customer and AutoLogin, and starts
# the program or the starter. Without a display it runs them under Xvfb, saves screenshots
# (the logged-in main window; for the starter also its window before "Start") and ends
# everything.
set -euo pipefail
starter=""
case "${1:-}" in
    "") ;;
    --starter) starter=1 ;;
    *) echo "Aufruf: $0 [--starter]" >&2; exit 2 ;;
esac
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
    --programmdatei "$build/update/tablino.exe" \
    --programmversion "$(cat "$build/update/tablino.version")" \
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

einstellungen() {
    printf '[Einstellungen]\r\nWebroot=https://127.0.0.1:%s/\r\nBenutzer=10001\r\nPasswort=%s\r\nAutoLogin=1\r\n' \
        "$port" "$passwort" >"$1/KavrionTabLino.ini"
}
export SSL_CERT_FILE=$demo/zertifikate/ca.pem
# The program reads and writes numbers in the workstation's format, which is German here as
# the back end's decimal comma is (the programs take it from the environment, not from an
# installed system locale).
deutsch=(env LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8)
echo "Server: https://127.0.0.1:$port/  Kunde 10001 (Passwort in $demo/backend/zugaenge.ini)"

# Xvfb with a window manager, so that screenshots show the windows' captions.
bildschirm() {
    local nummer=97
    Xvfb ":$nummer" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=":$nummer"
    for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 0.5
}

# Waits up to 30 s for a window whose caption contains the text; prints its id.
fenster() {
    for _ in $(seq 1 300); do
        if id=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

if [ -n "$starter" ]; then
    # A new user's folder: the starter and the settings, no program yet.
    ordner=$demo/starter
    rm -rf "$ordner"
    mkdir -p "$ordner"
    cp "$build/KavrionTabLinoStarter" "$ordner/KavrionTabLinoStarter"
    einstellungen "$ordner"
    export KAVRION_UPDATE_BASIS="https://127.0.0.1:$port/"
    if [ -n "${DISPLAY:-}" ]; then
        (cd "$ordner" && "${deutsch[@]}" ./KavrionTabLinoStarter)
        exit 0
    fi
    bildschirm
    (cd "$ordner" && exec "${deutsch[@]}" ./KavrionTabLinoStarter) &
    pids+=($!)
    vorher=$demo/starter.png
    nachher=$demo/starter-hauptfenster.png
    id=$(fenster "Kavrion TabLino Starter V1.01") || { echo "Das Starterfenster erscheint nicht."; exit 1; }
    sleep 0.5
    import -window root "$vorher"
    # "Start", clicked in the middle of the button.
    xdotool mousemove --window "$id" 320 237 click 1
    if haupt=$(fenster "Kavrium - Tablino - V1.02 - Server : "); then
        # The main program was started by the starter; it ends with everything else.
        hauptpid=$(xdotool getwindowpid "$haupt" 2>/dev/null || true)
        [ -n "$hauptpid" ] && pids+=("$hauptpid")
        sleep 1
        import -window root "$nachher"
        version=$(sed -n 's/^ProgrammVersion=\([0-9]*\)\r$/\1/p' "$ordner/KavrionTabLino.ini")
        echo "Hauptprogramm Version $version heruntergeladen, geprüft und gestartet, angemeldet."
        echo "Bildschirmfotos: $vorher (Starter), $nachher (Hauptfenster)"
    else
        import -window root "$nachher"
        echo "Das Hauptprogramm ist nicht angemeldet erschienen. Bildschirmfoto: $nachher"
        exit 1
    fi
    exit 0
fi

programm=$demo/programm
mkdir -p "$programm"
cp "$build/KavrionTabLino" "$programm/KavrionTabLino"
einstellungen "$programm"

if [ -n "${DISPLAY:-}" ]; then
    (cd "$programm" && "${deutsch[@]}" ./KavrionTabLino)
    exit 0
fi

bild=$demo/hauptfenster.png
bildschirm
(cd "$programm" && exec "${deutsch[@]}" ./KavrionTabLino) &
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

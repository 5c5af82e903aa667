#include "backend/skripte/allgemein/AllgemeineSkripte.h"

#include "backend/kern/Kontext.h"
#include "backend/kern/Router.h"
#include "backend/speicher/Datenbank.h"

namespace {

// The messages of `neuigkeiten`, newest first, separated by a blank line; CR LF lines.
TAntwort Neuigkeiten(TDatenbank& db) {
    auto anweisung = db.Vorbereiten("SELECT text FROM neuigkeiten ORDER BY id DESC");
    std::string text;
    while (anweisung.Schritt())
        text += (text.empty() ? "" : "\r\n\r\n") + anweisung.Text(0);
    return TAntwort::Text(200, text.empty() ? text : text + "\r\n");
}

} // namespace

namespace AllgemeineSkripte {

void Registrieren(TRouter& router, TKontext& kontext) {
    // The login test: exactly "OK", no line break; the client compares the body as it stands.
    // Only authenticated requests get this far.
    router.Registrieren("/programm/funktionen_html/test_zugriff.php", "GET",
                        [](const TAnfrage&) { return TAntwort::Text(200, "OK"); });

    // Shown unchanged in the news tab.
    router.Registrieren("/programm/funktionen_xml/neuigkeiten/neuigkeiten_lesen.php", "GET",
                        [&db = kontext.Datenbank](const TAnfrage&) { return Neuigkeiten(db); });
}

} // namespace AllgemeineSkripte

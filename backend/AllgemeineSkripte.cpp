#include "AllgemeineSkripte.h"

#include "Dateiablage.h"
#include "Datenbank.h"
#include "Datenindex.h"
#include "Kontext.h"
#include "Router.h"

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

    // Windows-1252 bytes: the starter keeps them as they come, the main program writes the
    // text back through that code page, and both copies are the same file.
    router.Registrieren("/update/tablino.ini", "GET", [&db = kontext.Datenbank](const TAnfrage&) {
        return TAntwort::Daten(Datenindex::Erzeugen(db), "text/plain; charset=windows-1252");
    });

    // "/update/angebot.fr3", "/update/bestellung.fr3", the previews and PDFs of the data
    // index and every other stored file: rows of `dateien`, by exact path. A script takes
    // precedence over the file table.
    router.DateienRegistrieren(
        [&dateien = kontext.Dateien](const std::string& pfad) { return dateien.Suchen(pfad); });
}

} // namespace AllgemeineSkripte

#include "backend/skripte/dateien/DateiSkripte.h"

#include "backend/kern/Kontext.h"
#include "backend/kern/Router.h"
#include "backend/skripte/dateien/Datenindex.h"
#include "backend/speicher/Dateiablage.h"

namespace DateiSkripte {

void Registrieren(TRouter& router, TKontext& kontext) {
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

} // namespace DateiSkripte

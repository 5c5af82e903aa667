/*
 * Builds the script paths and holds the two checks the article scripts run before querying: that
 * the user matches the login, and that the named article id exists.
 */
#include "backend/skripte/artikel/Artikelanfrage.h"

#include "backend/kern/Zahlen.h"
#include "backend/speicher/Datenbank.h"

namespace Artikelanfrage {

std::string ArtikelPfad(const char* skript) {
    return std::string("/programm/funktionen_xml/artikel/") + skript;
}

std::string ProjektPfad(const char* skript) {
    return std::string("/programm/funktionen_xml/projekte/") + skript;
}

void BenutzerPruefen(const TAnfrage& anfrage) {
    const std::string benutzer = anfrage.Wert("benutzer");
    // An empty "benutzer" passes; only a non-empty value that differs from the login is refused.
    if (!benutzer.empty() && benutzer != anfrage.KundenNummer)
        throw EUngueltigeAnfrage("Der Benutzer stimmt nicht mit der Anmeldung überein.");
}

long long ArtikelId(TDatenbank& db, const TAnfrage& anfrage, const char* feld) {
    const auto id = Zahlen::Ziffern(anfrage.Wert(feld));
    // A non-numeric field and an unknown id end in the same refusal, so the client gets one
    // message for both.
    if (id) {
        auto artikel = db.Vorbereiten("SELECT 1 FROM artikel WHERE id = ?");
        artikel.Binden(1, *id);
        if (artikel.Schritt())
            return *id;
    }
    throw EUngueltigeAnfrage("Der Artikel wurde nicht gefunden.");
}

} // namespace Artikelanfrage

#include "backend/skripte/projekte/Projektanfrage.h"

namespace Projektanfrage {

const char* const FremderBenutzer = "Der Benutzer stimmt nicht mit der Anmeldung überein.";
const char* const UnbekanntesProjekt = "Das Projekt wurde nicht gefunden.";

std::string Pfad(const char* skript) {
    return std::string("/programm/funktionen_xml/projekte/") + skript;
}

bool BenutzerPasst(const TAnfrage& anfrage) {
    const std::string benutzer = anfrage.Wert("benutzer");
    return benutzer.empty() || benutzer == anfrage.KundenNummer;
}

} // namespace Projektanfrage

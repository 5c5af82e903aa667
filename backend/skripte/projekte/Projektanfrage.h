#pragma once

#include "backend/kern/Anfrage.h"
#include "backend/kern/Antwort.h"

#include <optional>
#include <string>
#include <vector>

class TDatenbank;
class TRouter;
struct TKontext;

// What the scripts below "/programm/funktionen_xml/projekte/" share.
namespace Projektanfrage {

// German "Fehlermeldung" texts of the refusals every project script gives.
extern const char* const FremderBenutzer;
extern const char* const UnbekanntesProjekt;

// "/programm/funktionen_xml/projekte/" + skript.
std::string Pfad(const char* skript);
// "benutzer", where sent, names the authenticated customer (an empty value counts as absent).
bool BenutzerPasst(const TAnfrage& anfrage);
// The same as a refusal: throws EUngueltigeAnfrage (FremderBenutzer) when it does not.
void BenutzerPruefen(const TAnfrage& anfrage);

// Every form field is well-formed UTF-8 (texts are stored as sent); throws
// EUngueltigeAnfrage otherwise.
void TexteUtf8Pruefen(const TAnfrage& anfrage);

// What the scripts decide by about one of the customer's projects.
struct TProjekt {
    long long Id = 0;
    std::string Bezeichnung;
    bool Abgeschlossen = false;
    std::string Bearbeiter; // the lock holder, "" = none
};

// The authenticated customer's project whose id is `id` (decimal digits only); nullopt for
// any other text and for a project of another customer, which counts as unknown.
std::optional<TProjekt> EigenesProjekt(TDatenbank& db, const TAnfrage& anfrage,
                                       const std::string& id);
// The same for the field "id"; throws EUngueltigeAnfrage (UnbekanntesProjekt) when there is
// none.
TProjekt EigenesProjekt(TDatenbank& db, const TAnfrage& anfrage);
// Throws EUngueltigeAnfrage for a closed project, which no save may change.
void OffenPruefen(const TProjekt& projekt);

using TSkript = TAntwort (*)(TKontext&, const TAnfrage&);

// Registers a script below the projects' path; a refusal (EUngueltigeAnfrage) becomes the
// error answer with each named count as "0".
void Eintragen(TRouter& router, TKontext& kontext, const char* methode, const char* skript,
               TSkript ausfuehren, std::vector<const char*> zaehler = {});
// A POST script whose answer the client checks: every failure is answered with a header,
// `meldung` for those that are not a refusal (Ablehnung::Geprueft).
void Geprueft(TRouter& router, TKontext& kontext, const char* skript, const char* meldung,
              TSkript ausfuehren);

} // namespace Projektanfrage

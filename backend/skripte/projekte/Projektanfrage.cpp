/*
 * Shared helpers for the project scripts: building paths, checking the sent customer and the UTF-8
 * form of fields, loading a project owned by the authenticated customer, and registration wrappers
 * that run a script through Ablehnung. A script typically checks the user, loads its project with
 * EigenesProjekt and calls OffenPruefen before any change. The wrappers turn the
 * EUngueltigeAnfrage these checks throw into the error answer.
 */
#include "backend/skripte/projekte/Projektanfrage.h"

#include "backend/kern/Ablehnung.h"
#include "backend/kern/Kodierung.h"
#include "backend/kern/Router.h"
#include "backend/kern/Zahlen.h"
#include "backend/speicher/Datenbank.h"

namespace Projektanfrage {

const char* const FremderBenutzer = "Der Benutzer stimmt nicht mit der Anmeldung überein.";
const char* const UnbekanntesProjekt = "Das Projekt wurde nicht gefunden.";

std::string Pfad(const char* skript) {
    return std::string("/programm/funktionen_xml/projekte/") + skript;
}

bool BenutzerPasst(const TAnfrage& anfrage) {
    const std::string benutzer = anfrage.Wert("benutzer");
    // An empty value passes just like an absent one; any other value must equal KundenNummer
    // exactly.
    return benutzer.empty() || benutzer == anfrage.KundenNummer;
}

void BenutzerPruefen(const TAnfrage& anfrage) {
    if (!BenutzerPasst(anfrage))
        throw EUngueltigeAnfrage(FremderBenutzer);
}

void TexteUtf8Pruefen(const TAnfrage& anfrage) {
    for (const auto& feld : anfrage.Formularfelder) {
        if (!Kodierung::IstUtf8(feld.Wert))
            throw EUngueltigeAnfrage("Ein Feld der Anfrage ist kein gültiges UTF-8.");
    }
}

std::optional<TProjekt> EigenesProjekt(TDatenbank& db, const TAnfrage& anfrage,
                                       const std::string& id) {
    // An id such as "12a" ends here as unknown, before any query is made.
    const auto nummer = Zahlen::Ziffern(id);
    if (!nummer)
        return std::nullopt;
    auto projekt = db.Vorbereiten("SELECT dokumentenbezeichnung, ist_abgeschlossen, bearbeiter "
                                  "FROM projekte WHERE id = ? AND kunden_id = ?");
    projekt.Binden(1, *nummer).Binden(2, anfrage.KundenId);
    if (!projekt.Schritt())
        return std::nullopt;
    return TProjekt{*nummer, projekt.Text(0), projekt.Zahl(1) != 0, projekt.Text(2)};
}

TProjekt EigenesProjekt(TDatenbank& db, const TAnfrage& anfrage) {
    auto projekt = EigenesProjekt(db, anfrage, anfrage.Wert("id"));
    if (!projekt)
        throw EUngueltigeAnfrage(UnbekanntesProjekt);
    return std::move(*projekt);
}

void OffenPruefen(const TProjekt& projekt) {
    if (projekt.Abgeschlossen)
        throw EUngueltigeAnfrage(
            "Das Projekt ist abgeschlossen und kann nicht mehr geändert werden.");
}

void Eintragen(TRouter& router, TKontext& kontext, const char* methode, const char* skript,
               TSkript ausfuehren, std::vector<const char*> zaehler) {
    router.Registrieren(Pfad(skript), methode,
                        [&kontext, ausfuehren, zaehler](const TAnfrage& anfrage) {
                            return Ablehnung::Ausfuehren(
                                kontext, zaehler, [&] { return ausfuehren(kontext, anfrage); });
                        });
}

void Geprueft(TRouter& router, TKontext& kontext, const char* skript, const char* meldung,
              TSkript ausfuehren) {
    router.Registrieren(Pfad(skript), "POST",
                        [&kontext, meldung, ausfuehren](const TAnfrage& anfrage) {
                            return Ablehnung::Geprueft(
                                kontext, meldung, [&] { return ausfuehren(kontext, anfrage); });
                        });
}

} // namespace Projektanfrage

/*
 * Registers the price route. An empty id is answered at once with an empty XML body. Any other
 * request runs Berechnen inside Artikelanfrage::Ausfuehren: it checks the user, reads the article
 * id and three numbers, and lets Preisberechnung compute. The description and three amounts then
 * go into the header record.
 */
#include "backend/skripte/artikel/PreisSkript.h"

#include "backend/kern/Kontext.h"
#include "backend/kern/Router.h"
#include "backend/kern/XmlAntwort.h"
#include "backend/skripte/artikel/Artikelanfrage.h"
#include "backend/skripte/artikel/Preisberechnung.h"

#include <string>

namespace {

// An empty field gives the default. Any other text must read as a number in millionths, or the
// request fails with Fehler 2, quoting the field's `name` and the text.
long long Zahl(const TAnfrage& anfrage, const char* feld, const char* name, long long vorgabe) {
    const std::string text = anfrage.Wert(feld);
    if (text.empty())
        return vorgabe;
    const auto wert = Preise::ZahlLesen(text);
    if (!wert)
        throw EUngueltigeAnfrage(std::string(name) + " \"" + text + "\" ist keine gültige Zahl.",
                                 2);
    return *wert;
}

TAntwort Berechnen(TKontext& kontext, const TAnfrage& anfrage) {
    Artikelanfrage::BenutzerPruefen(anfrage);
    TPreisanfrage preisanfrage;
    preisanfrage.ArtikelId = Artikelanfrage::ArtikelId(kontext.Datenbank, anfrage, "id");
    // 1000000 millionths is a quantity of 1.
    preisanfrage.Anzahl = Zahl(anfrage, "anzahl", "Die Anzahl", 1000000);
    preisanfrage.MassX = Zahl(anfrage, "massx", "Die Breite", 0);
    preisanfrage.MassY = Zahl(anfrage, "massy", "Die Höhe", 0);
    // Captures the request by reference. This is sound because preisanfrage, and the lambda with
    // it, ends within this call.
    preisanfrage.Option = [&anfrage](const std::string& name) { return anfrage.Wert(name); };
    const TPreisergebnis ergebnis = Preisberechnung::Berechnen(kontext.Datenbank, preisanfrage);
    TXmlAntwort antwort(kontext.Format);
    const auto kopf = antwort.Kopf();
    TXmlAntwort::Text(kopf, "Beschreibung", ergebnis.Beschreibung);
    antwort.Betrag(kopf, "PreisVKStueck", ergebnis.Preise.Stueck);
    antwort.Betrag(kopf, "PreisVKNetto", ergebnis.Preise.Netto);
    antwort.Betrag(kopf, "PreisVKEinheit", ergebnis.Preise.Einheit);
    return antwort.Antwort();
}

} // namespace

namespace PreisSkript {

void Registrieren(TRouter& router, TKontext& kontext) {
    router.Registrieren(Artikelanfrage::ArtikelPfad("artikel_preisberechnen.php"), "POST",
                        [&kontext](const TAnfrage& anfrage) {
                            // Checked before Ausfuehren and the user check, so an empty id never
                            // fails.
                            if (anfrage.Wert("id").empty())
                                return TAntwort::Daten("", "text/xml; charset=UTF-8");
                            return Artikelanfrage::Ausfuehren(
                                kontext, {}, [&] { return Berechnen(kontext, anfrage); });
                        });
}

} // namespace PreisSkript

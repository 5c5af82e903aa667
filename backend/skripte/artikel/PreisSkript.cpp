#include "backend/skripte/artikel/PreisSkript.h"

#include "backend/kern/Entitaeten.h"
#include "backend/kern/Kontext.h"
#include "backend/kern/Router.h"
#include "backend/kern/XmlAntwort.h"
#include "backend/skripte/artikel/Artikelanfrage.h"
#include "backend/skripte/artikel/Optionsdefinitionen.h"
#include "backend/skripte/artikel/Preise.h"
#include "backend/speicher/Datenbank.h"
#include "backend/speicher/Suchtext.h"

#include <set>
#include <string>

namespace {

const char* const ohnePreis = "Preiswert nicht definiert";
// Fields of the request itself; an option of that name could not be told from them.
const std::set<std::string> eigeneFelder{"id", "anzahl", "massx", "massy"};

struct TArtikel {
    long long Id = 0;
    long long Preisart = 1;
    long long Einheitspreis = 0;
    std::string Beschreibung;
    std::string ListenCode;
};

TArtikel ArtikelLesen(TDatenbank& db, const TAnfrage& anfrage) {
    const long long id = Artikelanfrage::ArtikelId(db, anfrage, "id");
    auto artikel = db.Vorbereiten(
        "SELECT preisart, einheitspreis, beschreibung, listencode FROM artikel WHERE id = ?");
    artikel.Binden(1, id);
    artikel.Schritt();
    return {id, artikel.Zahl(0), artikel.Zahl(1), artikel.Text(2), artikel.Text(3)};
}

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

// The surcharge of one chosen value: 0 when none is stored.
long long Zuschlag(TDatenbank& db, long long artikel, const std::string& name,
                   const std::string& wert) {
    auto preis = db.Vorbereiten("SELECT zuschlag, ohne_preis FROM optionspreise "
                                "WHERE artikel_id = ? AND name = ? AND wert = ?");
    preis.Binden(1, artikel).Binden(2, name).Binden(3, wert);
    if (!preis.Schritt())
        return 0;
    if (preis.Zahl(1) != 0)
        throw EUngueltigeAnfrage(ohnePreis);
    return preis.Zahl(0);
}

// Adds the surcharges of the chosen options and their lines of the description.
void OptionenLesen(TDatenbank& db, const TAnfrage& anfrage, const TArtikel& artikel,
                   TPreisangaben& angaben, std::string& beschreibung) {
    std::set<std::string> gesehen;
    for (const auto& definition : Optionsdefinitionen::Lesen(artikel.ListenCode)) {
        const std::string name = Suchtext::Falten(definition.Name);
        if (name.empty() || eigeneFelder.count(name) || !gesehen.insert(name).second)
            continue;
        const std::string wert = anfrage.Wert(name);
        if (wert.empty())
            continue;
        angaben.Zuschlaege += Zuschlag(db, artikel.Id, name, wert);
        beschreibung += "&lt;br&gt;" + Entitaeten::Kodieren(definition.Name + ": " + wert);
    }
}

// The price of the smallest band that holds the size.
long long Bandpreis(TDatenbank& db, long long artikel, long long breite, long long hoehe) {
    auto band = db.Vorbereiten(
        "SELECT preis FROM preisbaender WHERE artikel_id = ? AND bis_breite * 1000000 >= ? AND "
        "bis_hoehe * 1000000 >= ? ORDER BY bis_breite, bis_hoehe LIMIT 1");
    band.Binden(1, artikel).Binden(2, breite).Binden(3, hoehe);
    if (!band.Schritt())
        throw EUngueltigeAnfrage(ohnePreis);
    return band.Zahl(0);
}

TAntwort Berechnen(TKontext& kontext, const TAnfrage& anfrage) {
    Artikelanfrage::BenutzerPruefen(anfrage);
    const TArtikel artikel = ArtikelLesen(kontext.Datenbank, anfrage);
    TPreisangaben angaben{artikel.Preisart, artikel.Einheitspreis};
    angaben.Anzahl = Zahl(anfrage, "anzahl", "Die Anzahl", 1000000);
    angaben.MassX = Zahl(anfrage, "massx", "Die Breite", 0);
    angaben.MassY = Zahl(anfrage, "massy", "Die Höhe", 0);
    std::string beschreibung = artikel.Beschreibung;
    OptionenLesen(kontext.Datenbank, anfrage, artikel, angaben, beschreibung);
    if (artikel.Preisart == 4)
        angaben.Bandpreis = Bandpreis(kontext.Datenbank, artikel.Id, angaben.MassX, angaben.MassY);
    const auto preise = Preise::Berechnen(angaben);
    if (!preise)
        throw EUngueltigeAnfrage("Der Preis ist zu groß.", 2);
    TXmlAntwort antwort(kontext.Format);
    const auto kopf = antwort.Kopf();
    TXmlAntwort::Text(kopf, "Beschreibung", beschreibung);
    antwort.Betrag(kopf, "PreisVKStueck", preise->Stueck);
    antwort.Betrag(kopf, "PreisVKNetto", preise->Netto);
    antwort.Betrag(kopf, "PreisVKEinheit", preise->Einheit);
    return antwort.Antwort();
}

} // namespace

namespace PreisSkript {

void Registrieren(TRouter& router, TKontext& kontext) {
    router.Registrieren(Artikelanfrage::ArtikelPfad("artikel_preisberechnen.php"), "POST",
                        [&kontext](const TAnfrage& anfrage) {
                            if (anfrage.Wert("id").empty())
                                return TAntwort::Daten("", "text/xml; charset=UTF-8");
                            return Artikelanfrage::Ausfuehren(
                                kontext, {}, [&] { return Berechnen(kontext, anfrage); });
                        });
}

} // namespace PreisSkript

/*
 * Computes one article's price from the database. It reads the article row, then adds a surcharge
 * and a description line for each chosen option that the ListenCode defines. For kind 4 it also
 * looks up the size band, and it leaves the arithmetic to Preise::Berechnen. Every failure is
 * thrown as EUngueltigeAnfrage.
 */
#include "backend/skripte/artikel/Preisberechnung.h"

#include "backend/kern/Ablehnung.h"
#include "backend/kern/Entitaeten.h"
#include "backend/skripte/artikel/Optionsdefinitionen.h"
#include "backend/speicher/Datenbank.h"
#include "backend/speicher/Suchtext.h"

#include <set>

namespace {

const char* const ohnePreis = "Preiswert nicht definiert";
// Fields of the request itself; an option of that name could not be told from them.
const std::set<std::string> eigeneFelder{"id", "anzahl", "massx", "massy"};

struct TArtikel {
    long long Preisart = 1;
    long long Einheitspreis = 0;
    std::string Beschreibung;
    std::string ListenCode;
};

TArtikel ArtikelLesen(TDatenbank& db, long long id) {
    auto artikel = db.Vorbereiten(
        "SELECT preisart, einheitspreis, beschreibung, listencode FROM artikel WHERE id = ?");
    artikel.Binden(1, id);
    if (!artikel.Schritt())
        throw EUngueltigeAnfrage("Der Artikel wurde nicht gefunden.");
    return {artikel.Zahl(0), artikel.Zahl(1), artikel.Text(2), artikel.Text(3)};
}

// The surcharge of one chosen value: 0 when none is stored.
long long Zuschlag(TDatenbank& db, long long artikel, const std::string& name,
                   const std::string& wert) {
    auto preis = db.Vorbereiten("SELECT zuschlag, ohne_preis FROM optionspreise "
                                "WHERE artikel_id = ? AND name = ? AND wert = ?");
    preis.Binden(1, artikel).Binden(2, name).Binden(3, wert);
    if (!preis.Schritt())
        return 0;
    // A row marked ohne_preis fails the whole calculation; only a missing row costs nothing.
    if (preis.Zahl(1) != 0)
        throw EUngueltigeAnfrage(ohnePreis);
    return preis.Zahl(0);
}

// Adds the surcharges of the chosen options and their lines of the description.
void OptionenLesen(TDatenbank& db, const TPreisanfrage& anfrage, const TArtikel& artikel,
                   TPreisangaben& angaben, std::string& beschreibung) {
    std::set<std::string> gesehen;
    for (const auto& definition : Optionsdefinitionen::Lesen(artikel.ListenCode)) {
        const std::string name = Suchtext::Falten(definition.Name);
        // Names are compared folded, so "Farbe" and "farbe" are one option and only the first
        // definition counts. A name equal to a request field is skipped, because its request value
        // belongs to that field.
        if (name.empty() || eigeneFelder.count(name) || !gesehen.insert(name).second)
            continue;
        const std::string wert = anfrage.Option ? anfrage.Option(name) : std::string();
        if (wert.empty())
            continue;
        angaben.Zuschlaege += Zuschlag(db, anfrage.ArtikelId, name, wert);
        // The line break is entity-encoded and the text goes through Kodieren, so the description
        // stays entity-encoded. The line shows the unfolded name.
        beschreibung += "&lt;br&gt;" + Entitaeten::Kodieren(definition.Name + ": " + wert);
    }
}

// The price of the smallest band that holds the size.
long long Bandpreis(TDatenbank& db, long long artikel, long long breite, long long hoehe) {
    // Band limits are scaled by a million to match sizes in millionths. Ordering by width, then
    // height, takes the narrowest covering band. For example, bands 100x200 and 150x100 and a size
    // of 120x80 give the 150x100 band.
    auto band = db.Vorbereiten(
        "SELECT preis FROM preisbaender WHERE artikel_id = ? AND bis_breite * 1000000 >= ? AND "
        "bis_hoehe * 1000000 >= ? ORDER BY bis_breite, bis_hoehe LIMIT 1");
    band.Binden(1, artikel).Binden(2, breite).Binden(3, hoehe);
    if (!band.Schritt())
        throw EUngueltigeAnfrage(ohnePreis);
    return band.Zahl(0);
}

} // namespace

namespace Preisberechnung {

TPreisergebnis Berechnen(TDatenbank& db, const TPreisanfrage& anfrage) {
    const TArtikel artikel = ArtikelLesen(db, anfrage.ArtikelId);
    TPreisangaben angaben{artikel.Preisart, artikel.Einheitspreis};
    angaben.Anzahl = anfrage.Anzahl;
    angaben.MassX = anfrage.MassX;
    angaben.MassY = anfrage.MassY;
    TPreisergebnis ergebnis;
    ergebnis.Beschreibung = artikel.Beschreibung;
    OptionenLesen(db, anfrage, artikel, angaben, ergebnis.Beschreibung);
    // Only kind 4 uses a band. Because options are read first, a value without price fails before
    // a missing band does.
    if (artikel.Preisart == 4)
        angaben.Bandpreis = Bandpreis(db, anfrage.ArtikelId, angaben.MassX, angaben.MassY);
    const auto preise = Preise::Berechnen(angaben);
    if (!preise)
        throw EUngueltigeAnfrage("Der Preis ist zu groß.", 2);
    ergebnis.Preise = *preise;
    return ergebnis;
}

} // namespace Preisberechnung

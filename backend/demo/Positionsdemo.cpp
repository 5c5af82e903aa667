/*
 * Collects the position rows of a demo project in memory and writes them in one call. Artikel
 * reads the article by its number, prices it through Preisberechnung and fills a row from both
 * results. The other adders go through Zeile, which sets only kind, encoded text, amount and order
 * index. MassArtikel and Lagerbuchungen change the last row, so at least one row must be added
 * before them. Speichern hands the whole list to Positionen::Ersetzen, and the builder keeps its
 * rows and article counter afterwards.
 */
#include "backend/demo/Positionsdemo.h"

#include "backend/kern/BackendFehler.h"
#include "backend/kern/Entitaeten.h"
#include "backend/skripte/artikel/Preisberechnung.h"
#include "backend/speicher/Datenbank.h"

#include <cstdio>

namespace {

struct TDemoartikel {
    long long Id = 0;
    long long Preisart = 1;
    std::string ListenCode;
    std::string Beschreibung;
};

// Throws when no article has the number. Only the first matching row is read.
TDemoartikel ArtikelLesen(TDatenbank& db, const std::string& nummer) {
    auto artikel = db.Vorbereiten(
        "SELECT id, preisart, listencode, beschreibung FROM artikel WHERE artikelnummer = ?");
    artikel.Binden(1, nummer);
    if (!artikel.Schritt())
        throw EBackendFehler("Demo-Artikel " + nummer + " fehlt");
    return {artikel.Zahl(0), artikel.Zahl(1), artikel.Text(2), artikel.Text(3)};
}

// Pads to at least three digits: 7 gives "007", while 1000 stays "1000" because more digits are
// kept.
std::string Dreistellig(int nummer) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", nummer);
    return text;
}

} // namespace

TPositionsdemo::TPositionsdemo(TDatenbank& db)
    : db(db) {}

TPositionsdemo& TPositionsdemo::Artikel(const std::string& nummer, long long menge, long long massx,
                                        long long massy, const TOptionen& optionen) {
    const TDemoartikel artikel = ArtikelLesen(db, nummer);
    TPreisanfrage anfrage;
    anfrage.ArtikelId = artikel.Id;
    // The row keeps quantity and sizes as given. The price request gets them multiplied by 10000,
    // so 200 becomes 2000000.
    anfrage.Anzahl = menge * 10000;
    anfrage.MassX = massx * 10000;
    anfrage.MassY = massy * 10000;
    // The lambda captures the options by reference, which holds only while Berechnen runs below.
    // It returns the first value whose name matches, or an empty string for an option not listed.
    anfrage.Option = [&optionen](const std::string& name) {
        for (const auto& [option, wert] : optionen) {
            if (option == name)
                return wert;
        }
        return std::string();
    };
    const TPreisergebnis preis = Preisberechnung::Berechnen(db, anfrage);
    TPositionssatz p;
    p.Typ = artikel.Preisart;
    p.TextOriginal = artikel.Beschreibung;
    p.Eigenschaften = artikel.ListenCode;
    p.ArtikelId = std::to_string(artikel.Id);
    // Each option becomes "name TAB value CR LF", so farbe braun and antrieb Motor give
    // "farbe\tbraun\r\nantrieb\tMotor\r\n".
    for (const auto& [option, wert] : optionen)
        p.EigenschaftenWerte += option + "\t" + wert + "\r\n";
    // Only article rows advance this counter. A heading followed by two articles numbers the
    // articles "001" and "002".
    p.Nummer = Dreistellig(++artikelnummer);
    p.Matchcode = Entitaeten::Kodieren(nummer);
    // The description from the price result is stored without entity encoding, while the article
    // number above is encoded.
    p.Text = preis.Beschreibung;
    p.Menge = menge;
    p.MassX = massx;
    p.MassY = massy;
    p.BetragNetto = preis.Preise.Netto;
    // PosIndex is the 1-based place in the whole list and counts every kind of row.
    p.PosIndex = std::to_string(positionen.size() + 1);
    positionen.push_back(std::move(p));
    return *this;
}

TPositionsdemo& TPositionsdemo::Zeile(long long typ, const std::string& text, long long betrag) {
    TPositionssatz p;
    p.Typ = typ;
    // Text of non-article rows is entity-encoded here, so "&" in a heading is stored encoded.
    p.Text = Entitaeten::Kodieren(text);
    p.BetragNetto = betrag;
    p.PosIndex = std::to_string(positionen.size() + 1);
    positionen.push_back(std::move(p));
    return *this;
}

TPositionsdemo& TPositionsdemo::Text(const std::string& text) {
    return Zeile(0, text);
}

TPositionsdemo& TPositionsdemo::Ueberschrift(const std::string& text) {
    return Zeile(10, text);
}

TPositionsdemo& TPositionsdemo::Summenzeile(const std::string& text, long long betrag) {
    return Zeile(11, text, betrag);
}

TPositionsdemo& TPositionsdemo::Zwischensumme(const std::string& text) {
    return Zeile(Positionen::Zwischensumme, text);
}

TPositionsdemo& TPositionsdemo::Projektzwischensumme(const std::string& text) {
    return Zeile(Positionen::Projektzwischensumme, text);
}

TPositionsdemo& TPositionsdemo::MassArtikel() {
    // Through a temporary: gcc 12 warns falsely (-Wrestrict) about the literal assigned here.
    positionen.back().MassArtikel = std::string("1");
    return *this;
}

TPositionsdemo& TPositionsdemo::Lagerbuchungen(const std::string& text) {
    positionen.back().Lagerbuchungen = text;
    return *this;
}

void TPositionsdemo::Speichern(long long projekt) const {
    // The rows stay in the builder, so a second call writes the same list again.
    Positionen::Ersetzen(db, projekt, positionen);
}

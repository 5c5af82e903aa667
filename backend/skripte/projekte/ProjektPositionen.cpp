/*
 * Lists and replaces the positions of one of the customer's projects. Anzeigen joins each position
 * to its article and sends rows in `seq` order through Zeile, whose field order must match the
 * SELECT's column order. Speichern reads the numbered request fields such as "typ1", "format1"
 * through TPositionsfelder, checks every position, and only then hands the whole set to
 * Positionen::Ersetzen in one transaction.
 */
#include "backend/skripte/projekte/ProjektPositionen.h"

#include "backend/kern/Ablehnung.h"
#include "backend/kern/Entitaeten.h"
#include "backend/kern/Kontext.h"
#include "backend/kern/XmlAntwort.h"
#include "backend/kern/Zahlen.h"
#include "backend/skripte/artikel/Preise.h"
#include "backend/skripte/projekte/Projektanfrage.h"
#include "backend/speicher/Datenbank.h"
#include "backend/speicher/Positionen.h"
#include "backend/speicher/Transaktion.h"

#include <string>
#include <vector>

namespace {

using namespace Projektanfrage;

// At most 999 positions per request; a present 1000th is refused.
constexpr long long hoechstePositionen = 999;
// Accepted type codes run from 0 to 99.
constexpr long long hoechsteArt = 99;

void Zeile(TXmlAntwort& antwort, const TAnweisung& position) {
    const auto satz = antwort.Datensatz();
    TXmlAntwort::Ganzzahl(satz, "ID", position.Zahl(0));
    TXmlAntwort::Ganzzahl(satz, "Typ", position.Zahl(1));
    // Texts start at column 2 in this order and must line up with the SELECT in Anzeigen:
    // "Artikelnummer" is column 10, the COALESCE over a.artikelnummer.
    static const char* const texte[] = {"Format",
                                        "PosIndex",
                                        "TextOriginal",
                                        "MassArtikel",
                                        "Eigenschaften",
                                        "ArtikelID",
                                        "EigenschaftenWerte",
                                        "Lagerbuchungen",
                                        "Artikelnummer",
                                        "Bestellnummer",
                                        "Nummer",
                                        "Matchcode",
                                        "Text"};
    int spalte = 2;
    for (const char* name : texte)
        TXmlAntwort::Text(satz, name, position.Text(spalte++));
    // After the 13 texts spalte is 15, so Menge, MassX, MassY and BetragNetto read columns 15 to
    // 18.
    for (const char* name : {"Menge", "MassX", "MassY", "BetragNetto"})
        antwort.Betrag(satz, name, position.Zahl(spalte++));
}

TAntwort Anzeigen(TKontext& kontext, const TAnfrage& anfrage) {
    BenutzerPruefen(anfrage);
    const TProjekt projekt = EigenesProjekt(kontext.Datenbank, anfrage);
    // The article by the exact text of the id: the first condition finds it by its key, the
    // second leaves out texts such as "05" that only read as its number.
    auto positionen = kontext.Datenbank.Vorbereiten(
        "SELECT p.id, p.typ, p.format, p.posindex, p.textoriginal, p.massartikel, "
        "p.eigenschaften, p.artikel_id, p.eigenschaftenwerte, p.lagerbuchungen, "
        "COALESCE(a.artikelnummer, ''), COALESCE(a.bestellnummer, ''), p.nummer, p.matchcode, "
        "p.text, p.menge, p.massx, p.massy, p.betrag_netto FROM positionen p "
        "LEFT JOIN artikel a ON a.id = p.artikel_id AND CAST(a.id AS TEXT) = p.artikel_id "
        "WHERE p.projekt_id = ? ORDER BY p.seq");
    positionen.Binden(1, projekt.Id);
    TXmlAntwort antwort(kontext.Format);
    long long anzahl = 0;
    // A position whose article is missing still counts; COALESCE sends empty article and order
    // numbers for it.
    for (; positionen.Schritt(); ++anzahl)
        Zeile(antwort, positionen);
    TXmlAntwort::Ganzzahl(antwort.Kopf(), "Datensaetze", anzahl);
    return antwort.Antwort();
}

// The fields of position j.
class TPositionsfelder {
public:
    // j becomes the suffix of every field name, so position 3's type is read from "typ3".
    TPositionsfelder(const TAnfrage& anfrage, long long j)
        : anfrage(anfrage)
        , j(std::to_string(j)) {}

    // A position exists when its "typ" field is present; its other fields may be absent and then
    // read as empty.
    bool Vorhanden() const { return anfrage.Feld("typ" + j) != nullptr; }
    std::string Text(const char* name) const { return anfrage.Wert(name + j); }

    long long Art() const {
        const std::string text = Text("typ");
        const auto art = Zahlen::Ziffern(text);
        if (!art || *art > hoechsteArt)
            throw EUngueltigeAnfrage(Ort() + "die Art \"" + text + "\" ist ungültig.");
        return *art;
    }

    std::string MassArtikel() const {
        const std::string text = Text("massartikel");
        // An absent flag is stored as "0"; only "0" and "1" are kept, as text.
        if (text.empty())
            return "0";
        if (text != "0" && text != "1")
            throw EUngueltigeAnfrage(Ort() + "\"massartikel\" muss 0 oder 1 sein.");
        return text;
    }

    long long Zahl(const char* name) const {
        const std::string text = Text(name);
        // An absent number is 0; a present text that HundertstelLesen rejects is refused with code
        // 2 and the position's prefix.
        if (text.empty())
            return 0;
        const auto wert = Preise::HundertstelLesen(text);
        if (!wert)
            throw EUngueltigeAnfrage(Ort() + "\"" + text + "\" ist keine gültige Zahl.", 2);
        return *wert;
    }

private:
    // Prefix for messages, e.g. "Position 3: ".
    std::string Ort() const { return "Position " + j + ": "; }

    const TAnfrage& anfrage;
    std::string j;
};

TPositionssatz PositionLesen(const TPositionsfelder& felder) {
    TPositionssatz p;
    p.Typ = felder.Art();
    p.Format = felder.Text("format");
    p.PosIndex = felder.Text("posindex");
    p.TextOriginal = felder.Text("textoriginal");
    p.MassArtikel = felder.MassArtikel();
    p.Eigenschaften = felder.Text("eigenschaften");
    p.ArtikelId = felder.Text("artikelid");
    p.EigenschaftenWerte = felder.Text("eigenschaftenwerte");
    // Only the stock bookings are entity-decoded before storing; the other texts are kept as sent.
    p.Lagerbuchungen = Entitaeten::Dekodieren(felder.Text("lagerbuchungen"));
    p.Nummer = felder.Text("nummer");
    p.Matchcode = felder.Text("matchcode");
    p.Text = felder.Text("text");
    p.Menge = felder.Zahl("menge");
    p.MassX = felder.Zahl("massx");
    p.MassY = felder.Zahl("massy");
    p.BetragNetto = felder.Zahl("betragnetto");
    return p;
}

// Every position is read and checked before anything is written.
std::vector<TPositionssatz> PositionenLesen(const TAnfrage& anfrage) {
    std::vector<TPositionssatz> positionen;
    // Numbering starts at 1 and ends at the first missing "typ": with typ1, typ2 and typ4, two
    // positions are read and position 4 is ignored.
    for (long long j = 1;; ++j) {
        const TPositionsfelder felder(anfrage, j);
        if (!felder.Vorhanden())
            return positionen;
        // Tested only once position j exists, so exactly 999 positions pass and a present
        // "typ1000" is refused.
        if (j > hoechstePositionen)
            throw EUngueltigeAnfrage("Ein Projekt hat höchstens " +
                                     std::to_string(hoechstePositionen) + " Positionen.");
        positionen.push_back(PositionLesen(felder));
    }
}

TAntwort Speichern(TKontext& kontext, const TAnfrage& anfrage) {
    BenutzerPruefen(anfrage);
    TexteUtf8Pruefen(anfrage);
    const TProjekt projekt = EigenesProjekt(kontext.Datenbank, anfrage);
    OffenPruefen(projekt);
    // Read before the transaction opens, so a bad field throws with nothing begun; a request
    // without "typ1" yields an empty list, which is passed on as it is.
    auto positionen = PositionenLesen(anfrage);
    TTransaktion transaktion(kontext.Datenbank);
    Positionen::Ersetzen(kontext.Datenbank, projekt.Id, std::move(positionen));
    transaktion.Bestaetigen();
    return TXmlAntwort(kontext.Format).Antwort();
}

} // namespace

namespace ProjektPositionen {

void Registrieren(TRouter& router, TKontext& kontext) {
    Eintragen(router, kontext, "GET", "projekte_positionen_anzeigen.php", Anzeigen,
              {"Datensaetze"});
    // Saving goes through Geprueft with its failure text, like the head save; the list uses
    // Eintragen and GET.
    Geprueft(router, kontext, "projekte_positionen_speichern.php",
             "Die Positionen konnten nicht gespeichert werden.", Speichern);
}

} // namespace ProjektPositionen

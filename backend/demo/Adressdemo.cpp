/*
 * Inserts four demo delivery addresses for customers that already exist, and rebuilds the delivery
 * address text that a project stores for one of them. Anlegen binds each table row to one prepared
 * INSERT … SELECT and resets it between rows. Lieferanschrift reads a single row back, decodes the
 * encoded fields and re-encodes the joined text.
 */
#include "backend/demo/Adressdemo.h"

#include "backend/kern/BackendFehler.h"
#include "backend/kern/Entitaeten.h"
#include "backend/speicher/Datenbank.h"

#include <vector>

namespace {

struct TDemoadresse {
    const char* Kunde;
    std::string Name; // lines joined by CR LF
    const char* Strasse;
    const char* Plz;
    const char* Ort;
    const char* Ortsteil;
    const char* Land;
    const char* Telefon;
};

const std::vector<TDemoadresse> adressen{
    {"10001", "Wohnbau Lindner GmbH", "Musterstraße 12", "33602", "Bielefeld", "", "Deutschland",
     "0521 987654-0"},
    {"10001", "Alpenblick Bau GmbH", "Bergstraße 7", "5020", "Salzburg", "  Liefering  ",
     "Österreich", "+43 662 123456"},
    {"10001", "Schulte & Partner Immobilien\r\nBaustelle Lindenhof", "Lindenhof 3", "33619",
     "Bielefeld", "Schildesche", "Deutschland", "0521 556677 (Bauleitung & Lager)"},
    {"10002", "Hafenkante Projekt GmbH", "Am Sandtorkai 4", "20457", "Hamburg", "HafenCity",
     "Deutschland", "040 3344556"},
};

// Strips only blanks at both ends; tabs and other whitespace stay. An empty text, or one made only
// of blanks, gives an empty string. Example: "  Liefering  " gives "Liefering".
std::string Getrimmt(const std::string& text) {
    const std::size_t anfang = text.find_first_not_of(' ');
    if (anfang == std::string::npos)
        return {};
    return text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

} // namespace

namespace Adressdemo {

void Anlegen(TDatenbank& db) {
    // The customer id comes from kunden by number. A number with no customer makes the SELECT
    // empty, so that row inserts nothing and raises no error.
    auto anweisung = db.Vorbereiten(
        "INSERT INTO adressen (kunden_id, name, strasse, plz, ort, ortsteil, land, telefon) "
        "SELECT id, ?, ?, ?, ?, ?, ?, ? FROM kunden WHERE nummer = ?");
    for (const auto& adresse : adressen) {
        anweisung.Binden(1, Entitaeten::Kodieren(adresse.Name))
            .Binden(2, adresse.Strasse)
            .Binden(3, adresse.Plz)
            .Binden(4, adresse.Ort)
            .Binden(5, adresse.Ortsteil)
            .Binden(6, Entitaeten::Kodieren(adresse.Land))
            .Binden(7, Entitaeten::Kodieren(adresse.Telefon))
            .Binden(8, adresse.Kunde);
        anweisung.Ausfuehren();
        // Resetting lets the same prepared statement be bound and run again for the next address.
        anweisung.Zuruecksetzen();
    }
}

std::string Lieferanschrift(TDatenbank& db, long long adresse) {
    auto anweisung =
        db.Vorbereiten("SELECT name, strasse, plz, ort, ortsteil, land FROM adressen WHERE id = ?");
    anweisung.Binden(1, adresse);
    if (!anweisung.Schritt())
        throw EBackendFehler("Demo-Adresse " + std::to_string(adresse) + " fehlt");
    const std::string ortsteil = Getrimmt(anweisung.Text(4));
    const std::string land = Entitaeten::Dekodieren(anweisung.Text(5));
    // Street, postcode and town are used as read, without decoding. Address 2 gives "Alpenblick
    // Bau GmbH", "Bergstraße 7", an empty line, "5020 Salzburg Liefering" and "Österreich", joined
    // by CR LF, because its country is not "Deutschland".
    std::string text = Entitaeten::Dekodieren(anweisung.Text(0)) + "\r\n" + anweisung.Text(1) +
                       "\r\n\r\n" + anweisung.Text(2) + " " + anweisung.Text(3) +
                       (ortsteil.empty() ? "" : " " + ortsteil);
    if (!land.empty() && land != "Deutschland")
        text += "\r\n" + land;
    return Entitaeten::Kodieren(text);
}

} // namespace Adressdemo

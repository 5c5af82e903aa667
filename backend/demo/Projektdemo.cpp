#include "backend/demo/Projektdemo.h"

#include "backend/kern/BackendFehler.h"
#include "backend/kern/Datum.h"
#include "backend/speicher/Datenbank.h"

#include <array>
#include <chrono>
#include <vector>

namespace {

using namespace std::chrono;

struct TDemoprojekt {
    std::string Bezeichnung;
    std::string Datum; // ISO
    std::string Komission;
    std::string Sachbearbeiter;
    long long Lieferart = 0;
    long long Betrag = 0; // hundredths
    bool Abgeschlossen = false;
    std::string Bearbeiter;
};

struct TKunde {
    long long Id = 0;
    std::string Anschrift; // entity-encoded, as stored
};

const std::array<const char*, 18> komissionen{
    "Umbau Bäckerei Groß & Söhne",  "Wintergarten Fam. Özdemir",
    "Reihenhaus Lärchenweg 7",      "Praxis Dr. Weiß & Kollegen",
    "Altbausanierung Kirchplatz 3", "Kita Sonnenblume – Anbau",
    "Bürogebäude Hafenstraße",      "Einfamilienhaus Schäfer",
    "Garage & Carport Neumann",     "Dachgeschoss Müllerstraße 21",
    "Ferienwohnung Seeblick",       "Gewerbehalle Nord, Tor 2",
    "Balkonverglasung Jäger",       "Stadtvilla Rosenhöhe",
    "Ladenlokal Brückenstraße 5",   "Wohnung Krämer, 2. OG",
    "Pflegeheim St. Georg",         "Doppelhaushälfte Fuchs & Meier"};
const std::array<const char*, 4> sachbearbeiter{"Jens Müller", "Anna Schäfer", "", "Jörg Weiß"};

constexpr sys_days historieAb = sys_days{year{2024} / December / 2};
constexpr int historie = 58;

TKunde Kunde(TDatenbank& db, const std::string& nummer) {
    auto anweisung = db.Vorbereiten("SELECT id, anschrift FROM kunden WHERE nummer = ?");
    anweisung.Binden(1, nummer);
    if (!anweisung.Schritt())
        throw EBackendFehler("Demo-Kunde " + nummer + " fehlt");
    return {anweisung.Zahl(0), anweisung.Text(1)};
}

TAnweisung ProjektAnweisung(TDatenbank& db) {
    return db.Vorbereiten(
        "INSERT INTO projekte (kunden_id, dokumentenbezeichnung, datum, komission, "
        "sachbearbeiter, lieferart, kundenanschrift, betrag_netto, ist_abgeschlossen, "
        "bearbeiter) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

void Einfuegen(TAnweisung& anweisung, const TKunde& kunde, const TDemoprojekt& projekt) {
    anweisung.Binden(1, kunde.Id)
        .Binden(2, projekt.Bezeichnung)
        .Binden(3, projekt.Datum)
        .Binden(4, projekt.Komission)
        .Binden(5, projekt.Sachbearbeiter)
        .Binden(6, projekt.Lieferart)
        .Binden(7, kunde.Anschrift)
        .Binden(8, projekt.Betrag)
        .Binden(9, projekt.Abgeschlossen ? 1LL : 0LL)
        .Binden(10, projekt.Bearbeiter);
    anweisung.Ausfuehren();
    anweisung.Zuruecksetzen();
}

// Project i of the history: about every twelve days; every fifth shares its day with the
// one before, every eleventh was back-dated, so that date order and id order differ.
TDemoprojekt Historie(int i) {
    int tag = 12 * i - (i % 5 == 4 ? 12 : 0) - (i % 11 == 10 ? 40 : 0);
    const int runde = i / static_cast<int>(komissionen.size());
    std::string komission = komissionen[static_cast<std::size_t>(i) % komissionen.size()];
    if (runde > 0)
        komission += " – BA " + std::to_string(runde + 1);
    const long long betrag = i % 7 == 0 ? 0 : (i * 7919LL + 1237) * 131 % 2500000 + 9900;
    return {i % 3 == 2 ? "Bestellung" : "Angebot",
            Datum::Iso(historieAb + days{tag}),
            komission,
            sachbearbeiter[static_cast<std::size_t>(i) % sachbearbeiter.size()],
            (i + i / 3) % 3,
            betrag,
            false,
            ""};
}

const std::vector<TDemoprojekt> besondere{
    {"Bestellung", "2026-11-02", "Mehrfamilienhaus Köhler & Partner", "Jens Müller", 1, 1874520,
     true, ""},
    {"Angebot", "2026-11-16", "Wohnanlage Am Südhang, Haus 3", "Anna Schäfer", 2, 964380, false,
     "10001@ANDERERPC"},
    {"Bestellung", "2026-11-20", "Sanierung Grundschule Lindenhof", "Jens Müller", 0, 523610, false,
     ""},
    {"Angebot", "2026-11-27", "Neubau Musterstraße 12", "Jens Müller", 0, 0, false, ""},
};

const std::vector<TDemoprojekt> zweiterKunde{
    {"Angebot", "2026-10-05", "Neubau Hafenkante 4", "Heike Krüger", 0, 1288000, false, ""},
    {"Bestellung", "2026-10-20", "Sanierung Speicherstadt", "Heike Krüger", 1, 417250, false,
     "10002@KRUEGER-PC"},
    {"Angebot", "2026-11-12", "Fenstertausch Schwachhausen", "", 2, 276990, false, ""},
};

void BestellungAnlegen(TDatenbank& db, long long projekt, long long betrag) {
    auto anweisung = db.Vorbereiten(
        "INSERT INTO bestellungen (projekt_id, zeit, betrag_netto) VALUES (?, ?, ?)");
    anweisung.Binden(1, projekt).Binden(2, "2026-11-03T09:15:00.000Z").Binden(3, betrag);
    anweisung.Ausfuehren();
}

} // namespace

namespace Projektdemo {

void Anlegen(TDatenbank& db) {
    auto anweisung = ProjektAnweisung(db);
    const TKunde demokunde = Kunde(db, "10001");
    for (int i = 0; i < historie; ++i)
        Einfuegen(anweisung, demokunde, Historie(i));
    for (const auto& projekt : besondere) {
        Einfuegen(anweisung, demokunde, projekt);
        if (projekt.Abgeschlossen)
            BestellungAnlegen(db, db.LetzteId(), projekt.Betrag);
    }
    const TKunde zweiter = Kunde(db, "10002");
    for (const auto& projekt : zweiterKunde)
        Einfuegen(anweisung, zweiter, projekt);
}

void Massendaten(TDatenbank& db, const std::string& nummer, long long anzahl) {
    auto anweisung = ProjektAnweisung(db);
    const TKunde kunde = Kunde(db, nummer);
    const sys_days letzter = historieAb - days{2};
    for (long long k = 1; k <= anzahl; ++k) {
        const TDemoprojekt projekt{k % 3 == 0 ? "Bestellung" : "Angebot",
                                   Datum::Iso(letzter - days{k % 9000}),
                                   "Serienprojekt " + std::to_string(k),
                                   "Jens Müller",
                                   k % 3,
                                   k * 3719 % 2000000,
                                   false,
                                   ""};
        Einfuegen(anweisung, kunde, projekt);
    }
}

} // namespace Projektdemo

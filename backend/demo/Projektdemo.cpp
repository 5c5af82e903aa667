/*
 * Creates the demo projects with their positions. Anlegen first inserts the generated history of
 * customer "10001", then the fixed special projects of both customers. Each head is inserted
 * through one shared prepared statement, and its positions are then built by a TPositionsdemo
 * callback and saved under the returned id; closed heads also get an order row. Massendaten
 * inserts heads only, with made-up totals, and ProjektAnlegen inserts a single head under a chosen
 * id. Einfuegen resets the statement after each run so the next project can be bound to it.
 */
#include "backend/demo/Projektdemo.h"

#include "backend/demo/Adressdemo.h"
#include "backend/demo/Positionsdemo.h"
#include "backend/kern/BackendFehler.h"
#include "backend/kern/Datum.h"
#include "backend/speicher/Datenbank.h"

#include <array>
#include <chrono>
#include <functional>
#include <vector>

namespace {

using namespace std::chrono;

using TPositionen = std::function<void(TPositionsdemo&)>;

struct TKunde {
    long long Id = 0;
    std::string Anschrift; // entity-encoded, as stored
};

// History project i takes entry i % 18. From the 19th project on, a " – BA n" suffix keeps
// repeated names apart.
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
// The empty entry leaves every fourth history project without a clerk.
const std::array<const char*, 4> sachbearbeiter{"Jens Müller", "Anna Schäfer", "", "Jörg Weiß"};

constexpr sys_days historieAb = sys_days{year{2024} / December / 2};
// Number of generated history projects, dated from historieAb onwards.
constexpr int historie = 58;

// Throws when the customer number does not exist. The address text is copied unchanged into every
// head of that customer.
TKunde Kunde(TDatenbank& db, const std::string& nummer) {
    auto anweisung = db.Vorbereiten("SELECT id, anschrift FROM kunden WHERE nummer = ?");
    anweisung.Binden(1, nummer);
    if (!anweisung.Schritt())
        throw EBackendFehler("Demo-Kunde " + nummer + " fehlt");
    return {anweisung.Zahl(0), anweisung.Text(1)};
}

// The id 0 stands for the next free one.
TAnweisung ProjektAnweisung(TDatenbank& db) {
    // NULLIF turns a bound 0 into NULL, which leaves the choice of id to the database.
    return db.Vorbereiten(
        "INSERT INTO projekte (id, kunden_id, dokumentenbezeichnung, datum, komission, "
        "sachbearbeiter, lieferart, kundenanschrift, betrag_netto, ist_abgeschlossen, "
        "bearbeiter, adress_id, adressanschrift) "
        "VALUES (NULLIF(?, 0), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

long long Einfuegen(TDatenbank& db, TAnweisung& anweisung, const TKunde& kunde,
                    const TDemoprojekt& projekt, long long id = 0) {
    // The delivery address text is looked up only when AdressId is set. With 0 the head stores an
    // empty text and AdressId 0.
    const std::string lieferanschrift =
        projekt.AdressId != 0 ? Adressdemo::Lieferanschrift(db, projekt.AdressId) : "";
    // Betrag is bound as given, which is 0 for the history and special heads.
    anweisung.Binden(1, id)
        .Binden(2, kunde.Id)
        .Binden(3, projekt.Bezeichnung)
        .Binden(4, projekt.Datum)
        .Binden(5, projekt.Komission)
        .Binden(6, projekt.Sachbearbeiter)
        .Binden(7, projekt.Lieferart)
        .Binden(8, kunde.Anschrift)
        .Binden(9, projekt.Betrag)
        .Binden(10, projekt.Abgeschlossen ? 1LL : 0LL)
        .Binden(11, projekt.Bearbeiter)
        .Binden(12, projekt.AdressId)
        .Binden(13, lieferanschrift);
    anweisung.Ausfuehren();
    // Resetting after each run lets the same prepared statement be bound again for the next
    // project in the callers' loops.
    anweisung.Zuruecksetzen();
    return db.LetzteId();
}

// Project i of the history: about every twelve days; every fifth shares its day with the
// one before, every eleventh was back-dated, so that date order and id order differ.
TDemoprojekt Historie(int i) {
    // Example: i 8 gives 96 and i 9 gives 108 - 12 = 96, the same day. i 10 gives 120 - 40 = 80,
    // which is earlier than both, so ids and dates run in different orders.
    int tag = 12 * i - (i % 5 == 4 ? 12 : 0) - (i % 11 == 10 ? 40 : 0);
    // Example: i 20 is in round 1, takes entry 20 % 18 = 2 and gets " – BA 2".
    const int runde = i / static_cast<int>(komissionen.size());
    std::string komission = komissionen[static_cast<std::size_t>(i) % komissionen.size()];
    if (runde > 0)
        komission += " – BA " + std::to_string(runde + 1);
    // Delivery code (i + i / 3) % 3 gives 0, 1, 2, 1, 2, 0 for i 0 to 5, so all three codes
    // appear. The total is 0, the head is open, has no lock holder and has no address.
    return {i % 3 == 2 ? "Bestellung" : "Angebot",
            Datum::Iso(historieAb + days{tag}),
            komission,
            sachbearbeiter[static_cast<std::size_t>(i) % sachbearbeiter.size()],
            (i + i / 3) % 3,
            0,
            false,
            "",
            0};
}

struct TSortiment {
    const char* Nummer;
    long long Menge; // hundredths
    long long MassX;
    long long MassY;
};

// What the history projects hold, in turn: every kind, sizes within the price bands.
const std::vector<TSortiment> sortiment{
    {"RP200", 200, 12000, 15000}, {"FS120", 400, 15000, 10000}, {"ZB100", 200, 10000, 10000},
    {"RK400", 100, 12000, 13000}, {"RP230", 100, 9000, 12000},  {"MO320", 100, 10000, 10000},
    {"HS311", 300, 10000, 10000}, {"RP220", 100, 25000, 16000}, {"AL1002", 200, 18000, 10000},
    {"RP240", 200, 11000, 14000}, {"WS401", 200, 10000, 10000}, {"SO3004", 100, 20000, 18000},
    {"AL1003", 100, 8000, 6000},  {"ZS410", 100, 10000, 10000}, {"SO3001", 100, 10000, 10000},
};

// Projects with i % 7 == 0 get only a heading and a text. The others get 2 + i % 4 articles from
// the assortment, starting at index i * 3. Example: i 1 takes indices 3, 4 and 5 (RK400, RP230,
// MO320), each with 100 added to its quantity.
void HistoriePositionen(TPositionsdemo& positionen, int i) {
    positionen.Ueberschrift(i % 2 == 0 ? "Fenster Erdgeschoss" : "Wohnbereich");
    if (i % 7 == 0) {
        positionen.Text("Aufmaß folgt nach dem Ortstermin.\r\nPreise nach Aufmaß & Auswahl.");
        return;
    }
    const int artikel = 2 + i % 4;
    for (int k = 0; k < artikel; ++k) {
        const auto& s = sortiment[static_cast<std::size_t>(i * 3 + k) % sortiment.size()];
        positionen.Artikel(s.Nummer, s.Menge + (i % 3) * 100, s.MassX, s.MassY);
    }
    // The extras depend on separate moduli, so one project can get any mix of text line, fee and
    // subtotal.
    if (i % 4 == 1)
        positionen.Text("Montage bauseits.\r\nLieferung frei Baustelle & Entsorgung der Altteile.");
    if (i % 5 == 2)
        positionen.Artikel("MT100", 100);
    if (i % 3 == 0)
        positionen.Zwischensumme("Zwischensumme");
}

const TPositionsdemo::TOptionen rp210Konfiguriert{{"farbe", "braun"}, {"antrieb", "Motor"}};

// The showcase quote.
void Musterstrasse(TPositionsdemo& p) {
    // Lagerbuchungen and MassArtikel act on the row added last, so they attach to RK400 and AL1002
    // respectively. Moving them in the chain moves them to another row.
    p.Ueberschrift("Erdgeschoss")
        .Artikel("RP210", 200, 12000, 15000, rp210Konfiguriert)
        .Artikel("MO310", 200)
        .Artikel("FS120", 400, 15000)
        .Artikel("ZB100", 200)
        .Artikel("RK400", 100, 12000, 13000)
        .Lagerbuchungen("LB-2024-17 & 18")
        .Artikel("HS311", 300)
        .Artikel("AL1002", 200, 25000)
        .MassArtikel()
        .Text("Alle Panzer mit Endleiste & Anschlagstopfen,\r\n"
              "Montage durch Müller & Söhne Rollladenbau.")
        .Zwischensumme("Zwischensumme Erdgeschoss")
        .Ueberschrift("Obergeschoss")
        .Artikel("RP200", 200, 10000, 14000)
        .Artikel("RP230", 100, 9000, 12000)
        .Artikel("WS401", 200)
        .Artikel("RK410", 100, 14000, 15000, {{"farbe", "grau"}, {"bedienung", "Motor"}})
        .Zwischensumme("Zwischensumme Obergeschoss")
        .Artikel("MT100", 100)
        .Projektzwischensumme("Projekt-Zwischensumme")
        .Summenzeile("Wartung der Antriebe je Jahr, nicht in der Summe enthalten", 9500);
}

void KoehlerPartner(TPositionsdemo& p) {
    p.Ueberschrift("Haus A")
        .Artikel("RP220", 600, 14000, 16000)
        .Artikel("FS120", 1200, 16000)
        .Artikel("RK410", 300, 14000, 16000, {{"farbe", "anthrazit"}, {"bedienung", "Motor"}})
        .Artikel("MO310", 600)
        .Zwischensumme("Zwischensumme Haus A")
        .Ueberschrift("Haus B")
        .Artikel("RP240", 400, 11000, 14000)
        .Artikel("ZB100", 400)
        .Zwischensumme("Zwischensumme Haus B")
        .Projektzwischensumme("Projekt-Zwischensumme");
}

void Suedhang(TPositionsdemo& p) {
    p.Ueberschrift("Haus 3")
        .Artikel("RP200", 500, 12000, 14000)
        .Artikel("RK400", 200, 15000, 15000)
        .Artikel("HS315", 200);
}

void Lindenhof(TPositionsdemo& p) {
    p.Ueberschrift("Klassenräume")
        .Artikel("RP230", 800, 13000, 15000)
        .Artikel("MO320", 800)
        .Artikel("ZS410", 200)
        .Text("Lieferung in den Sommerferien,\r\nAnfahrt über den Schulhof & Hausmeister.")
        .Zwischensumme("Zwischensumme Klassenräume");
}

// A special project: its head and the callback that fills its positions.
struct TBesonderes {
    TDemoprojekt Kopf;
    TPositionen Positionen;
};

// Inserted after the history, in this order, so their ids follow it in vector order. Only the
// first is closed and so gets an order row.
const std::vector<TBesonderes> besondere{
    {{"Bestellung", "2026-11-02", "Mehrfamilienhaus Köhler & Partner", "Jens Müller", 1, 0, true,
      "", 0},
     KoehlerPartner},
    {{"Angebot", "2026-11-16", "Wohnanlage Am Südhang, Haus 3", "Anna Schäfer", 2, 0, false,
      "10001@ANDERERPC", 0},
     Suedhang},
    {{"Bestellung", "2026-11-20", "Sanierung Grundschule Lindenhof", "Jens Müller", 0, 0, false, "",
      3},
     Lindenhof},
    {{"Angebot", "2026-11-27", "Neubau Musterstraße 12", "Jens Müller", 0, 0, false, "", 1},
     Musterstrasse},
};

// The second customer's projects, inserted after those of "10001".
const std::vector<TBesonderes> zweiterKunde{
    {{"Angebot", "2026-10-05", "Neubau Hafenkante 4", "Heike Krüger", 0, 0, false, "", 4},
     [](TPositionsdemo& p) { p.Artikel("RP200", 400, 12000, 15000).Artikel("MO310", 400); }},
    {{"Bestellung", "2026-10-20", "Sanierung Speicherstadt", "Heike Krüger", 1, 0, false,
      "10002@KRUEGER-PC", 0},
     [](TPositionsdemo& p) { p.Artikel("FS120", 600, 14000).Artikel("WS401", 300); }},
    {{"Angebot", "2026-11-12", "Fenstertausch Schwachhausen", "", 2, 0, false, "", 0},
     [](TPositionsdemo& p) {
         p.Ueberschrift("Fenstertausch").Artikel("RK400", 100, 10000, 10000);
     }},
};

// The positions are saved only after the head exists, since Speichern needs its id.
void MitPositionen(TDatenbank& db, long long projekt, const TPositionen& positionen) {
    TPositionsdemo demo(db);
    positionen(demo);
    demo.Speichern(projekt);
}

void Besondere(TDatenbank& db, TAnweisung& anweisung, const TKunde& kunde,
               const std::vector<TBesonderes>& projekte) {
    for (const auto& projekt : projekte) {
        const long long id = Einfuegen(db, anweisung, kunde, projekt.Kopf);
        MitPositionen(db, id, projekt.Positionen);
        // The order row is added after the positions are saved, so the copied total is the head's
        // value after that save.
        if (projekt.Kopf.Abgeschlossen)
            Projektdemo::BestellungAnlegen(db, id, "2026-11-03T09:15:00.000Z");
    }
}

} // namespace

namespace Projektdemo {

void Anlegen(TDatenbank& db) {
    auto anweisung = ProjektAnweisung(db);
    // Customer "10001" is read once for the history and the first special list. "10002" is read at
    // the last call.
    const TKunde demokunde = Kunde(db, "10001");
    for (int i = 0; i < historie; ++i) {
        const long long id = Einfuegen(db, anweisung, demokunde, Historie(i));
        MitPositionen(db, id, [i](TPositionsdemo& p) { HistoriePositionen(p, i); });
    }
    Besondere(db, anweisung, demokunde, besondere);
    Besondere(db, anweisung, Kunde(db, "10002"), zweiterKunde);
}

void Massendaten(TDatenbank& db, const std::string& nummer, long long anzahl) {
    auto anweisung = ProjektAnweisung(db);
    const TKunde kunde = Kunde(db, nummer);
    // Example: the dates start two days before the history, and k % 9000 steps back a day per
    // project, repeating after 9000. The total k * 3719 % 2000000 gives 3719 for k 1 and 822 for k
    // 538.
    const sys_days letzter = historieAb - days{2};
    for (long long k = 1; k <= anzahl; ++k) {
        const TDemoprojekt projekt{k % 3 == 0 ? "Bestellung" : "Angebot",
                                   Datum::Iso(letzter - days{k % 9000}),
                                   "Serienprojekt " + std::to_string(k),
                                   "Jens Müller",
                                   k % 3,
                                   k * 3719 % 2000000,
                                   false,
                                   "",
                                   0};
        // One statement serves every project, and the returned ids are not needed.
        Einfuegen(db, anweisung, kunde, projekt);
    }
}

void BestellungAnlegen(TDatenbank& db, long long projekt, const std::string& zeit) {
    // INSERT ... SELECT copies the head's current total. If no project has the id, no row is
    // inserted.
    auto anweisung = db.Vorbereiten("INSERT INTO bestellungen (projekt_id, zeit, betrag_netto) "
                                    "SELECT id, ?, betrag_netto FROM projekte WHERE id = ?");
    anweisung.Binden(1, zeit).Binden(2, projekt);
    anweisung.Ausfuehren();
}

long long ProjektAnlegen(TDatenbank& db, const std::string& nummer, const TDemoprojekt& projekt,
                         long long id) {
    // A fresh statement per call, for single projects with an explicit or generated id.
    auto anweisung = ProjektAnweisung(db);
    return Einfuegen(db, anweisung, Kunde(db, nummer), projekt, id);
}

} // namespace Projektdemo

/*
 * Creates fixed test projects of customer "10001" under the ids declared in the header. Each head
 * is inserted through Projektdemo::ProjektAnlegen, and the returned id goes straight to Wenige or
 * Viele, which build and save its positions. Anlegen derives the lock holder of the first project
 * from the given identity. For the closed project it adds the order row only after the positions
 * are saved.
 */
#include "backend/demo/Testprojekte.h"

#include "backend/demo/Positionsdemo.h"
#include "backend/demo/Projektdemo.h"
#include "backend/kern/BackendFehler.h"
#include "backend/speicher/Datenbank.h"

namespace {

constexpr const char* kunde = "10001";

// Swaps the case of ASCII letters only, and leaves other bytes, including UTF-8 sequences,
// unchanged. It runs before any insert in Anlegen, so an identity without a letter throws before a
// project is written.
std::string Vertauscht(const std::string& kennung) {
    std::string text = kennung;
    bool buchstabe = false;
    for (auto& zeichen : text) {
        if (zeichen >= 'a' && zeichen <= 'z')
            zeichen = static_cast<char>(zeichen - 'a' + 'A');
        else if (zeichen >= 'A' && zeichen <= 'Z')
            zeichen = static_cast<char>(zeichen - 'A' + 'a');
        else
            continue;
        buchstabe = true;
    }
    if (!buchstabe)
        throw EBackendFehler("--testprojekte: die Kennung \"" + kennung +
                             "\" hat keinen Buchstaben");
    return text;
}

void Wenige(TDatenbank& db, long long projekt) {
    TPositionsdemo(db)
        .Ueberschrift("Testabschnitt")
        .Artikel("ZB100", 200)
        .Artikel("FS120", 300, 12000)
        .Artikel("RP200", 100, 10000, 12000)
        .Artikel("RK400", 100, 12000, 13000)
        .Zwischensumme("Zwischensumme")
        .Speichern(projekt);
}

// n positions in a repeating pattern; the articles run through the series AL1001-AL1120,
// whose kinds go 1, 2, 3, 4 in turn, with sizes inside their price bands.
void Viele(TDatenbank& db, long long projekt, long long n) {
    // Example of one 25-row block: k 1 is heading "Bauabschnitt 1", k 13 is a text, k 25 is
    // "Zwischensumme Bauabschnitt 1" and k 26 starts block 2. For n 1200 that gives 48 blocks,
    // each with 22 articles.
    TPositionsdemo positionen(db);
    for (long long k = 1; k <= n; ++k) {
        if (k % 25 == 1) {
            positionen.Ueberschrift("Bauabschnitt " + std::to_string(k / 25 + 1));
        } else if (k % 25 == 0) {
            positionen.Zwischensumme("Zwischensumme Bauabschnitt " + std::to_string(k / 25));
        } else if (k % 25 == 13) {
            positionen.Text("Hinweis zu Position " + std::to_string(k) +
                            ":\r\nMaße vor Ort prüfen & freigeben.");
        } else {
            // Example: k 2 gives AL1003 with quantity 100 + 2 * 100 = 300 and sizes 8000 + 2 *
            // 3000 = 14000 and 6000 + 2 * 3000 = 12000.
            positionen.Artikel("AL" + std::to_string(1001 + k % 120), 100 + k % 4 * 100,
                               8000 + k % 7 * 3000, 6000 + k % 6 * 3000);
        }
    }
    positionen.Speichern(projekt);
}

// The fields not set here keep their defaults: delivery code 0, open, no lock holder, no address,
// total 0.
TDemoprojekt Kopf(const char* bezeichnung, const char* datum, std::string komission) {
    TDemoprojekt kopf;
    kopf.Bezeichnung = bezeichnung;
    kopf.Datum = datum;
    kopf.Komission = std::move(komission);
    kopf.Sachbearbeiter = "Testlauf";
    return kopf;
}

} // namespace

namespace Testprojekte {

void Anlegen(TDatenbank& db, const std::string& kennung) {
    TDemoprojekt gesperrt =
        Kopf("Angebot", "2024-10-04", "Testprojekt Sperre in anderer Schreibweise");
    gesperrt.Bearbeiter = Vertauscht(kennung);
    Wenige(db, Projektdemo::ProjektAnlegen(db, kunde, gesperrt, AndereSchreibweise));

    TDemoprojekt lieferart = Kopf("Bestellung", "2024-10-03", "Testprojekt Lieferart 3");
    lieferart.Lieferart = 3;
    Wenige(db, Projektdemo::ProjektAnlegen(db, kunde, lieferart, Lieferart3));

    TDemoprojekt abgeschlossen = Kopf("Bestellung", "2024-10-02", "Testprojekt abgeschlossen");
    abgeschlossen.Abgeschlossen = true;
    Wenige(db, Projektdemo::ProjektAnlegen(db, kunde, abgeschlossen, Abgeschlossen));
    // The constant id equals the one ProjektAnlegen returned, since the head was inserted under
    // it.
    Projektdemo::BestellungAnlegen(db, Abgeschlossen, "2024-10-02T10:00:00.000Z");

    Viele(db,
          Projektdemo::ProjektAnlegen(db, kunde,
                                      Kopf("Angebot", "2024-10-01", "Testprojekt 1200 Positionen"),
                                      Positionen1200),
          1200);
}

void GrossprojektAnlegen(TDatenbank& db, long long positionen) {
    const auto kopf = Kopf("Angebot", "2024-10-05",
                           "Großprojekt mit " + std::to_string(positionen) + " Positionen");
    // Only this one project is created, with the positions count also written into its commission
    // text.
    Viele(db, Projektdemo::ProjektAnlegen(db, kunde, kopf, Grossprojekt), positionen);
}

} // namespace Testprojekte

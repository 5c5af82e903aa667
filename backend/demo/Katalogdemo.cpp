/*
 * Seeds the demo manufacturers with their catalogue and brochure entries. For each record in the
 * fixed table it inserts a `hersteller` row, then one `eintraege` row per catalogue title and per
 * brochure title, numbered from 1 within each kind. Before each entry row is inserted, a preview
 * image and a PDF are drawn by Katalogdateien from a TKatalogblatt and saved through TDateiablage,
 * so the paths in the row name files that already exist. All statements run on the caller's
 * database handle, and nothing here opens or commits a transaction.
 */
#include "backend/demo/Katalogdemo.h"

#include "backend/demo/Katalogdateien.h"
#include "backend/speicher/Dateiablage.h"
#include "backend/speicher/Datenbank.h"

#include <string>
#include <vector>

namespace {

// One manufacturer's demo record. Nr is the key that entries refer to. Schluessel prefixes the
// file names and selects the versioned item. Farbe goes into every sheet drawn for it. In each
// title list, title i becomes entry i+1.
struct TDemohersteller {
    long long Nr;
    std::string Schluessel;
    std::string Titel;
    unsigned Farbe;
    std::vector<std::string> Kataloge;
    std::vector<std::string> Prospekte;
};

const std::vector<TDemohersteller> demohersteller{
    {1,
     "ARolltec",
     "Rolltec Rollladensysteme",
     0x1F5F8B,
     {"Aluminium-Rollläden", "Kunststoff-Rollläden", "Vorbaurollläden", "Aufsatzkästen",
      "Zubehör & Ersatzteile"},
     {"Insektenschutz", "Neuheiten 2027"}},
    {2,
     "BSonnix",
     "Sonnix Sonnenschutz",
     0xD9822B,
     {"Markisen", "Raffstores", "Außenjalousien", "Plissees und Rollos"},
     {"Sonnenschutz für Wintergärten", "Tuchkollektion", "Pflegehinweise"}},
    {3,
     "CMotora",
     "Motora Antriebe und Steuerungen",
     0x3C7D3A,
     {"Rohrmotoren", "Funkmotoren", "Kabelmotoren", "Handsender", "Zeitschaltuhren",
      "Wind- und Sonnensensoren", "Smart-Home-Zentralen"},
     {"Montage von Funkmotoren", "Schnellstart Handsender"}},
};

struct TEintragsart {
    const char* Art;    // in the data index
    const char* Ordner; // below "update/"
    const char* Name;   // drawn on the files
};

// Only catalogue entry 2 of "ARolltec" gets version 2, and every other combination gets 1. The
// result goes into both the drawn sheet and the `version` column, so the stored row and its files
// agree.
int VersionVon(const TDemohersteller& hersteller, const TEintragsart& art, int i) {
    return hersteller.Schluessel == "ARolltec" && std::string(art.Art) == "KATALOG" && i == 2 ? 2
                                                                                              : 1;
}

// Nr is inserted explicitly rather than generated, so the entry rows below can store the same
// number as `hersteller_nr` without reading an id back.
void HerstellerAnlegen(TDatenbank& db, const TDemohersteller& hersteller) {
    auto anweisung =
        db.Vorbereiten("INSERT INTO hersteller (nr, schluessel, titel) VALUES (?, ?, ?)");
    anweisung.Binden(1, hersteller.Nr).Binden(2, hersteller.Schluessel).Binden(3, hersteller.Titel);
    anweisung.Ausfuehren();
}

void EintragAnlegen(TDatenbank& db, const TDemohersteller& hersteller, const TEintragsart& art,
                    int i, const std::string& titel) {
    // Example: "CMotora" brochure 2 gives "update/prospekt/CMotora2". The file store gets it with
    // a leading "/" and the extension, while the row's `bild` and `url` store it without the
    // slash.
    const std::string basis =
        "update/" + std::string(art.Ordner) + "/" + hersteller.Schluessel + std::to_string(i);
    // The sixth value cycles through 2, 3 and 4 with Nr + i. Nr 1 with i 1 gives 2 + 2 % 3 = 4,
    // and Nr 1 with i 2 gives 2 + 0 = 2.
    const TKatalogblatt blatt{hersteller.Titel,
                              art.Name,
                              i,
                              titel,
                              hersteller.Farbe,
                              2 + static_cast<int>((hersteller.Nr + i) % 3),
                              VersionVon(hersteller, art, i)};
    // A file store is built per entry over the same handle. Both files are saved before the row
    // that names them is inserted.
    TDateiablage ablage(db);
    ablage.Speichern("/" + basis + ".jpg", Katalogdateien::Vorschau(blatt), "image/jpeg");
    ablage.Speichern("/" + basis + ".pdf", Katalogdateien::Pdf(blatt), "application/pdf");
    auto anweisung = db.Vorbereiten("INSERT INTO eintraege (hersteller_nr, art, i, bild, url, "
                                    "version) VALUES (?, ?, ?, ?, ?, ?)");
    anweisung.Binden(1, hersteller.Nr)
        .Binden(2, art.Art)
        .Binden(3, static_cast<long long>(i))
        .Binden(4, basis + ".jpg")
        .Binden(5, basis + ".pdf")
        .Binden(6, static_cast<long long>(blatt.Version));
    anweisung.Ausfuehren();
}

// Positions count from 1, so the first title is entry 1. An empty title list adds no entries.
void EintraegeAnlegen(TDatenbank& db, const TDemohersteller& hersteller, const TEintragsart& art,
                      const std::vector<std::string>& titel) {
    for (std::size_t i = 0; i < titel.size(); ++i)
        EintragAnlegen(db, hersteller, art, static_cast<int>(i + 1), titel[i]);
}

} // namespace

namespace Katalogdemo {

void Anlegen(TDatenbank& db) {
    const TEintragsart katalog{"KATALOG", "katalog", "Katalog"};
    const TEintragsart prospekt{"PROSPEKT", "prospekt", "Prospekt"};
    // Each manufacturer row is written before its entries, and catalogues are written before
    // brochures.
    for (const auto& hersteller : demohersteller) {
        HerstellerAnlegen(db, hersteller);
        EintraegeAnlegen(db, hersteller, katalog, hersteller.Kataloge);
        EintraegeAnlegen(db, hersteller, prospekt, hersteller.Prospekte);
    }
}

} // namespace Katalogdemo

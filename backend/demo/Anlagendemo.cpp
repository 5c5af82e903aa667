/*
 * Builds the demo attachments and pictures of twelve articles and stores them in anlagen. For each
 * entry of artikeldateien, Anlegen reads the article's id and title. Erzeugen turns each listed
 * file kind into a TAnlage with a fixed date, title and file name, and content drawn by
 * ArtikelBilder. Speichern binds each one to a single prepared INSERT that is reused for every
 * row. The order of the table, and of each article's file list, fixes the order of the rows.
 */
#include "backend/demo/Anlagendemo.h"

#include "backend/demo/ArtikelBilder.h"
#include "backend/kern/BackendFehler.h"
#include "backend/kern/Entitaeten.h"
#include "backend/speicher/Datenbank.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The file kinds. Each case of Erzeugen gives a kind its fixed date, title, file name and kind of
// content.
enum class TDatei { Montageanleitung, Massblatt, Pflegehinweise, Montage, Ansicht, Detail };

struct TArtikeldateien {
    const char* Nummer;
    TMotiv Motiv;
    std::vector<TDatei> Dateien;
};

// The order of the entries, and of each list, is the insertion order of the anlagen rows. A number
// with no article stops Anlegen with EBackendFehler from ArtikelLesen.
const std::vector<TArtikeldateien> artikeldateien{
    {"RP210",
     TMotiv::Panzer,
     {TDatei::Montageanleitung, TDatei::Massblatt, TDatei::Pflegehinweise, TDatei::Montage,
      TDatei::Ansicht, TDatei::Detail}},
    {"RP200", TMotiv::Panzer, {TDatei::Montageanleitung, TDatei::Massblatt, TDatei::Ansicht}},
    {"ZB100", TMotiv::Wickler, {TDatei::Montageanleitung, TDatei::Montage}},
    {"FS120", TMotiv::Schiene, {TDatei::Massblatt, TDatei::Ansicht}},
    {"RK400",
     TMotiv::Kasten,
     {TDatei::Montageanleitung, TDatei::Pflegehinweise, TDatei::Ansicht, TDatei::Detail}},
    {"MO310", TMotiv::Motor, {TDatei::Montageanleitung, TDatei::Montage}},
    {"MO320", TMotiv::Motor, {TDatei::Montageanleitung}},
    {"HS311", TMotiv::Sender, {TDatei::Pflegehinweise, TDatei::Ansicht}},
    {"WS401", TMotiv::Sender, {TDatei::Montageanleitung}},
    {"RK410", TMotiv::Kasten, {TDatei::Massblatt, TDatei::Montage}},
    {"IS510", TMotiv::Allgemein, {TDatei::Pflegehinweise, TDatei::Detail}},
    {"AL1001", TMotiv::Schiene, {TDatei::Massblatt}},
};

struct TAnlage {
    const char* Art;
    const char* Datum;
    std::string Titel;
    std::string Dateiname;
    std::string Inhalt;
    // Set only for the Montage and Ansicht pictures. Documents and the Detail picture leave it
    // empty.
    std::optional<std::string> Vorschau; // thumbnail
};

struct TArtikel {
    long long Id = 0;
    std::string Nummer;
    std::string Titel;
    TMotiv Motiv = TMotiv::Allgemein;
};

// Three opening paragraphs, 20 steps and a closing one make 24 paragraphs. At 18 paragraphs per
// page, the PDF therefore has two pages.
std::vector<std::string> Anleitung(const TArtikel& artikel) {
    std::vector<std::string> absaetze{
        "Artikel " + artikel.Nummer + ": " + artikel.Titel,
        "Bitte lesen Sie diese Anleitung vor der Montage vollständig durch.",
        "Lieferumfang prüfen: alle Teile, Schrauben & Dübel liegen bei."};
    for (int schritt = 1; schritt <= 20; ++schritt)
        absaetze.push_back("Schritt " + std::to_string(schritt) +
                           ": Bauteil ausrichten, Maße prüfen und fest verschrauben.");
    absaetze.push_back("Nach der Montage Funktion prüfen und Endlagen einstellen.");
    return absaetze;
}

// Widths 60 to 300 in steps of 30 give 9 rows. Height is width + 40 and weight is width / 10 + 2
// in integer division, so 90 gives "90    130    11". Together with the two header lines that
// makes 11 lines, which fit on one page.
std::vector<std::string> Massblatt(const TArtikel& artikel) {
    std::vector<std::string> zeilen{"Maßblatt Übersicht – " + artikel.Nummer,
                                    "Breite (cm)    Höhe (cm)    Gewicht (kg)"};
    for (int breite = 60; breite <= 300; breite += 30)
        zeilen.push_back(std::to_string(breite) + "    " + std::to_string(breite + 40) + "    " +
                         std::to_string(breite / 10 + 2));
    return zeilen;
}

// Plain text with CR LF line ends, stored as the content of the .txt file.
std::string Pflegetext(const TArtikel& artikel) {
    return "Pflegehinweise für " + artikel.Nummer + " – " + artikel.Titel +
           "\r\n\r\n"
           "Reinigen Sie die Oberflächen zweimal im Jahr mit lauwarmem Wasser und einem milden "
           "Spülmittel.\r\n"
           "Keine Scheuermittel, Lösungsmittel & Hochdruckreiniger verwenden.\r\n"
           "Führungsschienen trocken halten; bei Frost den Behang nicht mit Gewalt bewegen.\r\n";
}

std::string Bild(const TArtikel& artikel, const std::string& titel, unsigned farbe) {
    return ArtikelBilder::Produktbild(artikel.Motiv, farbe, titel,
                                      artikel.Nummer + " – " + artikel.Titel);
}

// The switch returns for every TDatei value. The throw after it is reached only for a value
// outside the enum.
TAnlage Erzeugen(const TArtikel& artikel, TDatei datei) {
    switch (datei) {
    case TDatei::Montageanleitung:
        return {"anlage",
                "2026-03-02",
                "Montageanleitung",
                "Montageanleitung.pdf",
                ArtikelBilder::Dokument("Montageanleitung " + artikel.Nummer, Anleitung(artikel)),
                std::nullopt};
    case TDatei::Massblatt:
        return {"anlage",
                "2026-04-15",
                "Maßblatt Übersicht",
                "Maßblatt Übersicht.pdf",
                ArtikelBilder::Dokument("Maßblatt " + artikel.Nummer, Massblatt(artikel)),
                std::nullopt};
    case TDatei::Pflegehinweise:
        return {
            "anlage",    "2025-11-20", "Pflegehinweise", "Pflegehinweise.txt", Pflegetext(artikel),
            std::nullopt};
    case TDatei::Montage: {
        // The thumbnail is reduced from this same JPEG, so both show the same picture. Each
        // picture kind has its own colour.
        const std::string bild = Bild(artikel, "Montage", 0x1F5F8B);
        return {"bild",         "2026-05-08", "Montage",
                "Montage.jpeg", bild,         ArtikelBilder::Vorschaubild(bild)};
    }
    case TDatei::Ansicht: {
        const std::string bild = Bild(artikel, "Ansicht innen", 0x8B4A1F);
        return {"bild",
                "2026-05-08",
                "Ansicht innen",
                "Ansicht_innen.jpg",
                bild,
                ArtikelBilder::Vorschaubild(bild)};
    }
    case TDatei::Detail:
        return {"bild",
                "2026-06-01",
                "Detail der Lamelle",
                "Detail_Lamelle.jpg",
                Bild(artikel, "Detail der Lamelle", 0x3C7D3A),
                std::nullopt};
    }
    throw EBackendFehler("Unbekannte Demo-Anlage");
}

// Articles are found by article number; a missing one throws.
TArtikel ArtikelLesen(TDatenbank& db, const TArtikeldateien& dateien) {
    auto anweisung = db.Vorbereiten("SELECT id, beschreibung FROM artikel WHERE artikelnummer = ?");
    anweisung.Binden(1, dateien.Nummer);
    if (!anweisung.Schritt())
        throw EBackendFehler(std::string("Demo-Artikel ") + dateien.Nummer + " fehlt");
    // The title is the first line of the description.
    const std::string beschreibung = Entitaeten::Dekodieren(anweisung.Text(1));
    // Cut before the first CR. A one-line description has no CR, so find gives npos and substr
    // keeps the whole text.
    return {anweisung.Zahl(0), dateien.Nummer, beschreibung.substr(0, beschreibung.find('\r')),
            dateien.Motiv};
}

// The vorschau flag is 1 exactly when the attachment carries a thumbnail, and the content is bound
// as a blob.
void Speichern(TAnweisung& anweisung, long long artikel, const TAnlage& anlage) {
    anweisung.Binden(1, artikel)
        .Binden(2, anlage.Art)
        .Binden(3, anlage.Datum)
        .Binden(4, anlage.Titel)
        .Binden(5, anlage.Dateiname)
        .Binden(6, anlage.Vorschau ? 1LL : 0LL)
        .BlobBinden(7, anlage.Inhalt);
    if (anlage.Vorschau)
        anweisung.BlobBinden(8, *anlage.Vorschau);
    anweisung.Ausfuehren();
    anweisung.Zuruecksetzen();
}

} // namespace

namespace Anlagendemo {

// One prepared statement serves every row. Each article is read once, before its files are
// generated.
void Anlegen(TDatenbank& db) {
    auto anweisung = db.Vorbereiten("INSERT INTO anlagen (artikel_id, art, datum, titel, "
                                    "dateiname, vorschau, inhalt, thumb) VALUES (?, ?, ?, ?, "
                                    "?, ?, ?, ?)");
    for (const auto& dateien : artikeldateien) {
        const TArtikel artikel = ArtikelLesen(db, dateien);
        for (const TDatei datei : dateien.Dateien)
            Speichern(anweisung, artikel.Id, Erzeugen(artikel, datei));
    }
}

} // namespace Anlagendemo

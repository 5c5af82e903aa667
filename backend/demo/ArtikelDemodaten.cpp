/*
 * Fills a new article database with demo data. Anlegen creates the schema, then the directories,
 * the catalogue, the option surcharges, favourites and accessories, the webshop pictures and the
 * attachments. Later steps look up rows from earlier steps by number, so the order is fixed. The
 * catalogue is 20 hand-written showpieces followed by generated series and a montage fee. Articles
 * of price kind 4 get a grid of price bands instead of a unit price. Masse separately adds any
 * number of load-test articles inside its own transaction.
 */
#include "backend/demo/ArtikelDemodaten.h"

#include "backend/demo/Anlagendemo.h"
#include "backend/demo/ArtikelBilder.h"
#include "backend/kern/BackendFehler.h"
#include "backend/kern/Entitaeten.h"
#include "backend/kern/Zahlen.h"
#include "backend/speicher/ArtikelSchema.h"
#include "backend/speicher/Dateiablage.h"
#include "backend/speicher/Datenbank.h"
#include "backend/speicher/Transaktion.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Oben 0 marks a top-level directory. VerzeichnisseAnlegen writes Id as id, listen_id and sort
// alike, so for example 311 sits under 31, which sits under 30.
struct TDemoverzeichnis {
    long long Id;
    long long Oben;
    const char* Name;
};

const std::vector<TDemoverzeichnis> verzeichnisse{
    {10, 0, "Rollläden"},    {20, 0, "Sonnenschutz"},       {30, 0, "Antriebe"},
    {40, 0, "Steuerungen"},  {11, 10, "Aluminium-Profile"}, {12, 10, "Kunststoff-Profile"},
    {13, 10, "Zubehör"},     {31, 30, "Funkmotoren"},       {32, 30, "Kabelmotoren"},
    {311, 31, "Handsender"},
};

// The defaults let short entries name only the first directory, as ZS410, KA001 and MU002 do.
struct TDemoartikel {
    TDemoartikel(std::string nummer, long long preisart, long long preis, std::string titel,
                 std::string text, long long vz1, long long vz2 = 0, long long vz3 = 0,
                 std::string bild = {}, std::string listenCode = {}, bool gesperrt = false,
                 bool eigenproduktion = false)
        : Nummer(std::move(nummer))
        , Preisart(preisart)
        , Preis(preis)
        , Titel(std::move(titel))
        , Text(std::move(text))
        , Vz1(vz1)
        , Vz2(vz2)
        , Vz3(vz3)
        , Bild(std::move(bild))
        , ListenCode(std::move(listenCode))
        , Gesperrt(gesperrt)
        , Eigenproduktion(eigenproduktion) {}

    std::string Nummer;
    long long Preisart;
    long long Preis; // hundredths: the unit price, for kind 4 the base of the bands
    std::string Titel;
    std::string Text; // further lines of the description, CR LF
    long long Vz1;
    long long Vz2;
    long long Vz3;
    std::string Bild;
    std::string ListenCode; // lines joined by CR LF
    bool Gesperrt;
    bool Eigenproduktion;
};

// The values of each option line match this article's rows in optionspreise; Beschriftung is text
// and has no surcharge rows. Einfuegen stores the lines entity-encoded.
const std::string rp210Optionen = "0,Farbe,\"FESTE LISTE\",weiß;braun;anthrazit;gold,,braun\r\n"
                                  "1,Antrieb,LISTE,Gurt;Kurbel;Motor,,Gurt\r\n"
                                  "2,Beschriftung,TEXT,,,";
const std::string rk410Optionen = "0,Farbe,\"FESTE LISTE\",weiß;grau;anthrazit,,weiß\r\n"
                                  "1,Bedienung,LISTE,Gurt;Motor,,Gurt";
// The first line has no name: the client shows no option dialog for this article.
const std::string is510Optionen = "0,,TEXT,,,\r\n1,Farbe,\"FESTE LISTE\",weiß;braun,,weiß";

// The order fixes the insertion order of the first 20 articles. RK400 and RK410 are of kind 4 and
// get price bands, and RP999 is stored as blocked. HS311 and HS315 are also filed under directory
// 40, through vz2 and vz3 respectively.
std::vector<TDemoartikel> Schaustuecke() {
    return {
        {"ZB100", 1, 1290, "Gurtwickler Aufputz",
         "für Gurtbreite 23 mm, Gurtlänge 5 m\r\nGehäuse weiß & Abdeckblende grau", 13, 0, 0,
         "gurtwickler.jpg"},
        {"FS120", 2, 840, "Führungsschiene Aluminium 53 mm",
         "mit Bürstendichtung & Einlauftrichter\r\nPreis je laufender Meter: 8,40 €", 13, 0, 0,
         "fuehrungsschiene.jpg"},
        {"RP200", 3, 6000, "Rollladenpanzer Alu 37 mm",
         "doppelwandig, ausgeschäumt\r\nPreis je m²: 60,00 €", 11, 0, 0, "panzer_alu.jpg"},
        {"RK400", 4, 14900, "Rollladenkasten komplett",
         "Aufsatzkasten mit Panzer, Welle & Gurtwickler\r\nPreis nach Breite und Höhe", 10, 0, 0,
         "kasten.jpg", "", false, true},
        {"RP210", 3, 6400, "Rollladenpanzer Alu 37 mm, konfigurierbar",
         "Farbe, Antrieb & Beschriftung wählbar\r\nPreis je m² ab 64,00 €", 11, 0, 0,
         "panzer_alu_farbig.jpg", rp210Optionen},
        {"RP220", 3, 6850, "Rollladenpanzer Alu 45 mm",
         "für große Breiten bis 3,50 m\r\nPreis je m²: 68,50 €", 11, 0, 0, "panzer_alu.jpg"},
        {"RP230", 3, 3900, "Rollladenpanzer Kunststoff 37 mm",
         "PVC, schlagfest & UV-beständig\r\nPreis je m²: 39,00 €", 12, 0, 0,
         "panzer_kunststoff.jpg"},
        {"RP240", 3, 4450, "Rollladenpanzer Kunststoff 52 mm",
         "für Vorbau- und Aufsatzkästen\r\nPreis je m²: 44,50 €", 12, 0, 0,
         "panzer_kunststoff.jpg"},
        {"RP999", 3, 5500, "Rollladenpanzer Alu 37 mm (Auslaufmodell)",
         "nur noch Restbestand – nicht mehr bestellbar", 11, 0, 0, "", "", true},
        {"RK410", 4, 21900, "Vorbaurollladen komplett",
         "Vorbaukasten 45° mit Panzer & Führungsschienen\r\nFarbe und Bedienung wählbar", 10, 0, 0,
         "kasten.jpg", rk410Optionen, false, true},
        {"IS510", 1, 4990, "Insektenschutz-Spannrahmen",
         "Alu-Rahmen mit Glasfasergewebe\r\nMaße nach Angabe", 13, 0, 0, "insektenschutz.jpg",
         is510Optionen},
        {"MO310", 1, 18900, "Funkmotor 10 Nm",
         "für Welle SW 60, mit Hinderniserkennung\r\nFunk 868 MHz – Handsender & Schalter als "
         "Zubehör",
         31, 0, 0, "motor.jpg"},
        {"MO320", 1, 12900, "Kabelmotor 20 Nm",
         "für Welle SW 60, mechanische Endlagen\r\nAnschluss 230 V", 32, 0, 0, "motor.jpg"},
        {"HS311", 1, 3900, "Handsender 1-Kanal",
         "Funk 868 MHz, mit Wandhalter\r\nBatterie CR2430 inklusive", 311, 40, 0, "handsender.jpg"},
        {"HS315", 1, 5900, "Handsender 5-Kanal",
         "Funk 868 MHz, 5 Gruppen & Zentral\r\nBatterie inklusive", 311, 0, 40, "handsender.jpg"},
        {"WS401", 1, 4500, "Wandschalter Funk 1-fach", "Aufputz, weiß\r\nfür Funkmotoren 868 MHz",
         40, 0, 0, "schalter.jpg"},
        {"ZS410", 1, 6900, "Zeitschaltuhr Unterputz", "Wochenprogramm & Astrofunktion\r\n230 V",
         40},
        {"KA001", 1, 500, "Katalogmappe Rollladen & Sonnenschutz", "Schutzgebühr je Mappe", 0},
        {"MU002", 1, 4900, "Musterkoffer Panzerprofile", "12 Profile in Originalfarben", 0},
        {"ZB_SET1", 1, 2490, "Zubehör-Set Gurtwickler", "Gurt 5 m, Wickler & Blende\r\nim Beutel",
         13, 0, 0, "gurtwickler.jpg"},
    };
}

// Formats hundredths through Zahlen::Hundertstel with a comma as the separator, followed by the
// euro sign.
std::string Preistext(long long hundertstel) {
    return Zahlen::Hundertstel(hundertstel, ',') + " €";
}

// snprintf into 32 bytes. For example, ("AL", 1001) gives "AL1001".
std::string Nummer(const char* vorsilbe, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", vorsilbe, n);
    return text;
}

// Odd i gives an Alu article in directory 11, even i a Kunststoff one in 12. The price kind cycles
// 1 to 4, so every fourth leiste gets price bands. Example i = 7: "AL1007", kind 3, price 950 +
// 259 = 1209, no picture because 7 % 7 == 0.
TDemoartikel Abschlussleiste(int i) {
    const bool alu = i % 2 == 1;
    const long long preis = 950 + i * 37;
    return {Nummer("AL", 1000 + i),
            (i - 1) % 4 + 1,
            preis,
            std::string("Abschlussleiste ") + (alu ? "Alu" : "Kunststoff") + " Größe " +
                std::to_string(i),
            "Länge bis 2,50 m, Farbe weiß & braun\r\nPreis ab " + Preistext(preis),
            alu ? 11 : 12,
            0,
            0,
            i % 7 == 0 ? "" : "abschlussleiste.jpg"};
}

// Odd i gives a Senkrechtmarkise, even i a Raffstore, all in directory 20. Example i = 1:
// "SO3001", kind 1, price 9013.
TDemoartikel Sonnenschutz(int i) {
    const bool markise = i % 2 == 1;
    const long long preis = 8900 + i * 113;
    return {Nummer("SO", 3000 + i),
            (i - 1) % 4 + 1,
            preis,
            std::string(markise ? "Senkrechtmarkise" : "Raffstore") + " Modell " +
                std::to_string(i),
            std::string(markise ? "Tuch: Acryl, wasser- & schmutzabweisend"
                                : "Lamellen 80 mm, Aluminium") +
                "\r\nPreis ab " + Preistext(preis),
            20,
            0,
            0,
            i % 7 == 0 ? "" : "markise.jpg"};
}

// Always of price kind 1, in directory 40. Example i = 7: "ST4007", price 3495, no picture.
TDemoartikel Steuerung(int i) {
    const long long preis = 2900 + i * 85;
    return {Nummer("ST", 4000 + i),
            1,
            preis,
            "Steuerung Typ " + std::to_string(i),
            "für Rollläden & Markisen, Funk 868 MHz\r\nPreis: " + Preistext(preis),
            40,
            0,
            0,
            i % 7 == 0 ? "" : "handsender.jpg"};
}

// The torque is 6 + (i % 5) * 4, so i = 1 gives 10 Nm and i = 5 gives 6 Nm. Odd i gives a radio
// motor in directory 31, even i a cable motor in 32.
TDemoartikel Rohrmotor(int i) {
    const bool funk = i % 2 == 1;
    const long long preis = 9900 + i * 150;
    return {Nummer("RM", 5000 + i),
            1,
            preis,
            std::string(funk ? "Funk-Rohrmotor " : "Rohrmotor ") + std::to_string(6 + i % 5 * 4) +
                " Nm",
            "Welle SW 60, Endlagen " + std::string(funk ? "elektronisch" : "mechanisch") +
                "\r\nPreis: " + Preistext(preis),
            funk ? 31 : 32,
            0,
            0,
            i % 7 == 0 ? "" : "motor.jpg"};
}

// 20 showpieces + 120 + 100 + 40 + 40 + the montage fee make 321 articles, inserted in this order.
std::vector<TDemoartikel> Katalog() {
    auto katalog = Schaustuecke();
    for (int i = 1; i <= 120; ++i)
        katalog.push_back(Abschlussleiste(i));
    for (int i = 1; i <= 100; ++i)
        katalog.push_back(Sonnenschutz(i));
    for (int i = 1; i <= 40; ++i)
        katalog.push_back(Steuerung(i));
    for (int i = 1; i <= 40; ++i)
        katalog.push_back(Rohrmotor(i));
    // The fee of the demo projects' montage, an article like any other (it comes last, so
    // that the ids of the others stay as they were).
    katalog.push_back({"MT100", 1, 45000, "Montagepauschale",
                       "Montage der Elemente vor Ort je Bauabschnitt\r\nAnfahrt & Entsorgung "
                       "der Altteile inklusive",
                       0});
    return katalog;
}

// Escapes &, < and > one character at a time. Quotes and every other byte pass unchanged, so UTF-8
// text stays intact.
std::string Html(std::string_view text) {
    std::string html;
    for (const char zeichen : text) {
        if (zeichen == '&')
            html += "&amp;";
        else if (zeichen == '<')
            html += "&lt;";
        else if (zeichen == '>')
            html += "&gt;";
        else
            html += zeichen;
    }
    return html;
}

// Splits on CR LF. Because the loop runs while anfang <= size, an empty text yields one empty
// line, and a trailing CR LF yields a last empty line. Example: "a\r\n" gives "a" and "".
std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> zeilen;
    for (std::size_t anfang = 0; anfang <= text.size();) {
        const std::size_t ende = text.find("\r\n", anfang);
        zeilen.push_back(text.substr(anfang, ende - anfang));
        if (ende == std::string::npos)
            break;
        anfang = ende + 2;
    }
    return zeilen;
}

// The shop description: a heading, a paragraph, a list of the description's lines and a link;
// its line breaks are the text "&#10;&#13;", which the client turns into "<br>".
std::string Webshoptext(const TDemoartikel& artikel) {
    const std::string umbruch = "&#10;&#13;";
    std::string html = "<h2>" + Html(artikel.Titel) + "</h2>" + umbruch + "<p>" +
                       Html(artikel.Titel) + " – Qualität &amp; Service vom Fachgroßhandel.</p>" +
                       umbruch + "<ul>";
    // One list item per description line, so ZB100's two-line text gives two items before the
    // fixed delivery item.
    for (const auto& zeile : Zeilen(artikel.Text))
        html += umbruch + "<li>" + Html(zeile) + "</li>";
    html += umbruch + "<li>Lieferung ab Lager &amp; Abholung möglich</li>" + umbruch + "</ul>" +
            umbruch + "<p>Ab " + Preistext(artikel.Preis) +
            " netto – <a href=\"https://www.kavrion.example/artikel/" + artikel.Nummer +
            "\">Datenblatt online</a></p>";
    return Entitaeten::Kodieren(html);
}

// The ids are written explicitly, so the vz fields and masseVerzeichnisse can name directories by
// these numbers.
void VerzeichnisseAnlegen(TDatenbank& db) {
    auto anweisung = db.Vorbereiten("INSERT INTO verzeichnisse (id, listen_id, oberlisten_id, "
                                    "name, sort) VALUES (?, ?, ?, ?, ?)");
    for (const auto& verzeichnis : verzeichnisse) {
        anweisung.Binden(1, verzeichnis.Id)
            .Binden(2, verzeichnis.Id)
            .Binden(3, verzeichnis.Oben)
            .Binden(4, verzeichnis.Name)
            .Binden(5, verzeichnis.Id);
        anweisung.Ausfuehren();
        anweisung.Zuruecksetzen();
    }
}

// Shared by ArtikelAnlegen and Masse. The 13 placeholders are in the order that Einfuegen binds
// them.
TAnweisung ArtikelAnweisung(TDatenbank& db) {
    return db.Vorbereiten(
        "INSERT INTO artikel (artikelnummer, beschreibung, preisart, listencode, "
        "webshop_beschreibung, webshop_bild, bestellnummer, eigenproduktion, vz1, vz2, vz3, "
        "gesperrt, einheitspreis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

// The description: title and text; for an article with sizes a last line "{PosAbmessungen}",
// where the print puts the position's size.
std::string Beschreibung(const TDemoartikel& artikel) {
    std::string text = artikel.Titel + "\r\n" + artikel.Text;
    // Kinds 2, 3 and 4 get the size line. FS120 (kind 2) gets it; ZB100 (kind 1) does not.
    if (artikel.Preisart >= 2)
        text += "\r\n{PosAbmessungen}";
    return Entitaeten::Kodieren(text);
}

void Einfuegen(TAnweisung& anweisung, const TDemoartikel& artikel, const std::string& webshop) {
    anweisung.Binden(1, artikel.Nummer)
        .Binden(2, Beschreibung(artikel))
        .Binden(3, artikel.Preisart)
        .Binden(4, Entitaeten::Kodieren(artikel.ListenCode))
        .Binden(5, webshop)
        .Binden(6, artikel.Bild)
        .Binden(7, "K-" + artikel.Nummer)
        .Binden(8, artikel.Eigenproduktion ? 1LL : 0LL)
        .Binden(9, artikel.Vz1)
        .Binden(10, artikel.Vz2)
        .Binden(11, artikel.Vz3)
        .Binden(12, artikel.Gesperrt ? 1LL : 0LL)
        .Binden(13, artikel.Preisart == 4 ? 0LL : artikel.Preis);
    anweisung.Ausfuehren();
    anweisung.Zuruecksetzen();
}

// 5 widths (100 to 300) times 4 heights (100 to 250) give 20 bands per article.
void Preisbaender(TDatenbank& db, long long artikel, long long basis) {
    auto anweisung = db.Vorbereiten("INSERT INTO preisbaender (artikel_id, bis_breite, "
                                    "bis_hoehe, preis) VALUES (?, ?, ?, ?)");
    for (long long breite = 100; breite <= 300; breite += 50) {
        for (long long hoehe = 100; hoehe <= 250; hoehe += 50) {
            // Integer arithmetic, evaluated left to right. For base 14900 at width 200 and height
            // 150: 2 * 14900 / 4 = 7450 and 1 * 14900 * 3 / 20 = 2235, so the band costs 24585.
            const long long preis =
                basis + (breite - 100) / 50 * basis / 4 + (hoehe - 100) / 50 * basis * 3 / 20;
            anweisung.Binden(1, artikel).Binden(2, breite).Binden(3, hoehe).Binden(4, preis);
            anweisung.Ausfuehren();
            anweisung.Zuruecksetzen();
        }
    }
}

void ArtikelAnlegen(TDatenbank& db) {
    auto anweisung = ArtikelAnweisung(db);
    for (const auto& artikel : Katalog()) {
        Einfuegen(anweisung, artikel, Webshoptext(artikel));
        // LetzteId is read straight after the article's own insert, before any band is inserted,
        // so it is that article's id.
        if (artikel.Preisart == 4)
            Preisbaender(db, db.LetzteId(), artikel.Preis);
    }
}

// Looks an article up by its number and throws EBackendFehler when it is missing. The callers rely
// on this to stop on an unknown number.
long long ArtikelNr(TDatenbank& db, const std::string& nummer) {
    auto anweisung = db.Vorbereiten("SELECT id FROM artikel WHERE artikelnummer = ?");
    anweisung.Binden(1, nummer);
    if (!anweisung.Schritt())
        throw EBackendFehler("Demo-Artikel " + nummer + " fehlt");
    return anweisung.Zahl(0);
}

// The customers are not created in this file. "10001" and "10002" must already exist, or the
// favourites step throws.
long long KundeNr(TDatenbank& db, const std::string& nummer) {
    auto anweisung = db.Vorbereiten("SELECT id FROM kunden WHERE nummer = ?");
    anweisung.Binden(1, nummer);
    if (!anweisung.Schritt())
        throw EBackendFehler("Demo-Kunde " + nummer + " fehlt");
    return anweisung.Zahl(0);
}

struct TOptionspreis {
    const char* Artikel;
    const char* Name;
    const char* Wert;
    long long Zuschlag;
    // Set only for RP210 in gold.
    bool OhnePreis = false;
};

const std::vector<TOptionspreis> optionspreise{
    {"RP210", "farbe", "weiß", 0},        {"RP210", "farbe", "braun", 250},
    {"RP210", "farbe", "anthrazit", 480}, {"RP210", "farbe", "gold", 0, true},
    {"RP210", "antrieb", "Gurt", 0},      {"RP210", "antrieb", "Kurbel", 1200},
    {"RP210", "antrieb", "Motor", 8900},  {"RK410", "farbe", "weiß", 0},
    {"RK410", "farbe", "grau", 900},      {"RK410", "farbe", "anthrazit", 1500},
    {"RK410", "bedienung", "Gurt", 0},    {"RK410", "bedienung", "Motor", 9900},
};

void OptionspreiseAnlegen(TDatenbank& db) {
    auto anweisung = db.Vorbereiten("INSERT INTO optionspreise (artikel_id, name, wert, "
                                    "zuschlag, ohne_preis) VALUES (?, ?, ?, ?, ?)");
    for (const auto& preis : optionspreise) {
        // One lookup per row. The articles must already exist, which is why this runs after
        // ArtikelAnlegen.
        anweisung.Binden(1, ArtikelNr(db, preis.Artikel))
            .Binden(2, preis.Name)
            .Binden(3, preis.Wert)
            .Binden(4, preis.Zuschlag)
            .Binden(5, preis.OhnePreis ? 1LL : 0LL);
        anweisung.Ausfuehren();
        anweisung.Zuruecksetzen();
    }
}

void FavoritenAnlegen(TDatenbank& db, const std::string& kunde,
                      const std::vector<std::string>& nummern) {
    auto anweisung = db.Vorbereiten("INSERT INTO favoriten (kunden_id, artikel_id) VALUES (?, ?)");
    for (const auto& nummer : nummern) {
        anweisung.Binden(1, KundeNr(db, kunde)).Binden(2, ArtikelNr(db, nummer));
        anweisung.Ausfuehren();
        anweisung.Zuruecksetzen();
    }
}

void ZubehoerAnlegen(TDatenbank& db, const std::string& artikel,
                     const std::vector<std::string>& nummern) {
    auto anweisung =
        db.Vorbereiten("INSERT INTO zubehoer (artikel_id, zubehoer_id, sort) VALUES (?, ?, ?)");
    // Sort positions start at 1 in list order: for RP210, ZB100 is 1, FS120 is 2 and MO310 is 3.
    long long sort = 0;
    for (const auto& nummer : nummern) {
        anweisung.Binden(1, ArtikelNr(db, artikel)).Binden(2, ArtikelNr(db, nummer));
        anweisung.Binden(3, ++sort);
        anweisung.Ausfuehren();
        anweisung.Zuruecksetzen();
    }
}

void BeziehungenAnlegen(TDatenbank& db) {
    FavoritenAnlegen(db, "10001", {"ZB100", "RP210", "MO310"});
    FavoritenAnlegen(db, "10002", {"FS120", "WS401"});
    ZubehoerAnlegen(db, "MO310", {"HS311", "WS401"});
    ZubehoerAnlegen(db, "RP210", {"ZB100", "FS120", "MO310"});
}

struct TWebshopbild {
    const char* Name;
    TMotiv Motiv;
    unsigned Farbe;
    const char* Titel;
};

// Every non-empty picture name in the catalogue has an entry here.
const std::vector<TWebshopbild> webshopbilder{
    {"gurtwickler.jpg", TMotiv::Wickler, 0x7A7A7A, "Gurtwickler"},
    {"fuehrungsschiene.jpg", TMotiv::Schiene, 0x8C8C8C, "Führungsschienen"},
    {"panzer_alu.jpg", TMotiv::Panzer, 0x1F5F8B, "Rollladenpanzer Alu"},
    {"panzer_alu_farbig.jpg", TMotiv::Panzer, 0x8B4A1F, "Rollladenpanzer Alu farbig"},
    {"panzer_kunststoff.jpg", TMotiv::Panzer, 0x6B8E23, "Rollladenpanzer Kunststoff"},
    {"kasten.jpg", TMotiv::Kasten, 0x5A5A8C, "Rollladenkästen"},
    {"insektenschutz.jpg", TMotiv::Allgemein, 0x2E8B57, "Insektenschutz"},
    {"motor.jpg", TMotiv::Motor, 0x3C7D3A, "Rohrmotoren"},
    {"handsender.jpg", TMotiv::Sender, 0x444444, "Handsender"},
    {"schalter.jpg", TMotiv::Sender, 0xB0B0B0, "Wandschalter"},
    {"abschlussleiste.jpg", TMotiv::Schiene, 0xA0522D, "Abschlussleisten"},
    {"markise.jpg", TMotiv::Markise, 0xD9822B, "Markisen & Raffstores"},
};

// Each picture is stored under "/anlagen/produktbilder/" plus its name, with the same subtitle on
// all of them.
void WebshopbilderAnlegen(TDatenbank& db) {
    TDateiablage ablage(db);
    for (const auto& bild : webshopbilder) {
        ablage.Speichern(std::string("/anlagen/produktbilder/") + bild.Name,
                         ArtikelBilder::Produktbild(bild.Motiv, bild.Farbe, bild.Titel,
                                                    "Kavrion Fachgroßhandel"),
                         "image/jpeg");
    }
}

// Load-test articles are spread round-robin over these 8 directories by k % 8.
const std::array<long long, 8> masseVerzeichnisse{11, 12, 13, 20, 31, 32, 311, 40};

} // namespace

namespace ArtikelDemodaten {

// The order is required: the articles need the directories to file under, and the option prices,
// relations and attachments look up the articles by number.
void Anlegen(TDatenbank& db) {
    ArtikelSchema::Anlegen(db);
    VerzeichnisseAnlegen(db);
    ArtikelAnlegen(db);
    OptionspreiseAnlegen(db);
    BeziehungenAnlegen(db);
    WebshopbilderAnlegen(db);
    Anlagendemo::Anlegen(db);
}

void Masse(TDatenbank& db, long long anzahl) {
    // Masse opens its own transaction and confirms it only after every row has been inserted.
    TTransaktion transaktion(db);
    auto anweisung = ArtikelAnweisung(db);
    for (long long k = 1; k <= anzahl; ++k) {
        char nummer[32];
        // %06lld pads to six digits, so k = 1 gives "MA000001". From k = 1000000 on, the number
        // simply grows longer.
        std::snprintf(nummer, sizeof nummer, "MA%06lld", k);
        // The price kind is k % 3 + 1, always 1 to 3, so no load article gets price bands. Example
        // k = 1: kind 2, price 501, directory masseVerzeichnisse[1] = 12. Prices stay between 500
        // and 20499.
        const TDemoartikel artikel{
            nummer,
            k % 3 + 1,
            500 + k % 20000,
            "Lastartikel " + std::to_string(k),
            "für Messungen & Lasttests",
            masseVerzeichnisse[static_cast<std::size_t>(k) % masseVerzeichnisse.size()]};
        // The webshop description stays empty, which skips building the HTML for every row.
        Einfuegen(anweisung, artikel, "");
    }
    transaktion.Bestaetigen();
}

} // namespace ArtikelDemodaten

/*
 * Writes the data index as INI text with CRLF line ends. It holds a settings section, a [BUECHER]
 * list of the valid publishers, and one section per catalogue and brochure entry of each
 * publisher. The whole text is then converted to Windows-1252. Values pass through Einzeilig, so
 * none can break a line, and the book and section numbers follow the filtered lists rather than
 * table keys.
 */
#include "backend/skripte/dateien/Datenindex.h"

#include "backend/kern/Kodierung.h"
#include "backend/speicher/Datenbank.h"

#include <algorithm>
#include <vector>

namespace {

// A value on one line, without surrounding blanks (readers drop them anyway).
std::string Einzeilig(std::string text) {
    for (auto& zeichen : text) {
        // A line break inside a value would end the INI line, so it becomes a blank; " a\nb "
        // gives "a b".
        if (zeichen == '\r' || zeichen == '\n')
            zeichen = ' ';
    }
    const std::size_t anfang = text.find_first_not_of(" \t");
    if (anfang == std::string::npos)
        return {};
    return text.substr(anfang, text.find_last_not_of(" \t") - anfang + 1);
}

std::string OhneFuehrendenSchraegstrich(std::string pfad) {
    pfad = Einzeilig(std::move(pfad));
    // An empty or all-slash path gives npos, which is clamped to the size, yielding "". For
    // example, "//x/y" gives "x/y".
    return pfad.substr(std::min(pfad.find_first_not_of('/'), pfad.size()));
}

void Zeile(std::string& text, std::string_view name, std::string_view wert) {
    text.append(name).append("=").append(wert).append("\r\n");
}

void Einstellungen(TDatenbank& db, std::string& text) {
    text += "[Einstellungen]\r\n";
    auto anweisung = db.Vorbereiten("SELECT wert FROM einstellungen WHERE schluessel = ?");
    for (const char* name : {"Version", "AKTUELLEPROGRAMMVERSION"}) {
        anweisung.Binden(1, name);
        // A missing key writes no line.
        if (anweisung.Schritt())
            Zeile(text, name, Einzeilig(anweisung.Text(0)));
        // Resets the one prepared statement so it can be bound and stepped again for the next key.
        anweisung.Zuruecksetzen();
    }
}

struct THersteller {
    long long Nr = 0;
    std::string Schluessel;
    std::string Titel;
};

std::vector<THersteller> Hersteller(TDatenbank& db) {
    std::vector<THersteller> liste;
    auto anweisung = db.Vorbereiten("SELECT nr, schluessel, titel FROM hersteller ORDER BY nr");
    while (anweisung.Schritt()) {
        THersteller hersteller{anweisung.Zahl(0), anweisung.Text(1), Einzeilig(anweisung.Text(2))};
        // Publishers with an invalid key or an empty title are dropped before numbering, so BUCH1,
        // BUCH2 and so on have no gaps.
        if (Datenindex::SchluesselGueltig(hersteller.Schluessel) && !hersteller.Titel.empty())
            liste.push_back(std::move(hersteller));
    }
    return liste;
}

void Buecher(const std::vector<THersteller>& hersteller, std::string& text) {
    text += "\r\n[BUECHER]\r\n";
    for (std::size_t n = 1; n <= hersteller.size(); ++n) {
        const std::string buch = "BUCH" + std::to_string(n);
        Zeile(text, buch, hersteller[n - 1].Schluessel);
        Zeile(text, buch + "TITEL", hersteller[n - 1].Titel);
    }
}

void Eintraege(TDatenbank& db, const THersteller& hersteller, const char* art, std::string& text) {
    auto anweisung = db.Vorbereiten("SELECT bild, url, version FROM eintraege "
                                    "WHERE hersteller_nr = ? AND art = ? ORDER BY i");
    anweisung.Binden(1, hersteller.Nr).Binden(2, art);
    int i = 0;
    while (anweisung.Schritt()) {
        const std::string bild = OhneFuehrendenSchraegstrich(anweisung.Text(0));
        // An entry without a picture is skipped before the counter moves, so the section numbers
        // stay consecutive.
        if (bild.empty())
            continue;
        text += "\r\n[" + std::string(art) + hersteller.Schluessel + std::to_string(++i) + "]\r\n";
        Zeile(text, "BILD", bild);
        Zeile(text, "URL", OhneFuehrendenSchraegstrich(anweisung.Text(1)));
        Zeile(text, "VERSION", std::to_string(anweisung.Zahl(2)));
    }
}

} // namespace

namespace Datenindex {

std::string Erzeugen(TDatenbank& db) {
    std::string text = "; Datenindex für Kataloge und Prospekte\r\n";
    Einstellungen(db, text);
    const auto hersteller = Hersteller(db);
    Buecher(hersteller, text);
    for (const auto& eintrag : hersteller) {
        Eintraege(db, eintrag, "KATALOG", text);
        Eintraege(db, eintrag, "PROSPEKT", text);
    }
    return Kodierung::ZuCp1252(text);
}

bool SchluesselGueltig(std::string_view schluessel) {
    const auto erlaubt = [](char zeichen) {
        return (zeichen >= 'A' && zeichen <= 'Z') || (zeichen >= 'a' && zeichen <= 'z') ||
               (zeichen >= '0' && zeichen <= '9') || zeichen == '_' || zeichen == '-';
    };
    // The key may not end in a digit because the entry counter follows it in section names.
    // Otherwise key "ab1" with entry 1 and key "ab" with entry 11 would both give [KATALOGab11].
    if (schluessel.size() < 2 || (schluessel.back() >= '0' && schluessel.back() <= '9'))
        return false;
    for (const char zeichen : schluessel) {
        if (!erlaubt(zeichen))
            return false;
    }
    return true;
}

} // namespace Datenindex

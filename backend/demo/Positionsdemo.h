#pragma once

#include "backend/speicher/Positionen.h"

#include <string>
#include <utility>
#include <vector>

class TDatenbank;

// The positions of a demo project as the editor would have saved them: an article row is
// priced by the price calculation (its text the answer's description, its amount the net
// price), numbered "001", "002", ... as the client numbers it, its "Artikel" cell the article
// number; every row's order index is its row number. Quantities and sizes in hundredths.
class TPositionsdemo {
public:
    using TOptionen = std::vector<std::pair<std::string, std::string>>; // lower-case name, value

    explicit TPositionsdemo(TDatenbank& db);

    // Kind, definitions and description from the article; kind 1 rows keep the sizes 100 x 100
    // that the editor's insert writes.
    TPositionsdemo& Artikel(const std::string& nummer, long long menge, long long massx = 10000,
                            long long massy = 10000, const TOptionen& optionen = {});
    TPositionsdemo& Text(const std::string& text); // kind 0, lines joined by CR LF
    TPositionsdemo& Ueberschrift(const std::string& text);
    // Kind 11: a bold line with a bold amount that no total counts.
    TPositionsdemo& Summenzeile(const std::string& text, long long betrag);
    TPositionsdemo& Zwischensumme(const std::string& text);
    TPositionsdemo& Projektzwischensumme(const std::string& text);

    // Changes to the row added last.
    TPositionsdemo& MassArtikel(); // "MassArtikel" "1"
    TPositionsdemo& Lagerbuchungen(const std::string& text);

    long long Anzahl() const { return static_cast<long long>(positionen.size()); }
    // Replaces the project's positions; the head's total becomes their sum.
    void Speichern(long long projekt) const;

private:
    TPositionsdemo& Zeile(long long typ, const std::string& text, long long betrag = 0);

    TDatenbank& db;
    std::vector<TPositionssatz> positionen;
    int artikelnummer = 0;
};

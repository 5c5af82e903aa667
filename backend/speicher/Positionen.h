#pragma once

#include <string>
#include <vector>

class TDatenbank;

// One position of a project as it is stored: the texts as the client sent them (the
// entity-encoded ones verbatim, "lagerbuchungen" decoded once), numbers as integer hundredths.
struct TPositionssatz {
    long long Typ = 0;
    std::string Format;
    std::string PosIndex;
    std::string TextOriginal;
    std::string MassArtikel = "0";
    std::string Eigenschaften;
    std::string ArtikelId;
    std::string EigenschaftenWerte;
    std::string Lagerbuchungen;
    std::string Nummer;
    std::string Matchcode;
    std::string Text;
    long long Menge = 0;
    long long MassX = 0;
    long long MassY = 0;
    long long BetragNetto = 0;
};

namespace Positionen {

// The kinds that are articles (priced, numbered and summed) and the two subtotals.
bool IstArtikel(long long typ);
constexpr long long Zwischensumme = 12;
constexpr long long Projektzwischensumme = 13;

// Sets the amounts of the subtotals in list order: a "Zwischensumme" (12) gets the sum of the
// article positions since the previous 12 or 13, a "Projekt-Zwischensumme" (13) the sum since
// the previous 13. Every other kind keeps its amount. Returns the sum of all article
// positions, the project's net total.
long long SummenSetzen(std::vector<TPositionssatz>& positionen);

// Replaces the project's positions by these, in this order, with new ids, sets the subtotals
// and stores the net total in the project's head. Inside the caller's transaction.
void Ersetzen(TDatenbank& db, long long projekt, std::vector<TPositionssatz> positionen);

} // namespace Positionen

#pragma once

#include <optional>
#include <string_view>

// The price rules of the article price calculation, in exact integers: money in hundredths,
// quantities and sizes in millionths, each result rounded once to hundredths with halves away
// from zero.
//
// U = unit price + the surcharges of the chosen options.
//   kind 1 (per item)          per item = U
//   kind 2 (per metre)         per item = U x length / 100
//   kind 3 (per square metre)  per item = U x width / 100 x height / 100
//   kind 4 (per item by size)  per item = price of the size band + surcharges
// Net = the rounded per-item price x quantity; the unit price is U (kind 4: the per-item price).
struct TPreisangaben {
    long long Preisart = 1;
    long long Einheitspreis = 0; // hundredths
    long long Zuschlaege = 0;    // hundredths
    long long Bandpreis = 0;     // hundredths, kind 4
    long long Anzahl = 1000000;  // millionths
    long long MassX = 0;         // cm, millionths
    long long MassY = 0;         // cm, millionths
};

struct TPreise {
    long long Stueck = 0;
    long long Netto = 0;
    long long Einheit = 0;
};

namespace Preise {

// A number as the client sends it: optional sign, digits with "." or "," as decimal
// separator, no thousands separators; at most 7 digits before and 6 after the separator.
// The value in millionths, nullopt for anything else.
std::optional<long long> ZahlLesen(std::string_view text);
// The same number in hundredths, halves away from zero (money, quantities and sizes as they
// are stored).
std::optional<long long> HundertstelLesen(std::string_view text);
// nullopt when a result does not fit.
std::optional<TPreise> Berechnen(const TPreisangaben& angaben);

} // namespace Preise

/*
 * Implements the price rules on 128-bit intermediates. ZahlLesen turns client text into
 * millionths. Berechnen bounds the money inputs, forms the per-item, net and unit amounts through
 * ProStueck and Gerundet, and returns them only if all three fit a long long.
 */
#include "backend/skripte/artikel/Preise.h"

#include "backend/kern/Zahlen.h"

#include <climits>
#include <string>

namespace {

using TGross = __int128;

constexpr long long millionen = 1000000;
constexpr std::size_t hoechsteVorkomma = 7;
constexpr std::size_t hoechsteNachkomma = 6;
// Money beyond this cannot be multiplied by two sizes without leaving 128 bits.
constexpr long long hoechsterPreis = 100000000000LL;

// zaehler / nenner (nenner > 0) to the nearest integer, halves away from zero.
TGross Gerundet(TGross zaehler, TGross nenner) {
    const TGross betrag = zaehler < 0 ? -zaehler : zaehler;
    // Half the divisor is added before dividing, which rounds halves up on the magnitude. So 15/10
    // gives (30+10)/20 = 2, and -15/10 gives -2.
    const TGross ergebnis = (2 * betrag + nenner) / (2 * nenner);
    return zaehler < 0 ? -ergebnis : ergebnis;
}

bool Passt(TGross wert) {
    return wert >= LLONG_MIN && wert <= LLONG_MAX;
}

bool NurZiffern(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

TGross ProStueck(const TPreisangaben& a, TGross u) {
    switch (a.Preisart) {
    case 2:
        // For example, 10.00 per metre (1000) at 250 cm (250000000), divided by 100000000, gives
        // 2500, that is 25.00.
        return Gerundet(u * a.MassX, 100 * TGross(millionen));
    case 3:
        // For example, 10.00 per square metre at 200 x 200 cm gives 1000 x 200000000 x 200000000 /
        // 10000000000000000 = 4000, that is 40.00.
        return Gerundet(u * a.MassX * a.MassY, TGross(10000) * millionen * millionen);
    case 4:
        // Kind 4 ignores the unit price and charges the band price plus the surcharges.
        return TGross(a.Bandpreis) + a.Zuschlaege;
    default:
        return u;
    }
}

} // namespace

namespace Preise {

std::optional<long long> ZahlLesen(std::string_view text) {
    const bool negativ = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    const std::size_t trenner = text.find_first_of(".,");
    const std::string_view vorkomma = text.substr(0, trenner);
    std::string nachkomma(trenner == std::string_view::npos ? "" : text.substr(trenner + 1));
    // Only zeros beyond six decimals are dropped, so "1.50000000" reads while "1.0000001" does
    // not.
    while (nachkomma.size() > hoechsteNachkomma && nachkomma.back() == '0')
        nachkomma.pop_back();
    if ((vorkomma.empty() && nachkomma.empty()) || !NurZiffern(vorkomma) ||
        !NurZiffern(nachkomma) || vorkomma.size() > hoechsteVorkomma ||
        nachkomma.size() > hoechsteNachkomma)
        return std::nullopt;
    nachkomma.resize(hoechsteNachkomma, '0');
    // For example, "12,5" pads to "500000" and gives 12 x 1000000 + 500000 = 12500000.
    const long long wert = (vorkomma.empty() ? 0 : *Zahlen::Ziffern(vorkomma)) * millionen +
                           *Zahlen::Ziffern(nachkomma);
    return negativ ? -wert : wert;
}

std::optional<long long> HundertstelLesen(std::string_view text) {
    const auto wert = ZahlLesen(text);
    if (!wert)
        return std::nullopt;
    // Millionths to hundredths: "0,005" gives 5000, and rounding by 10000 gives 1.
    return static_cast<long long>(Gerundet(*wert, millionen / 100));
}

std::optional<TPreise> Berechnen(const TPreisangaben& a) {
    const TGross u = TGross(a.Einheitspreis) + a.Zuschlaege;
    if (u > hoechsterPreis || u < -hoechsterPreis || a.Bandpreis > hoechsterPreis ||
        a.Bandpreis < -hoechsterPreis)
        return std::nullopt;
    const TGross stueck = ProStueck(a, u);
    const TGross netto = Gerundet(stueck * a.Anzahl, millionen);
    // The unit amount is U, except for kind 4, where it is the per-item price.
    const TGross einheit = a.Preisart == 4 ? stueck : u;
    if (!Passt(stueck) || !Passt(netto) || !Passt(einheit))
        return std::nullopt;
    return TPreise{static_cast<long long>(stueck), static_cast<long long>(netto),
                   static_cast<long long>(einheit)};
}

} // namespace Preise

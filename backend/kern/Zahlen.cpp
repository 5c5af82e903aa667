/*
 * Formats integer hundredths as a signed decimal with two places and reads plain digit strings as
 * numbers, refusing any text that std::from_chars would read differently or that it cannot hold.
 */
#include "backend/kern/Zahlen.h"

#include <charconv>

namespace Zahlen {

std::string Hundertstel(long long wert, char dezimal) {
    // Unsigned, so that the most negative value has a magnitude too.
    const unsigned long long betrag = wert < 0 ? 0ULL - static_cast<unsigned long long>(wert)
                                               : static_cast<unsigned long long>(wert);
    // The remainder is padded to two digits: 5 gives "05", so -5 becomes "-" + "0" + separator +
    // "05".
    std::string nachkomma = std::to_string(betrag % 100);
    if (nachkomma.size() < 2)
        nachkomma.insert(0, 1, '0');
    return (wert < 0 ? "-" : "") + std::to_string(betrag / 100) + dezimal + nachkomma;
}

std::optional<long long> Ziffern(std::string_view text) {
    // The digit check comes first because from_chars would accept a leading minus; after it,
    // from_chars fails only on overflow, for example on twenty nines.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long long wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc() || ende != text.data() + text.size())
        return std::nullopt;
    return wert;
}

} // namespace Zahlen

/*
 * Parses a "limit" field into first record and count, splitting at the first comma and requiring
 * each half to pass Zahlen::Ziffern.
 */
#include "backend/kern/Seitenbereich.h"

#include "backend/kern/Zahlen.h"

namespace Seitenbereich {

std::optional<TSeitenbereich> Lesen(std::string_view limit, long long hoechsteAnzahl) {
    const std::size_t komma = limit.find(',');
    if (komma == std::string_view::npos)
        return std::nullopt;
    const auto ab = Zahlen::Ziffern(limit.substr(0, komma));
    const auto anzahl = Zahlen::Ziffern(limit.substr(komma + 1));
    // E.g. "20,50" with hoechsteAnzahl 100 gives Ab 20 and Anzahl 50, while "20,500" or "20" gives
    // nullopt.
    if (!ab || !anzahl || *anzahl > hoechsteAnzahl)
        return std::nullopt;
    return TSeitenbereich{*ab, *anzahl};
}

} // namespace Seitenbereich

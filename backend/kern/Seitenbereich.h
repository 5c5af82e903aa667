#pragma once

#include <optional>
#include <string_view>

// The page of a list that the client asks for in its field "limit": "a,b", a the first
// record (from 0) and b the count, both plain decimal digits.
struct TSeitenbereich {
    long long Ab = 0;
    long long Anzahl = 0;
};

namespace Seitenbereich {

// nullopt for any other shape and for a count above hoechsteAnzahl.
std::optional<TSeitenbereich> Lesen(std::string_view limit, long long hoechsteAnzahl);

} // namespace Seitenbereich

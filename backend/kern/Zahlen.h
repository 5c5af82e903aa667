#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as the client reads them: the configured decimal separator, no thousands
// separator.
namespace Zahlen {

// Integer hundredths as a decimal with two places: 123456 -> "1234,56", -5 -> "-0,05".
std::string Hundertstel(long long wert, char dezimal);
// A text of decimal digits only (at least one) as its value; nullopt for anything else,
// a sign or blank included, and for a value beyond long long.
std::optional<long long> Ziffern(std::string_view text);

} // namespace Zahlen

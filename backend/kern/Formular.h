#pragma once

#include "backend/kern/Anfrage.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Form bodies and query strings ("a=1&b=2"), and the form in which fields are logged.
namespace Formular {

// Fields of one request: the position save sends 2 + 16 x 999.
constexpr std::size_t HoechsteFelder = 40000;
// Bytes of a name or value that the log keeps.
constexpr std::size_t Auszug = 256;

// The fields in sending order: "+" is a blank, then percent decoding; a part without "="
// is a field with an empty value; empty parts are skipped. More than HoechsteFelder fields:
// EUnannehmbar (413).
std::vector<TFeld> Zerlegen(std::string_view text);
// Log form: one line "name=value" per field in sending order, name and value each
// percent-encoded (so neither holds "=", "%" or a line break unencoded), lines joined by LF.
// A name or value longer than Auszug bytes is kept as its first Auszug bytes at most, cut
// before a UTF-8 character, followed by "…".
std::string FuerProtokoll(const std::vector<TFeld>& felder);

} // namespace Formular

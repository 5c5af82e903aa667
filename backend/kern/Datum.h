#pragma once

#include <chrono>
#include <string>
#include <string_view>

// Dates are stored as ISO texts (yyyy-mm-dd), so that their order is chronological; the
// client reads them as dd.mm.yyyy.
namespace Datum {

std::string Iso(std::chrono::sys_days tag);
// Today in the server's local time zone, ISO.
std::string Heute();
// "2026-03-07" -> "07.03.2026"; a text that is no ISO date stays as it is.
std::string Anzeige(std::string_view iso);
// Exactly "yyyy-mm-dd" with digits, naming a day of the calendar.
bool IstIso(std::string_view text);
// Now in UTC with milliseconds: "2026-11-03T09:15:00.000Z".
std::string Zeitstempel();

} // namespace Datum

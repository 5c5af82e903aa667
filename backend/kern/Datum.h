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

} // namespace Datum

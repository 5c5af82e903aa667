/*
 * Formats and checks calendar dates as ISO text, turns ISO dates into day.month.year for display,
 * and produces today's local date and a UTC timestamp with milliseconds. Heute reads the local
 * time with localtime_r while Zeitstempel reads UTC with gmtime_r, so near midnight the two can
 * name different days.
 */
#include "backend/kern/Datum.h"

#include <cstdio>
#include <ctime>

namespace Datum {

// The buffer is far larger than the ten characters a four-digit year needs; the 7th of March 2026
// prints as "2026-03-07".
std::string Iso(std::chrono::sys_days tag) {
    const std::chrono::year_month_day datum{tag};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(datum.year()),
                  static_cast<unsigned>(datum.month()), static_cast<unsigned>(datum.day()));
    return text;
}

std::string Heute() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm zeit{};
    // localtime_r fills a caller-owned tm; tm_year counts from 1900 and tm_mon from 0, hence the
    // +1900 and +1 below.
    localtime_r(&jetzt, &zeit);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", zeit.tm_year + 1900, zeit.tm_mon + 1,
                  zeit.tm_mday);
    return text;
}

std::string Anzeige(std::string_view iso) {
    // Only the length and the two dashes are checked here, not the digits; IstIso is the full
    // check.
    const bool istIso = iso.size() == 10 && iso[4] == '-' && iso[7] == '-';
    if (!istIso)
        return std::string(iso);
    std::string text;
    // Rebuilds day, month and year from fixed offsets: "1999-12-31" becomes "31.12.1999".
    text.append(iso.substr(8, 2)).append(".").append(iso.substr(5, 2)).append(".");
    return text.append(iso.substr(0, 4));
}

bool IstIso(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    // At most four digits per part, so the accumulated values stay within 9999.
    int teile[3] = {0, 0, 0};
    const std::size_t anfang[3] = {0, 5, 8};
    const std::size_t laenge[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        for (const char zeichen : text.substr(anfang[i], laenge[i])) {
            if (zeichen < '0' || zeichen > '9')
                return false;
            teile[i] = teile[i] * 10 + (zeichen - '0');
        }
    }
    // year_month_day::ok() rejects month 0 or 13 and days past the month's end, leap years
    // included: "2024-02-29" passes, "2023-02-29" fails.
    const std::chrono::year_month_day tag{std::chrono::year{teile[0]},
                                          std::chrono::month{static_cast<unsigned>(teile[1])},
                                          std::chrono::day{static_cast<unsigned>(teile[2])}};
    return tag.ok();
}

std::string Zeitstempel() {
    const auto jetzt = std::chrono::system_clock::now();
    const auto sekunden = std::chrono::system_clock::to_time_t(jetzt);
    // Taken from the same time point as the seconds, so the fraction belongs to the printed
    // second.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(jetzt.time_since_epoch()) % 1000;
    std::tm zeit{};
    gmtime_r(&sekunden, &zeit);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", zeit.tm_year + 1900,
                  zeit.tm_mon + 1, zeit.tm_mday, zeit.tm_hour, zeit.tm_min, zeit.tm_sec,
                  static_cast<int>(millis.count()));
    return text;
}

} // namespace Datum

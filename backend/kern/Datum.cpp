#include "backend/kern/Datum.h"

#include <cstdio>
#include <ctime>

namespace Datum {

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
    localtime_r(&jetzt, &zeit);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", zeit.tm_year + 1900, zeit.tm_mon + 1,
                  zeit.tm_mday);
    return text;
}

std::string Anzeige(std::string_view iso) {
    const bool istIso = iso.size() == 10 && iso[4] == '-' && iso[7] == '-';
    if (!istIso)
        return std::string(iso);
    std::string text;
    text.append(iso.substr(8, 2)).append(".").append(iso.substr(5, 2)).append(".");
    return text.append(iso.substr(0, 4));
}

} // namespace Datum

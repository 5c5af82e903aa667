#pragma once

#include "platform/IniDatei.h"

#include <algorithm>

// The connect and read time-out of the HTTPS clients in milliseconds: "Zeitlimit" in
// [Einstellungen], 20000 unless set (a value outside 100 to 600000 counts as not set).
inline int Zeitlimit(const TIniDatei& ini) {
    constexpr int vorgabe = 20000;
    const int wert = ini.ReadInteger("Einstellungen", "Zeitlimit", vorgabe);
    return wert >= 100 && wert <= 600000 ? wert : vorgabe;
}

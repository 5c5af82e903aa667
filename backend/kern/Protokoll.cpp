#include "backend/kern/Protokoll.h"

#include "backend/kern/Formular.h"
#include "backend/speicher/Datenbank.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

std::string Jetzt() {
    const auto jetzt = std::chrono::system_clock::now();
    const auto sekunden = std::chrono::system_clock::to_time_t(jetzt);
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

} // namespace

TProtokoll::TProtokoll(TDatenbank& db)
    : db(db) {}

void TProtokoll::Schreiben(const TAnfrage& anfrage, int status) {
    auto anweisung = db.Vorbereiten("INSERT INTO protokoll (zeit, methode, pfad, query, felder, "
                                    "kunde, status) VALUES (?, ?, ?, ?, ?, ?, ?)");
    anweisung.Binden(1, Jetzt())
        .Binden(2, anfrage.Methode)
        .Binden(3, anfrage.Pfad)
        .Binden(4, anfrage.Query)
        .Binden(5, Formular::FuerProtokoll(anfrage.Formularfelder))
        .Binden(6, anfrage.KundenNummer)
        .Binden(7, static_cast<long long>(status));
    anweisung.Ausfuehren();
}

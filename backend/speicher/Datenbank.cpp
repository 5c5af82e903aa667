#include "backend/speicher/Datenbank.h"

#include "backend/kern/BackendFehler.h"

TDatenbank::TDatenbank(const std::string& datei) {
    const int ergebnis = sqlite3_open_v2(
        datei.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
        nullptr);
    if (ergebnis != SQLITE_OK) {
        // A failed open may still leave a handle that carries the message and must be closed; with
        // no handle, only the result code's text is available.
        const std::string meldung = db ? sqlite3_errmsg(db) : sqlite3_errstr(ergebnis);
        sqlite3_close(db);
        throw EBackendFehler("Datenbank " + datei + " nicht zu öffnen: " + meldung);
    }
    // Waits up to 5000 ms on a lock held by another connection, such as a test reading the file,
    // before a statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    Ausfuehren("PRAGMA journal_mode=WAL");
    Ausfuehren("PRAGMA foreign_keys=ON");
}

TDatenbank::~TDatenbank() {
    sqlite3_close_v2(db);
}

void TDatenbank::Ausfuehren(const std::string& sql) {
    char* fehler = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &fehler) != SQLITE_OK) {
        const std::string meldung = fehler ? fehler : "unbekannter Fehler";
        sqlite3_free(fehler);
        throw EBackendFehler("Datenbankfehler: " + meldung);
    }
}

TAnweisung TDatenbank::Vorbereiten(const std::string& sql) {
    return TAnweisung(db, sql);
}

long long TDatenbank::LetzteId() const {
    return sqlite3_last_insert_rowid(db);
}

int TDatenbank::Version() {
    auto anweisung = Vorbereiten("PRAGMA user_version");
    // user_version reads 0 for a newly created file, which Datenordner takes as the sign to set it
    // up.
    return anweisung.Schritt() ? static_cast<int>(anweisung.Zahl(0)) : 0;
}

void TDatenbank::SetzeVersion(int version) {
    Ausfuehren("PRAGMA user_version=" + std::to_string(version));
}

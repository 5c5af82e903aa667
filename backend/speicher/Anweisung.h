#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

// One prepared SQLite statement. Values always go in through parameter binding.
// Errors throw EBackendFehler with SQLite's message.
class TAnweisung {
public:
    TAnweisung(sqlite3* db, const std::string& sql);
    ~TAnweisung();
    TAnweisung(TAnweisung&& andere) noexcept;
    TAnweisung(const TAnweisung&) = delete;
    TAnweisung& operator=(const TAnweisung&) = delete;
    TAnweisung& operator=(TAnweisung&&) = delete;

    // Parameters are numbered from 1.
    TAnweisung& Binden(int nr, std::string_view text);
    TAnweisung& Binden(int nr, long long zahl);
    TAnweisung& BlobBinden(int nr, std::string_view bytes);

    // Next row: true while there is one.
    bool Schritt();
    // Runs a statement that returns no rows.
    void Ausfuehren();
    // Ready to run again with new bindings.
    void Zuruecksetzen();

    // Columns of the current row, numbered from 0; NULL reads as "" or 0.
    std::string Text(int spalte) const;
    long long Zahl(int spalte) const;
    bool IstNull(int spalte) const;
    // How many parameters the statement has.
    int Parameterzahl() const;

private:
    void Pruefen(int ergebnis) const;

    sqlite3* db;
    sqlite3_stmt* anweisung = nullptr;
};

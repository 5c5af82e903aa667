#pragma once

#include "backend/speicher/Anweisung.h"

#include <sqlite3.h>

#include <mutex>
#include <string>

// The back end's SQLite database. Write-ahead log, so that tests can read it while the server
// runs; foreign keys on. One connection, shared by all request threads: whoever uses it
// holds Sperre() for the whole unit of work.
class TDatenbank {
public:
    explicit TDatenbank(const std::string& datei);
    ~TDatenbank();
    TDatenbank(const TDatenbank&) = delete;
    TDatenbank& operator=(const TDatenbank&) = delete;

    // Statements without parameters (schema, pragmas).
    void Ausfuehren(const std::string& sql);
    TAnweisung Vorbereiten(const std::string& sql);
    long long LetzteId() const;

    // Schema version kept in the file header; 0 for a new database.
    int Version();
    void SetzeVersion(int version);

    std::mutex& Sperre() { return sperre; }

private:
    sqlite3* db = nullptr;
    std::mutex sperre;
};

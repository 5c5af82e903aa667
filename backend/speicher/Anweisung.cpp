/*
 * Wraps one sqlite3 statement, prepared in the constructor and finalized in the destructor.
 * Pruefen turns any SQLite result other than SQLITE_OK into EBackendFehler. The binding calls
 * return the object so they chain. Schritt steps through rows, Ausfuehren drains them, and
 * Zuruecksetzen readies the statement for new bindings, as a loop of inserts needs.
 */
#include "backend/speicher/Anweisung.h"

#include "backend/kern/BackendFehler.h"

TAnweisung::TAnweisung(sqlite3* db, const std::string& sql)
    : db(db) {
    Pruefen(sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &anweisung, nullptr));
}

TAnweisung::~TAnweisung() {
    sqlite3_finalize(anweisung);
}

TAnweisung::TAnweisung(TAnweisung&& andere) noexcept
    : db(andere.db)
    , anweisung(andere.anweisung) {
    // Nulling the source's handle stops its destructor from finalizing the moved statement;
    // sqlite3_finalize accepts a null handle.
    andere.anweisung = nullptr;
}

TAnweisung& TAnweisung::Binden(int nr, std::string_view text) {
    Pruefen(sqlite3_bind_text(anweisung, nr, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT));
    return *this;
}

TAnweisung& TAnweisung::Binden(int nr, long long zahl) {
    Pruefen(sqlite3_bind_int64(anweisung, nr, zahl));
    return *this;
}

TAnweisung& TAnweisung::BlobBinden(int nr, std::string_view bytes) {
    Pruefen(sqlite3_bind_blob(anweisung, nr, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT));
    return *this;
}

bool TAnweisung::Schritt() {
    const int ergebnis = sqlite3_step(anweisung);
    if (ergebnis == SQLITE_ROW)
        return true;
    if (ergebnis == SQLITE_DONE)
        return false;
    // Any other step result is an error code, so Pruefen throws with the connection's message.
    Pruefen(ergebnis);
    return false;
}

void TAnweisung::Ausfuehren() {
    while (Schritt()) {
    }
}

void TAnweisung::Zuruecksetzen() {
    sqlite3_reset(anweisung);
    sqlite3_clear_bindings(anweisung);
}

std::string TAnweisung::Text(int spalte) const {
    // Reading the column as a blob keeps embedded zero bytes; a NULL column gives a null pointer
    // and so an empty string.
    const void* daten = sqlite3_column_blob(anweisung, spalte);
    const int laenge = sqlite3_column_bytes(anweisung, spalte);
    return daten ? std::string(static_cast<const char*>(daten), static_cast<std::size_t>(laenge))
                 : std::string();
}

long long TAnweisung::Zahl(int spalte) const {
    return sqlite3_column_int64(anweisung, spalte);
}

bool TAnweisung::IstNull(int spalte) const {
    return sqlite3_column_type(anweisung, spalte) == SQLITE_NULL;
}

void TAnweisung::Pruefen(int ergebnis) const {
    if (ergebnis != SQLITE_OK)
        throw EBackendFehler(std::string("Datenbankfehler: ") + sqlite3_errmsg(db));
}

int TAnweisung::Parameterzahl() const {
    return sqlite3_bind_parameter_count(anweisung);
}

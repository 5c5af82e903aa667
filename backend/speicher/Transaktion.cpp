#include "backend/speicher/Transaktion.h"

#include "backend/speicher/Datenbank.h"

TTransaktion::TTransaktion(TDatenbank& db)
    : db(db) {
    db.Ausfuehren("BEGIN IMMEDIATE");
}

TTransaktion::~TTransaktion() {
    if (!offen)
        return;
    try {
        db.Ausfuehren("ROLLBACK");
    } catch (...) {
        // Nothing more to undo: SQLite has already rolled back on the failing statement.
    }
}

void TTransaktion::Bestaetigen() {
    db.Ausfuehren("COMMIT");
    offen = false;
}

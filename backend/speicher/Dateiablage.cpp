/*
 * Stores served files in the dateien table under their exact path, with the content bound as a
 * blob, and answers a lookup with the stored bytes and type.
 */
#include "backend/speicher/Dateiablage.h"

#include "backend/speicher/Datenbank.h"

TDateiablage::TDateiablage(TDatenbank& db)
    : db(db) {}

void TDateiablage::Speichern(const std::string& pfad, std::string_view inhalt,
                             const std::string& typ) {
    auto anweisung =
        db.Vorbereiten("INSERT OR REPLACE INTO dateien (pfad, inhalt, typ) VALUES (?, ?, ?)");
    anweisung.Binden(1, pfad).BlobBinden(2, inhalt).Binden(3, typ);
    anweisung.Ausfuehren();
}

std::optional<TAntwort> TDateiablage::Suchen(const std::string& pfad) const {
    auto anweisung = db.Vorbereiten("SELECT inhalt, typ FROM dateien WHERE pfad = ?");
    anweisung.Binden(1, pfad);
    if (!anweisung.Schritt())
        return std::nullopt;
    // Text reads the column with its length, so binary content such as a PDF keeps its zero bytes.
    return TAntwort::Daten(anweisung.Text(0), anweisung.Text(1));
}

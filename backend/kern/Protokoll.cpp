/*
 * Writes one row to the protokoll table per call through a prepared INSERT, stamping the time at
 * the moment of writing and rendering the form fields with Formular::FuerProtokoll.
 */
#include "backend/kern/Protokoll.h"

#include "backend/kern/Datum.h"
#include "backend/kern/Formular.h"
#include "backend/speicher/Datenbank.h"

TProtokoll::TProtokoll(TDatenbank& db)
    : db(db) {}

void TProtokoll::Schreiben(const TAnfrage& anfrage, int status) {
    auto anweisung = db.Vorbereiten("INSERT INTO protokoll (zeit, methode, pfad, query, felder, "
                                    "kunde, status) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Placeholders are numbered from 1 in the column order of the INSERT; the status is bound as a
    // 64-bit integer.
    anweisung.Binden(1, Datum::Zeitstempel())
        .Binden(2, anfrage.Methode)
        .Binden(3, anfrage.Pfad)
        .Binden(4, anfrage.Query)
        .Binden(5, Formular::FuerProtokoll(anfrage.Formularfelder))
        .Binden(6, anfrage.KundenNummer)
        .Binden(7, static_cast<long long>(status));
    anweisung.Ausfuehren();
}

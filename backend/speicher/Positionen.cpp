/*
 * Computes the subtotals and net total of a project's positions and writes the whole list back.
 * Ersetzen sums first, deletes the project's rows, inserts each position with a running seq and
 * stores the total in the project row. The caller's transaction makes these steps all or nothing.
 */
#include "backend/speicher/Positionen.h"

#include "backend/speicher/Datenbank.h"

namespace Positionen {

bool IstArtikel(long long typ) {
    return typ >= 1 && typ <= 4;
}

long long SummenSetzen(std::vector<TPositionssatz>& positionen) {
    long long abschnitt = 0; // since the previous 12 or 13
    long long projekt = 0;   // since the previous 13
    long long gesamt = 0;
    for (auto& position : positionen) {
        if (IstArtikel(position.Typ)) {
            abschnitt += position.BetragNetto;
            projekt += position.BetragNetto;
            gesamt += position.BetragNetto;
        } else if (position.Typ == Zwischensumme) {
            position.BetragNetto = abschnitt;
            abschnitt = 0;
        } else if (position.Typ == Projektzwischensumme) {
            position.BetragNetto = projekt;
            // A 13 also closes the current section, so a following 12 counts only the articles
            // after it.
            abschnitt = 0;
            projekt = 0;
        }
    }
    return gesamt;
}

void Ersetzen(TDatenbank& db, long long projekt, std::vector<TPositionssatz> positionen) {
    // The amounts are set on this local copy before any insert, so subtotal rows are stored with
    // their computed values.
    const long long gesamt = SummenSetzen(positionen);
    auto loeschen = db.Vorbereiten("DELETE FROM positionen WHERE projekt_id = ?");
    loeschen.Binden(1, projekt);
    loeschen.Ausfuehren();
    auto einfuegen = db.Vorbereiten(
        "INSERT INTO positionen (projekt_id, seq, typ, format, posindex, textoriginal, "
        "massartikel, eigenschaften, artikel_id, eigenschaftenwerte, lagerbuchungen, nummer, "
        "matchcode, text, menge, massx, massy, betrag_netto) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    long long seq = 0;
    // seq restarts at 1 on each save and records the list order.
    for (const auto& p : positionen) {
        einfuegen.Binden(1, projekt)
            .Binden(2, ++seq)
            .Binden(3, p.Typ)
            .Binden(4, p.Format)
            .Binden(5, p.PosIndex)
            .Binden(6, p.TextOriginal)
            .Binden(7, p.MassArtikel)
            .Binden(8, p.Eigenschaften)
            .Binden(9, p.ArtikelId)
            .Binden(10, p.EigenschaftenWerte)
            .Binden(11, p.Lagerbuchungen)
            .Binden(12, p.Nummer)
            .Binden(13, p.Matchcode)
            .Binden(14, p.Text)
            .Binden(15, p.Menge)
            .Binden(16, p.MassX)
            .Binden(17, p.MassY)
            .Binden(18, p.BetragNetto);
        einfuegen.Ausfuehren();
        // Resetting clears the previous row's state and bindings, so the one prepared insert
        // serves every position.
        einfuegen.Zuruecksetzen();
    }
    auto kopf = db.Vorbereiten("UPDATE projekte SET betrag_netto = ? WHERE id = ?");
    kopf.Binden(1, gesamt).Binden(2, projekt);
    kopf.Ausfuehren();
}

} // namespace Positionen

/*
 * Reads the back end's detail record of one article into a TPositionDetail and writes it into a
 * row of the position table. The same artikelSchreiben serves both the new row of an insert and
 * the fill of a typed row. It also takes the accessory IDs out of an accessories answer, builds
 * the article window's filter from them, and finds the last used row and the count of used rows
 * through IstBenutzt. A caller reads the record with Lesen and checks it with Brauchbar before
 * either writer runs.
 */
#include "projects/Positionsdetail.h"

#include "frame/Zahlen.h"
#include "platform/XmlDokument.h"
#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"

namespace {

using P = TPosition;

// The cells both the insert and the fill write.
void artikelSchreiben(TStringGrid& grid, int zeile, const TPositionDetail& detail) {
    // Every article written starts with sizes 100, the flags "0" and the three prices 0, whatever
    // the row held before; the pricing that follows the write puts in the real amounts.
    grid.SetCells(P::Typ, zeile, detail.Preisart);
    grid.SetCells(P::MassArtikel, zeile, "0");
    grid.SetCells(P::Reserve, zeile, "0");
    grid.SetCells(P::Eigenschaften, zeile, detail.ListenCode);
    grid.SetCells(P::ArtikelID, zeile, detail.ID);
    grid.SetCells(P::Alternativ, zeile, "0");
    grid.SetCells(P::Optional, zeile, "0");
    grid.SetCells(P::Artikelnummer, zeile, detail.Artikelnummer);
    grid.SetCells(P::MassX, zeile, "100");
    grid.SetCells(P::MassY, zeile, "100");
    for (int spalte : {P::Einheitspreis, P::Stueckpreis, P::BetragNetto})
        grid.SetCells(spalte, zeile, "0");
}

} // namespace

TPositionDetail TPositionDetail::Lesen(const TXmlKnoten& satz) {
    TPositionDetail detail;
    detail.Fehler = satz.ChildText("Fehler");
    detail.ID = satz.ChildText("ID");
    detail.Preisart = satz.ChildText("Preisart");
    detail.ListenCode = satz.ChildText("ListenCode");
    detail.Artikelnummer = satz.ChildText("Artikelnummer");
    detail.Bestellnummer = satz.ChildText("Bestellnummer");
    detail.Eigenproduktion = satz.ChildText("Eigenproduktion");
    return detail;
}

bool TPositionDetail::Brauchbar() const {
    // StrToIntDef gives -1 for an empty or non-numeric "Fehler", so a record that lacks the
    // element is refused like one with an error. Example: "0" with Preisart "1" gives true; ""
    // gives -1 and so false.
    return StrToIntDef(Fehler, -1) == 0 && !Preisart.isEmpty();
}

void PositionAnlegen(TStringGrid& grid, int zeile, const TPositionDetail& detail, bool zubehoer) {
    artikelSchreiben(grid, zeile, detail);
    grid.SetCells(P::PreisFest, zeile, "0");
    grid.SetCells(P::Lagerbuchungen, zeile, QString());
    // A plain insert writes these two cells empty, so a row that is reused loses whatever order
    // number or mark it held; only an accessory insert carries the detail's values.
    grid.SetCells(P::Bestellnummer, zeile, zubehoer ? detail.Bestellnummer : QString());
    grid.SetCells(P::Eigenproduktion, zeile, zubehoer ? detail.Eigenproduktion : QString());
    grid.SetCells(P::Menge, zeile, "1");
}

void PositionFuellen(TStringGrid& grid, int zeile, const TPositionDetail& detail, bool mengeEins) {
    artikelSchreiben(grid, zeile, detail);
    double menge = 0;
    // TextZuZahl decides whether the quantity stays. Example: "3" reads as a number and stays 3.
    // An empty cell or "abc" does not read, so it becomes "1" even when mengeEins is false.
    if (mengeEins || !TextZuZahl(grid.Cells(P::Menge, zeile), menge))
        grid.SetCells(P::Menge, zeile, "1");
}

QList<int> ZubehoerIds(const TXmlKnoten& wurzel) {
    // Child 0 is the header and the records follow from child 1 on, so at most ChildCount()-1
    // records exist. Example: a header that announces 5 with 3 records gives 3; one that announces
    // 2 with 4 records gives 2.
    const int angekuendigt = StrToIntDef(wurzel.Child(0).ChildText("Datensaetze"), 0);
    const int anzahl = qMin(angekuendigt, wurzel.ChildCount() - 1);
    QList<int> ids;
    for (int i = 1; i <= anzahl; ++i) {
        // PositiveGanzzahl gives 0 for a value that is not a positive integer, and such a record
        // is skipped, so the list can be shorter than anzahl.
        if (const int id = PositiveGanzzahl(wurzel.Child(i).ChildText("ZubehoerArtikelID")))
            ids << id;
    }
    return ids;
}

QString ZubehoerFilter(const QList<int>& ids) {
    // Example: ids {12, 15} first gives " (ID = 12", then " OR ID = 15", and the closing ")" is
    // added at the end; an empty list stays "" with no parenthesis.
    QString filter;
    for (int id : ids)
        filter += (filter.isEmpty() ? QStringLiteral(" (ID = ") : QStringLiteral(" OR ID = ")) +
                  QString::number(id);
    return filter.isEmpty() ? filter : filter + ')';
}

int LetzteBenutzteZeile(const TStringGrid& grid) {
    // The scan runs from the bottom, so the first used row it meets is the last one; row 0 is the
    // header and is never checked.
    for (int zeile = grid.RowCount() - 1; zeile >= 1; --zeile) {
        if (IstBenutzt(grid, zeile))
            return zeile;
    }
    return 0;
}

int BenutzteZeilen(const TStringGrid& grid) {
    int anzahl = 0;
    for (int zeile = 1; zeile < grid.RowCount(); ++zeile)
        anzahl += IstBenutzt(grid, zeile) ? 1 : 0;
    return anzahl;
}

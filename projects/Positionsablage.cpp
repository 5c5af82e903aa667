/*
 * Copies the used rows of a selected range of the position table into a clipboard grid, counts the
 * filled clipboard rows, pastes one clipboard row back into a table row, and checks that a paste
 * fits the 999 positions. Row 0 of the clipboard is left empty, and its entries start at row 1.
 */
#include "projects/Positionsablage.h"

#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"
#include "projects/Positionsdetail.h"

#include <algorithm>

namespace {

using P = TPosition;

// The columns a paste takes over.
bool Uebernommen(int spalte) {
    // Columns 2 to 7, 9 to 21 and 30 to 38 are taken. The ID (column 1) and columns 8 and 22 to 29
    // are not, so a pasted row does not carry its source ID.
    return (spalte >= P::Typ && spalte <= P::MassArtikel + 1) ||
           (spalte >= P::Reserve - 1 && spalte <= P::Eigenproduktion + 1) ||
           (spalte >= P::Nummer && spalte <= P::BetragNetto);
}

} // namespace

int PositionenAblegen(const TStringGrid& tabelle, int oben, int unten, TStringGrid& ablage) {
    ablage.SetRowCount(Positionsablage::Zeilen);
    ablage.Leeren();
    int n = 1;
    // The walk goes bottom-up, so clipboard row 1 holds the lowest selected row. For example,
    // selecting used rows 2 to 4 stores rows 4, 3 and 2. The range is clamped to rows 1 to
    // RowCount - 1.
    for (int r = std::min(unten, tabelle.RowCount() - 1); r >= std::max(oben, 1); --r) {
        if (!IstBenutzt(tabelle, r))
            continue;
        if (n >= ablage.RowCount())
            ablage.SetRowCount(n + 1);
        for (int spalte = 0; spalte < Positionstabelle::Spalten; ++spalte)
            ablage.SetCells(spalte, n, tabelle.Cells(spalte, r));
        ++n;
    }
    // The row count ends at the rows copied plus the unused row 0.
    ablage.SetRowCount(n);
    return n - 1;
}

bool AblageBelegt(const TStringGrid& ablage, int i) {
    // A row counts as occupied when any one of these four cells is not empty.
    for (int spalte : {P::Matchcode, P::Text, P::Menge, P::Typ}) {
        if (!ablage.Cells(spalte, i).isEmpty())
            return true;
    }
    return false;
}

int AblageAnzahl(const TStringGrid& ablage) {
    int anzahl = 0;
    for (int i = 1; i < ablage.RowCount(); ++i)
        anzahl += AblageBelegt(ablage, i) ? 1 : 0;
    return anzahl;
}

void AblageEintragen(const TStringGrid& ablage, int i, TStringGrid& tabelle, int zeile) {
    for (int spalte = P::Typ; spalte < Positionstabelle::Spalten; ++spalte) {
        // Stock bookings are never pasted, even though their column lies in the taken range.
        if (Uebernommen(spalte) && spalte != P::Lagerbuchungen)
            tabelle.SetCells(spalte, zeile, ablage.Cells(spalte, i));
    }
}

bool PlatzFrei(const TStringGrid& tabelle, int anzahl) {
    // For example, with 995 used rows, 4 more fit and 5 do not.
    return BenutzteZeilen(tabelle) + anzahl <= Positionstabelle::HoechstePositionen;
}

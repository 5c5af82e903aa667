#pragma once

#include "platform/gui/StringGrid.h"

#include <QStringList>

// The data rows of which any part is in the grid's view but whose cell in this column is
// empty: a paged list shows no blank row where a record exists.
inline QStringList LeerImBlick(const TStringGrid* grid, int spalte) {
    QStringList leer;
    const int erste = grid->rowAt(0);
    int letzte = grid->rowAt(grid->viewport()->height() - 1);
    if (letzte < 0)
        letzte = grid->model()->rowCount() - 1;
    for (int zeile = erste; erste >= 0 && zeile <= letzte; ++zeile) {
        if (grid->Cells(spalte, zeile + grid->FixedRows()).isEmpty())
            leer << QString::number(zeile + grid->FixedRows());
    }
    return leer;
}

// Whether the row at the top of the view shows only in part (the end of the list).
inline bool ObenAngeschnitten(const TStringGrid* grid) {
    const int erste = grid->rowAt(0);
    return erste >= 0 && grid->rowViewportPosition(erste) < 0;
}

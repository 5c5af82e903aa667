#pragma once

// The position table as the editor builds it, for the tests of its rules without a window.

#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"

#include <QStringList>

#include <memory>

// The editor's table shape: 39 columns, header row, 1000 rows.
inline std::unique_ptr<TStringGrid> tabelle() {
    auto grid = std::make_unique<TStringGrid>();
    grid->SetColCount(Positionstabelle::Spalten);
    grid->SetRowCount(Positionstabelle::Zeilen);
    grid->SetFixedRows(1);
    grid->SetFixedCols(Positionstabelle::FesteSpalten);
    return grid;
}

// A row from "column=text" pairs, e.g. {"2=1", "33=3,00", "38=30,00"}.
inline void zeile(TStringGrid& grid, int nr, const QStringList& zellen) {
    for (const QString& zelle : zellen) {
        const qsizetype gleich = zelle.indexOf('=');
        grid.SetCells(zelle.left(gleich).toInt(), nr, zelle.mid(gleich + 1));
    }
}

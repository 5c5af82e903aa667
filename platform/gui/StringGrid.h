#pragma once

#include "platform/gui/Farben.h"
#include "platform/gui/Gitter.h"

#include <QString>

#include <functional>

// The string grid of the windows: text cells [col][row] over the sparse store, with the
// grid behaviour of TGitter. Writing a cell repaints that cell only (nothing when it is out
// of view); row 0 texts of a grid with a fixed row are the header texts.
class TStringGrid : public TGitter {
    Q_OBJECT

public:
    explicit TStringGrid(QWidget* owner = nullptr);

    // A read outside the table gives ""; a write outside it is ignored.
    QString Cells(int col, int row) const { return Modell().Text(col, row); }
    void SetCells(int col, int row, const QString& text) { Modell().SetzeText(col, row, text); }
    // Number of cells that hold a text.
    int BelegteZellen() const { return Modell().BelegteZellen(); }

    // Runs after the grid drew the cell itself (also for the header band, as row 0), for
    // the cells in view only; the painter is clipped to the cell.
    std::function<void(QPainter&, int col, int row, const QRect&, TZellZustand)> OnDrawCell;

protected:
    void ZelleGezeichnet(QPainter& maler, int spalte, int zeile, const QRect& rechteck,
                         TZellZustand zustand) override;
};

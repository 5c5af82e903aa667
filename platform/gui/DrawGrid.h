#pragma once

#include "platform/gui/Gitter.h"

#include <QImage>
#include <QPixmap>

#include <functional>

// The picture grid: cells without texts, painted by the owner through OnDrawCell (after the
// grid's own background), with the grid behaviour of TGitter.
class TDrawGrid : public TGitter {
    Q_OBJECT

public:
    explicit TDrawGrid(QWidget* owner = nullptr);

    // Runs for the cells in view only; the painter is clipped to the cell.
    std::function<void(QPainter&, int col, int row, const QRect&)> OnDrawCell;

    // Draws the picture over the whole rectangle, stretched (the aspect ratio is not
    // kept); an empty picture draws nothing.
    static void BildStrecken(QPainter& maler, const QRect& rechteck, const QPixmap& bild);
    static void BildStrecken(QPainter& maler, const QRect& rechteck, const QImage& bild);

protected:
    void ZelleGezeichnet(QPainter& maler, int spalte, int zeile, const QRect& rechteck,
                         TZellZustand zustand) override;
};

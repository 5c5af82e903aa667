/*
 * Adds owner painting to TGitter: ZelleGezeichnet hands each painted cell to OnDrawCell inside
 * Schutz, and the static BildStrecken helpers draw a picture scaled into a rectangle.
 */
#include "platform/gui/DrawGrid.h"

#include "platform/gui/Schutz.h"

#include <QPainter>

TDrawGrid::TDrawGrid(QWidget* owner)
    : TGitter(owner) {}

void TDrawGrid::BildStrecken(QPainter& maler, const QRect& rechteck, const QPixmap& bild) {
    if (bild.isNull())
        return;
    // save and restore keep the smoothing hint from carrying over into the owner's later painting.
    maler.save();
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    maler.drawPixmap(rechteck, bild);
    maler.restore();
}

void TDrawGrid::BildStrecken(QPainter& maler, const QRect& rechteck, const QImage& bild) {
    if (bild.isNull())
        return;
    maler.save();
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    maler.drawImage(rechteck, bild);
    maler.restore();
}

void TDrawGrid::ZelleGezeichnet(QPainter& maler, int spalte, int zeile, const QRect& rechteck,
                                TZellZustand) {
    // Without a handler the cell keeps only the grid's own background; the cell state is not
    // passed on.
    if (OnDrawCell)
        Schutz([&] { OnDrawCell(maler, spalte, zeile, rechteck); });
}

#include "platform/gui/StringGrid.h"

#include "platform/gui/Schutz.h"

TStringGrid::TStringGrid(QWidget* owner)
    : TGitter(owner) {}

void TStringGrid::ZelleGezeichnet(QPainter& maler, int spalte, int zeile, const QRect& rechteck,
                                  TZellZustand zustand) {
    if (OnDrawCell)
        Schutz([&] { OnDrawCell(maler, spalte, zeile, rechteck, zustand); });
}

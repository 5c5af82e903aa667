#pragma once

#include "report/Seitenmodell.h"

class QPainter;

namespace Bericht {

// Paints one prepared page: its areas, then its texts, then its lines; no background. The
// painter's coordinates must be report units with the page's top left at (0, 0) (the
// caller translates and scales); fonts are sized for the painter's device, so the same
// call serves the screen and the PDF.
void SeiteMalen(QPainter& maler, const TSeite& seite);

} // namespace Bericht

#pragma once

#include "report/Vorlage.h"

#include <QFont>
#include <QString>

namespace Bericht {

// The installed family that a font named by a template is laid out and painted with, so
// that the pages come out the same on every machine and every font can be embedded in a
// PDF: "Tahoma" while the application has registered it (or the system has it installed);
// Arial, Helvetica, Tahoma and every other sans-serif or unknown name become
// "Liberation Sans" (the metrics of Arial), Times names "Liberation Serif", Courier names
// "Liberation Mono"; the Liberation and DejaVu families stay themselves. Without the
// Liberation fonts the DejaVu ones stand in. Needs a QGuiApplication.
QString Schriftfamilie(const QString& name);

// The font of a laid-out run (its name already resolved) without a size; unhinted, so
// that widths scale with the size the caller sets.
QFont QtSchrift(const TSchrift& schrift);

} // namespace Bericht

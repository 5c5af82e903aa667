#pragma once

#include <QString>
#include <QStringList>

// The desktop's "open" of a local file with the application associated with its type.
// The path is handed over as one argument, never through a command line; the result of
// the desktop is not examined.
namespace Shell {

void Oeffnen(const QString& pfad);

// Test operation: files are not opened but recorded in order.
void TestBetrieb(bool an);
QStringList Geoeffnet();

} // namespace Shell

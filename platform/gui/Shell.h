#pragma once

#include <QString>
#include <QStringList>

// The desktop's "open" of a local file with the application associated with its type.
// The path is handed over as one argument, never through a command line.
namespace Shell {

// Where the desktop reports that it cannot open the file (no program for its type), a box
// "Fehler" says so, with the kind of file and where it lies (KeinProgramm).
void Oeffnen(const QString& pfad);

// The text of that box: "PDF-Dateien" and the like by the file's suffix.
QString KeinProgramm(const QString& pfad);

// Test operation: files are not opened but recorded in order.
void TestBetrieb(bool an);
QStringList Geoeffnet();

} // namespace Shell

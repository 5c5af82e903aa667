/*
 * Opens local files through the desktop's URL handler, or in test operation only appends their
 * paths to a file-level list that Geoeffnet returns. When the desktop refuses, the busy cursor is
 * reset and an error box with KeinProgramm's text names the file kind and its path. TestBetrieb
 * sets the mode and empties that list each time it is called.
 */
#include "platform/gui/Shell.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/Dialoge.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

bool testBetrieb = false;
QStringList geoeffnet;

} // namespace

namespace Shell {

void Oeffnen(const QString& pfad) {
    if (testBetrieb) {
        geoeffnet.append(pfad);
        return;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)))
        return;
    // The download that brought the file is over; its busy cursor does not stay over the box.
    Cursor::Standard();
    Dialoge::Meldung(KeinProgramm(pfad), "Fehler", TKnoepfe::OK, TSymbol::Fehler);
}

QString KeinProgramm(const QString& pfad) {
    const QString endung = QFileInfo(pfad).suffix().toUpper();
    // A file without a suffix becomes "diese Datei", and "plan.pdf" becomes "PDF-Dateien".
    const QString art =
        endung.isEmpty() ? QStringLiteral("diese Datei") : QStringLiteral("%1-Dateien").arg(endung);
    return QStringLiteral("Es wurde kein Programm gefunden, das %1 anzeigen kann. Die Datei "
                          "liegt unter:\n%2")
        .arg(art, QDir::toNativeSeparators(pfad));
}

void TestBetrieb(bool an) {
    testBetrieb = an;
    geoeffnet.clear();
}

QStringList Geoeffnet() {
    return geoeffnet;
}

} // namespace Shell

/*
 * Streams the answer into a TNeueDatei, lets the optional check inspect the temporary file, and
 * only then replaces the target, so any throw leaves the old file.
 */
#include "platform/Herunterladen.h"

#include "platform/Dateien.h"

namespace Herunterladen {

void Datei(THttpClient& client, const QString& adresse, const QString& pfad,
           const std::function<void(const QString& tempPfad)>& pruefen, qint64 grenze) {
    Dateien::TNeueDatei datei(pfad);
    client.Herunterladen(
        adresse, [&](const char* daten, qsizetype laenge) { datei.Schreiben(daten, laenge); },
        grenze);
    if (pruefen)
        pruefen(datei.TempPfad());
    datei.Uebernehmen();
}

} // namespace Herunterladen

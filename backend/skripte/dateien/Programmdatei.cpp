/*
 * Reads the named program file whole in binary mode, then, inside one database transaction, stores
 * its bytes at "/update/tablino.exe" and writes the version as text under
 * 'AKTUELLEPROGRAMMVERSION' in `einstellungen`. The file is read before the transaction opens, so
 * a file that cannot be opened throws before either is touched.
 */
#include "backend/skripte/dateien/Programmdatei.h"

#include "backend/kern/BackendFehler.h"
#include "backend/speicher/Dateiablage.h"
#include "backend/speicher/Datenbank.h"
#include "backend/speicher/Transaktion.h"

#include <fstream>
#include <iterator>

namespace Programmdatei {

void Anbieten(TDatenbank& db, TDateiablage& dateien, const std::string& datei, long long version) {
    std::ifstream quelle(datei, std::ios::binary);
    if (!quelle)
        throw EBackendFehler("Programmdatei " + datei + " nicht zu öffnen");
    const std::string inhalt(std::istreambuf_iterator<char>(quelle), {});
    if (quelle.bad())
        throw EBackendFehler("Programmdatei " + datei + " nicht zu lesen");
    TTransaktion transaktion(db);
    dateien.Speichern("/update/tablino.exe", inhalt, "application/octet-stream");
    auto anweisung = db.Vorbereiten("INSERT OR REPLACE INTO einstellungen (schluessel, wert) "
                                    "VALUES ('AKTUELLEPROGRAMMVERSION', ?)");
    anweisung.Binden(1, std::to_string(version));
    anweisung.Ausfuehren();
    transaktion.Bestaetigen();
}

} // namespace Programmdatei

/*
 * Creates the data folder and opens its database, then decides by the stored schema version. A
 * current version is used as it is, a newer or older one is refused, and 0 starts setup. Setup
 * creates the schema and demo data, writes the chosen passwords to a temporary file and sets the
 * version, all inside one transaction. After the commit it renames the file into place.
 */
#include "backend/speicher/Datenordner.h"

#include "backend/demo/Demodaten.h"
#include "backend/kern/BackendFehler.h"
#include "backend/speicher/Schema.h"
#include "backend/speicher/Transaktion.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

std::string Inhalt(const std::vector<TZugang>& zugaenge) {
    std::string text = "; Passwoerter der Demo-Kunden, beim ersten Start gewaehlt.\n[Zugaenge]\n";
    for (const auto& zugang : zugaenge)
        text += zugang.Nummer + "=" + zugang.Passwort + "\n";
    return text;
}

// Written to a new file with mode 0600 from the start, so the passwords are never readable by
// others, not even for a moment.
void Schreiben(const std::string& datei, const std::string& text) {
    // Removing first lets O_EXCL succeed over a leftover from an interrupted start, without
    // opening an existing file whose mode might be wider.
    std::remove(datei.c_str());
    const int fd = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw EBackendFehler("Datei " + datei + " nicht anzulegen");
    // A short write counts as a failure; the descriptor is closed before either error is reported.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (::close(fd) != 0 || !ok)
        throw EBackendFehler("Datei " + datei + " nicht zu schreiben");
}

} // namespace

TDatenordner::TDatenordner(const std::string& ordner, const std::vector<TZugang>& zugaenge,
                           const TDemoumfang& umfang)
    : ordner(ordner) {
    std::error_code fehler;
    std::filesystem::create_directories(ordner, fehler);
    if (fehler)
        throw EBackendFehler("Datenordner " + ordner + " nicht anzulegen: " + fehler.message());
    db = std::make_unique<TDatenbank>(ordner + "/tablino.db");
    Einrichten(zugaenge, umfang);
}

void TDatenordner::Einrichten(const std::vector<TZugang>& zugaenge, const TDemoumfang& umfang) {
    const int version = db->Version();
    if (version > Schema::Version)
        throw EBackendFehler("Datenbank hat die unbekannte Version " + std::to_string(version));
    if (version != 0 && version < Schema::Version)
        throw EBackendFehler("Datenbank hat die ältere Version " + std::to_string(version) +
                             "; den Datenordner " + ordner + " löschen, er wird dann neu angelegt");
    if (version != 0)
        return;
    neu = true;
    const std::string datei = ordner + "/zugaenge.ini";
    const std::string neueDatei = datei + ".neu";
    TTransaktion transaktion(*db);
    Schema::Anlegen(*db);
    // Demodaten::Anlegen returns the accounts with their chosen passwords; the file is written
    // before Bestaetigen, so a failure here leaves the transaction unconfirmed.
    Schreiben(neueDatei, Inhalt(Demodaten::Anlegen(*db, zugaenge, umfang)));
    db->SetzeVersion(Schema::Version);
    transaktion.Bestaetigen();
    // The rename follows the commit, so zugaenge.ini appears only for a committed database. If the
    // rename fails, the database stays, and the next start sees a current version and does not
    // write the file again.
    if (std::rename(neueDatei.c_str(), datei.c_str()) != 0)
        throw EBackendFehler("Datei " + datei + " nicht zu schreiben");
}

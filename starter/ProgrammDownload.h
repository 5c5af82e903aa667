#pragma once

#include "starter/Signatur.h"

#include <QByteArray>
#include <QString>

// The signature check of an installed program file as it lies on the disk. A file that
// cannot be read as one (missing, a folder) carries no signature.
Signatur::TPruefung ProgrammdateiPruefen(const QString& programmDatei,
                                         const QByteArray& oeffentlicherSchluessel);
// The same for the file open on the descriptor, read through a mapping of it.
Signatur::TPruefung ProgrammdateiPruefen(int fd, const QByteArray& oeffentlicherSchluessel);

// Whether the installed program can be started as it is: a file that passes the signature
// check and that this process may run (its execute right, a file system that allows it).
// One that cannot counts as missing and is downloaded again.
bool ProgrammStartbereit(const QString& programmDatei, const QByteArray& oeffentlicherSchluessel);

// A downloaded main program on its way into place. The bytes go to a new temporary file in
// the program file's folder (Dateien::TempAnlegen, readable by the user only); the check
// reads that file back, and only a file that passed is made executable and renamed over the
// program file in one step. Until then the old program file stays as it was; a file that is
// not put in place is removed when the object ends.
class TProgrammDownload {
public:
    explicit TProgrammDownload(QString programmDatei);
    ~TProgrammDownload();
    TProgrammDownload(const TProgrammDownload&) = delete;
    TProgrammDownload& operator=(const TProgrammDownload&) = delete;

    // Throws EFehler when the file cannot be written completely.
    void Schreiben(const QByteArray& inhalt);
    // The same in steps, for bytes that arrive bit by bit: a new temporary file, blocks
    // appended to it, and the sync that ends the writing.
    void Beginnen();
    void Anhaengen(const char* daten, qsizetype laenge);
    void Abschliessen();
    // The signature check of the written file as it lies on the disk, read through a
    // mapping of the file rather than a copy in memory.
    Signatur::TPruefung Pruefen(const QByteArray& oeffentlicherSchluessel);
    // Puts the checked file in place of the program file. False, with the old file left as
    // it was, when nothing passed the check or the program file cannot be replaced.
    bool Einsetzen();
    // Removes the temporary file.
    void Verwerfen();

private:
    [[noreturn]] void Fehlschlag(int nummer);

    QString ziel;
    QByteArray temp;
    int fd = -1;
    bool bestanden = false;
};

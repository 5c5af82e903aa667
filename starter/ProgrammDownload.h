#pragma once

#include "starter/Signatur.h"

#include <QByteArray>
#include <QString>

// A downloaded main program on its way into place. The bytes go to a new temporary file in
// the program file's folder (readable by the user only); the check reads that file back, and
// only a file that passed is made executable and renamed over the program file in one step.
// Until then the old program file stays as it was; a file that is not put in place is
// removed when the object ends.
class TProgrammDownload {
public:
    explicit TProgrammDownload(QString programmDatei);
    ~TProgrammDownload();
    TProgrammDownload(const TProgrammDownload&) = delete;
    TProgrammDownload& operator=(const TProgrammDownload&) = delete;

    // Throws EFehler when the file cannot be written completely.
    void Schreiben(const QByteArray& inhalt);
    // The signature check of the written file as it lies on the disk.
    Signatur::TPruefung Pruefen(const QByteArray& oeffentlicherSchluessel);
    // Puts the checked file in place of the program file. False, with the old file left as
    // it was, when nothing passed the check or the program file cannot be replaced.
    bool Einsetzen();
    // Removes the temporary file.
    void Verwerfen();

private:
    QByteArray Zuruecklesen() const;

    QString ziel;
    QByteArray temp;
    int fd = -1;
    bool bestanden = false;
};

#pragma once

#include "starter/Signatur.h"

#include <QByteArray>
#include <QString>

// The starter's connection to its update server and to the main program, without windows.
namespace Aktualisierung {

// The update server's base address, ending with "/": the environment variable
// KAVRION_UPDATE_BASIS when it is set and not empty, otherwise the address built in.
QString Basisadresse();

// The publisher's public key (PEM) that a downloaded program must be signed with: the
// contents of the file named by the environment variable KAVRION_SIGNATUR_SCHLUESSEL when
// it is set and not empty (empty when that file cannot be read), otherwise the key built in.
QByteArray Herausgeberschluessel();

enum class TStartErgebnis {
    Gestartet,
    Abgelehnt,      // the file failed the signature check; nothing was started
    Fehlgeschlagen, // no file to start (missing, a folder), or it could not be run
};

struct TStart {
    TStartErgebnis Ergebnis = TStartErgebnis::Fehlgeschlagen;
    Signatur::TPruefung Pruefung; // why the file was refused
};

// Checks the program file against the publisher's key right before it starts it, by its
// absolute path, with the folder as its working folder and no arguments, and does not wait
// for it. The file is opened once; that open file is checked and that very file is run
// (through its descriptor), so no other file can take its place in between. The program
// inherits the standard channels and no other descriptor of this process; a script (a file
// that starts with "#!") also that descriptor, through which its interpreter reads it.
TStart ProgrammStarten(const QString& programmDatei, const QString& ordner,
                       const QByteArray& oeffentlicherSchluessel);

} // namespace Aktualisierung

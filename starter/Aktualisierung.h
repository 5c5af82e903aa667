#pragma once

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

// Starts the program file by its absolute path, with the folder as its working folder and
// no arguments, and does not wait for it. The program inherits the standard channels and no
// other descriptor of this process. False when it could not be started (missing, not
// executable).
bool ProgrammStarten(const QString& programmDatei, const QString& ordner);

} // namespace Aktualisierung

#pragma once

#include <string>

class TDatenbank;
class TDateiablage;

// The starter's program file: a file named at the server's start (the main program signed
// for the starter) is offered as "/update/tablino.exe", and its version becomes the data
// index's "AKTUELLEPROGRAMMVERSION". Both are replaced on every start, so the offer follows
// the latest build.
namespace Programmdatei {

// Throws EBackendFehler when the file cannot be read.
void Anbieten(TDatenbank& db, TDateiablage& dateien, const std::string& datei, long long version);

} // namespace Programmdatei

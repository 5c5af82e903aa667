#pragma once

#include "backend/kern/Zugang.h"

#include <string>
#include <vector>

// Command line:
//   kavrion-backend --port N --daten DIR --zertifikat CERT.pem --schluessel KEY.pem
//                   [--dezimal ,|.] [--szenario FILE] [--zugang NUMMER=PASSWORT]...
//                   [--xml-einrueckung] [--massendaten N] [--artikelmasse N]
//                   [--programmdatei FILE --programmversion N]
// --port 0 takes any free port. --zugang sets a customer's password at the first start only;
// --massendaten gives the demo customer N further projects at the first start only;
// --artikelmasse adds N further articles to the catalogue at the first start only.
// --programmdatei and --programmversion, only together, offer that (signed) file as the
// starter's program file "/update/tablino.exe" and N as "AKTUELLEPROGRAMMVERSION" of the data
// index, on every start.
struct TStartoptionen {
    int Port = -1;
    std::string Daten;
    std::string Zertifikat;
    std::string Schluessel;
    char Dezimal = ',';
    std::string Szenario;
    std::vector<TZugang> Zugaenge;
    bool XmlEinrueckung = false;
    long long Massendaten = 0;
    long long Artikelmasse = 0;
    std::string Programmdatei;
    long long Programmversion = -1;

    // Throws EBackendFehler with a German message for a wrong or missing option.
    static TStartoptionen Lesen(int argc, char** argv);
};

#pragma once

#include "backend/demo/Demoumfang.h"
#include "backend/kern/Zugang.h"

#include <string>
#include <vector>

// Command line:
//   kavrion-backend --port N --daten DIR --zertifikat CERT.pem --schluessel KEY.pem
//                   [--dezimal ,|.] [--szenario FILE] [--zugang NUMMER=PASSWORT]...
//                   [--xml-einrueckung] [--massendaten N] [--artikelmasse N]
//                   [--grossprojekt N] [--testprojekte KENNUNG]
//                   [--programmdatei FILE --programmversion N]
// --port 0 takes any free port. At the first start only: --zugang sets a customer's password;
// --massendaten gives the demo customer N further projects; --artikelmasse adds N further
// articles to the catalogue; --grossprojekt N (1 to 100000) makes the benchmark project 9000
// with N positions; --testprojekte makes the editor's test fixtures 9001-9004 for the
// workstation identity KENNUNG (see Testprojekte).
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
    TDemoumfang Demo;
    long long Artikelmasse = 0;
    std::string Programmdatei;
    long long Programmversion = -1;

    // Throws EBackendFehler with a German message for a wrong or missing option.
    static TStartoptionen Lesen(int argc, char** argv);
};

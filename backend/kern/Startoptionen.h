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
// --port 0 takes any free port. At the first start only: --zugang sets a customer's password;
// --massendaten gives the demo customer N further projects; --artikelmasse adds N further
// articles to the catalogue; --grossprojekt N (1 to 100000) makes the benchmark project 9000
// with N positions; --testprojekte makes the editor's test fixtures 9001-9004 for the
// workstation identity KENNUNG (see Testprojekte).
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

    // Throws EBackendFehler with a German message for a wrong or missing option.
    static TStartoptionen Lesen(int argc, char** argv);
};

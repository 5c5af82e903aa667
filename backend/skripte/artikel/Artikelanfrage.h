#pragma once

#include "backend/kern/Anfrage.h"
#include "backend/kern/Antwort.h"
#include "backend/kern/BackendFehler.h"

#include <functional>
#include <string>
#include <vector>

class TDatenbank;
struct TKontext;

// A request an article script refuses; what() is the German "Fehlermeldung" of the answer,
// Code() its "Fehler" (1, or 2 for a number that does not read).
class EUngueltigeAnfrage : public EBackendFehler {
public:
    explicit EUngueltigeAnfrage(const std::string& meldung, int code = 1)
        : EBackendFehler(meldung)
        , code(code) {}

    int Code() const { return code; }

private:
    int code;
};

// What the scripts of the article catalogue share.
namespace Artikelanfrage {

// "/programm/funktionen_xml/artikel/" + skript and "/programm/funktionen_xml/projekte/" + skript.
std::string ArtikelPfad(const char* skript);
std::string ProjektPfad(const char* skript);

// Throws EUngueltigeAnfrage when "benutzer" is sent and names another customer than the
// authenticated one.
void BenutzerPruefen(const TAnfrage& anfrage);
// The id of an existing article named by the field (decimal digits only); throws
// EUngueltigeAnfrage otherwise. Every customer may see every article; blocked ones are only
// left out of the lists.
long long ArtikelId(TDatenbank& db, const TAnfrage& anfrage, const char* feld);

// Runs a script; a refused request becomes the error answer: its code as "Fehler", the
// message and each named count as "0".
TAntwort Ausfuehren(const TKontext& kontext, const std::vector<const char*>& zaehler,
                    const std::function<TAntwort()>& skript);

} // namespace Artikelanfrage

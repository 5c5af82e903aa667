#pragma once

#include "backend/kern/Anfrage.h"
#include "backend/kern/Antwort.h"
#include "backend/kern/Ablehnung.h"

#include <string>
#include <vector>

class TDatenbank;
struct TKontext;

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

// Refused requests become error answers (EUngueltigeAnfrage).
using Ablehnung::Ausfuehren;

} // namespace Artikelanfrage

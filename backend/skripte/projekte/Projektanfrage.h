#pragma once

#include "backend/kern/Anfrage.h"

#include <string>

// What the scripts below "/programm/funktionen_xml/projekte/" share.
namespace Projektanfrage {

// German "Fehlermeldung" texts of the refusals every project script gives.
extern const char* const FremderBenutzer;
extern const char* const UnbekanntesProjekt;

// "/programm/funktionen_xml/projekte/" + skript.
std::string Pfad(const char* skript);
// "benutzer", where sent, names the authenticated customer (an empty value counts as absent).
bool BenutzerPasst(const TAnfrage& anfrage);

} // namespace Projektanfrage

#pragma once

#include <string>
#include <string_view>

class TDatenbank;

// The data index "update/tablino.ini", generated from the tables `einstellungen`,
// `hersteller` and `eintraege`:
//
//   [Einstellungen]  Version, AKTUELLEPROGRAMMVERSION
//   [BUECHER]        BUCHn = maker key, BUCHnTITEL = title
//   [KATALOG<key>i], [PROSPEKT<key>i]  BILD, URL, VERSION
//
// The clients stop at the first empty title and at the first empty "BILD", so makers and
// items are numbered from 1 without gaps in table order: a maker with an invalid key or an
// empty title and an item without a preview are left out, not left as holes. "BILD" and
// "URL" are appended to the base address, which ends with "/", so they never start with
// one. Windows-1252 bytes, CR LF lines.
namespace Datenindex {

std::string Erzeugen(TDatenbank& db);
// One leading character and the maker's name: only A-Z, a-z, 0-9, "_" and "-", at least
// two characters, and no digit at the end, which would run into the item number of
// "KATALOG" + key + i.
bool SchluesselGueltig(std::string_view schluessel);

} // namespace Datenindex

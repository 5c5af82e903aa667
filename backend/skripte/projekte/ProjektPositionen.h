#pragma once

class TRouter;
struct TKontext;

// The project editor's position scripts, on the authenticated customer's own projects only:
//
//   "projekte_positionen_anzeigen.php?id=" (GET): "Datensaetze" and one record per stored
//     position in saved order: "ID", "Typ", "Format", "PosIndex", "TextOriginal",
//     "MassArtikel" ("0" or "1"), "Eigenschaften", "ArtikelID", "EigenschaftenWerte",
//     "Lagerbuchungen", "Artikelnummer" and "Bestellnummer" (of the article the text of
//     "ArtikelID" names exactly, else empty), "Nummer", "Matchcode", "Text", "Menge", "MassX",
//     "MassY", "BetragNetto" (numbers in the configured decimal separator). Every stored
//     position is sent: the save keeps at most 999, so only a fixture holds more, and the
//     client then cuts the list itself.
//   "projekte_positionen_speichern.php" ("id", "benutzer", then for j = 1, 2, ... while
//     "typ"j is present: "typ"j, "format"j, "posindex"j, "textoriginal"j, "massartikel"j,
//     "eigenschaften"j, "artikelid"j, "eigenschaftenwerte"j, "lagerbuchungen"j, "nummer"j,
//     "matchcode"j, "text"j, "menge"j, "massx"j, "massy"j, "betragnetto"j): replaces the
//     project's complete list in one transaction. Texts are stored as sent, except
//     "lagerbuchungen", which the client sends entity-encoded once more than it received it
//     and which is decoded once; an absent "massartikel" is "0", absent numbers are 0. The
//     amounts of subtotals are computed (Positionen::SummenSetzen) and the head's net total
//     becomes the sum of the article positions. Refused with nothing changed: a closed
//     project, more than 999 positions, a "typ" that is no decimal integer, a "massartikel"
//     other than "0" or "1" (Fehler 1), a number that does not read (Fehler 2). The answer
//     always carries a header.
namespace ProjektPositionen {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace ProjektPositionen

#pragma once

class TRouter;
struct TKontext;

// The price calculation "artikel_preisberechnen.php": fields "id", "anzahl" (default 1),
// "massx" and "massy" (default 0), and one field per chosen option, named by the option's name
// in lower case. Options are taken from the article's own definitions; other field names are
// ignored, and a chosen value without a stored surcharge costs nothing. The rules are those of
// Preise. The header record carries "Beschreibung" (the description, then one line
// "Name: Wert" per chosen option, entity-encoded), "PreisVKStueck", "PreisVKNetto" and
// "PreisVKEinheit".
//
// No "id" or an empty one: an empty body (the client asks for every row it edits). An unknown
// article, a chosen value marked as without price or a size beyond the price bands: Fehler 1
// ("Preiswert nicht definiert" for the last two). A number that does not read, or a result too
// large: Fehler 2.
namespace PreisSkript {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace PreisSkript

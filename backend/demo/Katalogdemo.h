#pragma once

class TDatenbank;

// The demo manufacturers of the data index with their catalogues and brochures:
//   BUCH1 "ARolltec" "Rolltec Rollladensysteme": 5 catalogues, 2 brochures
//   BUCH2 "BSonnix"  "Sonnix Sonnenschutz": 4 catalogues, 3 brochures
//   BUCH3 "CMotora"  "Motora Antriebe und Steuerungen": 7 catalogues, 2 brochures
// Catalogue 2 of "ARolltec" has version 2, every other item version 1. Each item gets its
// preview "update/katalog/<key><i>.jpg" (or "update/prospekt/...") and its PDF beside it,
// drawn here and stored in `dateien`.
namespace Katalogdemo {

// Fills `hersteller`, `eintraege` and `dateien` inside the caller's transaction.
void Anlegen(TDatenbank& db);

} // namespace Katalogdemo

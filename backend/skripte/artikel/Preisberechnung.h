#pragma once

#include "backend/skripte/artikel/Preise.h"

#include <functional>
#include <string>

class TDatenbank;

// The price of one article as the price calculation gives it: the article's unit price or
// price bands, the surcharges of the chosen options and the rules of Preise.
struct TPreisanfrage {
    long long ArtikelId = 0;    // an existing article
    long long Anzahl = 1000000; // millionths
    long long MassX = 0;        // cm, millionths
    long long MassY = 0;        // cm, millionths
    // The chosen value of an option by its lower-case name; "" = none chosen.
    std::function<std::string(const std::string& name)> Option;
};

struct TPreisergebnis {
    TPreise Preise;
    // The article's description, then one line "Name: Wert" per chosen option; entity-encoded.
    std::string Beschreibung;
};

namespace Preisberechnung {

// Options are taken from the article's own definitions, each name once; names that the
// request uses itself ("id", "anzahl", "massx", "massy") are never options. A chosen value
// without a stored surcharge costs nothing. Throws EUngueltigeAnfrage: "Preiswert nicht
// definiert" (Fehler 1) for a value marked as without price or a size beyond the price bands,
// Fehler 2 for a result too large.
TPreisergebnis Berechnen(TDatenbank& db, const TPreisanfrage& anfrage);

} // namespace Preisberechnung

#pragma once

#include "backend/kern/Ausgabeformat.h"

class TDatenbank;
class TDateiablage;

// What the scripts work with. Scripts run one at a time under the database lock, so they use
// the database without taking it themselves.
struct TKontext {
    TDatenbank& Datenbank;
    TDateiablage& Dateien;
    TAusgabeformat Format;
};

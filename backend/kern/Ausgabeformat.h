#pragma once

// How answers are written: the decimal separator of numbers and whether XML is indented.
struct TAusgabeformat {
    char Dezimal = ',';
    bool Einrueckung = false;
};

#pragma once

#include <QList>
#include <QString>

class TStringGrid;
class TXmlKnoten;

// The project editor's position table: while the editor is open its rows are the only copy of
// the project's positions. Row 0 holds the headers, rows 1 to 999 the positions; a row is used
// while its Typ cell is not empty. Every cell holds text; numbers are texts in the
// workstation's number format. The rules here work on the grid's cells alone, without the
// window, so that the editor and its tests share them.

// The fields of a position, one column each (columns 0, 7-9 and 21-29 are never written).
struct TPosition {
    static constexpr int ID = 1;
    static constexpr int Typ = 2;
    static constexpr int Format = 3;
    static constexpr int PosIndex = 4;
    static constexpr int TextOriginal = 5;
    static constexpr int MassArtikel = 6;
    static constexpr int Reserve = 10;
    static constexpr int Eigenschaften = 11;
    static constexpr int ArtikelID = 12;
    static constexpr int Alternativ = 13;
    static constexpr int Optional = 14;
    static constexpr int Artikelnummer = 15;
    static constexpr int EigenschaftenWerte = 16;
    static constexpr int PreisFest = 17;
    static constexpr int Lagerbuchungen = 18;
    static constexpr int Bestellnummer = 19;
    static constexpr int Eigenproduktion = 20;
    static constexpr int Nummer = 30;
    static constexpr int Matchcode = 31;
    static constexpr int Text = 32;
    static constexpr int Menge = 33;
    static constexpr int MassX = 34;
    static constexpr int MassY = 35;
    static constexpr int Einheitspreis = 36;
    static constexpr int Stueckpreis = 37;
    static constexpr int BetragNetto = 38;
};

// The kind codes of the Typ cell.
enum class TPositionstyp {
    Textzeile = 0,
    ArtikelStueck = 1,        // priced per item, no sizes
    ArtikelLaenge = 2,        // a length, unit price per metre
    ArtikelFlaeche = 3,       // width and height, unit price per square metre
    ArtikelMassStueck = 4,    // width and height, unit price per item
    Ueberschrift = 10,        // bold heading
    FettMitSumme = 11,        // bold line with a bold total
    Zwischensumme = 12,       // "Zwischensumme"
    Projektzwischensumme = 13 // "Projekt-Zwischensumme"
};

namespace Positionstabelle {
constexpr int Spalten = 39;
constexpr int FesteSpalten = 30;   // 0 to 29; 1 to 29 hidden
constexpr int ErsteSichtbare = 30; // 30 to 38 are shown and edited
constexpr int Zeilen = 1000;       // header row and 999 positions
constexpr int HoechstePositionen = 999;
} // namespace Positionstabelle

// The cells a row of this kind does not let the user type into, as a load sets them; no cell
// for kind 11 or a code outside the table.
QList<int> NurLesenSpalten(int typ);
void NurLesenSetzen(TStringGrid& grid, int zeile, int typ);

// A used row: its Typ cell is not the empty text.
bool IstBenutzt(const TStringGrid& grid, int zeile);
// A used row whose Typ, trimmed, is exactly "1", "2", "3" or "4": only these are numbered,
// priced and summed.
bool IstArtikel(const TStringGrid& grid, int zeile);
// The Typ cell, trimmed, as an integer; `sonst` when it is none. For the drawing hooks, which
// must never throw.
int TypOder(const TStringGrid& grid, int zeile, int sonst);

// How a message names a position: its article code, else its article number, else the first
// line of its text in quotes (at most 40 characters).
QString PositionsBezeichnung(const TStringGrid& grid, int zeile);

// What a load found: the positions the answer announced, and how many of them the table took.
struct TGeladen {
    int Angekuendigt = 0;
    int Eingetragen = 0;
    bool Gekuerzt() const { return Angekuendigt > Eingetragen; }
};

// Writes the records of a position list answer (root element of "Datensaetze" header and one
// record a position) into rows 1 on, in record order, with each row's read-only cells by kind.
// The row count becomes the rows written + 1. At most 999 positions fit: the rest of a longer
// list is not written, which the result tells. Throws EKonvertierungsFehler for a count or a
// Typ that is no integer, EFehler for an answer with fewer records than announced; the rows
// written so far stay.
TGeladen PositionenEintragen(TStringGrid& grid, const TXmlKnoten& wurzel);

// One record into one row.
void PositionEintragen(TStringGrid& grid, int zeile, const TXmlKnoten& datensatz);

// The recalculation of the whole table, without the compaction: numbers ("001", "001.A1",
// "001.O1") and order indices (0, 100, 200, ... over every used row), the price per item and
// the unit price of every article from its net amount, the three price cells in the form
// "0.00", the read-only cells by kind, the amounts of the subtotal rows, and the total.
// Returns the total, the rounded sum of the article positions' rounded net amounts, in the
// form "0.00".
//
// A "Zwischensumme" (kind 12) gets the sum of the article positions' net amounts since the
// previous row of kind 12 or 13, a "Projekt-Zwischensumme" (kind 13) the sum since the
// previous row of kind 13, both in the form "0.00", as the back end stores them; the other
// rows that are no articles keep their amounts.
//
// An empty price cell, quantity or size counts as 0; a quantity of 0 derives no price; a size
// of 0 gives the unit price 0. A cell that holds something other than a number throws
// EKonvertierungsFehler; the rows before it are then done.
QString PositionenRechnen(TStringGrid& grid);

// Removes every empty row that stands above the last used row, so that the positions stand in
// rows 1 to n in their order; the empty rows below them stay, the row count shrinks.
void LeerzeilenEntfernen(TStringGrid& grid);

// The look of a cell by its row's kind (`typ` as TypOder gives it, -1 for an unused row):
// a button-face background (text columns and prices of articles and text lines);
// painted over in silver after the grid drew it; its text written again on the silver.
bool Hinterlegt(int typ, int spalte);
bool Uebermalt(int typ, int spalte);
bool RechtsNeuSchreiben(int typ, int spalte);
bool LinksNeuSchreiben(int typ, int spalte);

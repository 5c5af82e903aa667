#pragma once

class TStringGrid;

// The position clipboard without the window: copies of positions of the position table held
// in a string grid of their own (row 0 empty, one copied position a row from row 1 on, each as
// the complete table row in the same column numbers), and the room a block of inserts needs.

namespace Positionsablage {
constexpr int Spalten = 60;
constexpr int Zeilen = 1000; // before the first copy
} // namespace Positionsablage

// Replaces the stored positions by the used rows of the table rows `oben` to `unten`, from
// `unten` upwards (row 0 never counts); the holder's row count becomes the stored positions
// + 1. Returns the number stored.
int PositionenAblegen(const TStringGrid& tabelle, int oben, int unten, TStringGrid& ablage);

// Holder row i holds something to insert: its article code, text, quantity or kind.
bool AblageBelegt(const TStringGrid& ablage, int i);
// The holder rows to insert, in stored order.
int AblageAnzahl(const TStringGrid& ablage);

// Writes holder row i into table row `zeile` (an empty row): kind, format, order index,
// original text, the measured-article mark, the definitions, the article, the flags, the
// option values, the price lock, the order number and the own-production mark, and the
// visible columns. Not copied: the server's ID of the position (a paste makes a new one) and
// the stock bookings, which belong to the copied position alone.
void AblageEintragen(const TStringGrid& ablage, int i, TStringGrid& tabelle, int zeile);

// `anzahl` further positions still fit into the rows the save sends (1 to 999).
bool PlatzFrei(const TStringGrid& tabelle, int anzahl);

#pragma once

#include "platform/gui/Gitter.h"

#include <QString>

// Rules of editing the position table by hand, without the window.

// The rule for quantities and sizes, of the table and the multi-entry alike: a number below
// 0 becomes "1"; 0 and every other text stay as they are.
QString OhneMinus(const QString& zahl);
// A quantity or size as the table keeps it: the number with two decimals in the
// workstation's format ("3" -> "3,00", "0" -> "0,00"); "1" for a text that is no number and
// for a negative number.
QString MasszahlInForm(const QString& text);
// The cell holds a number the pricing and the recalculation can read (blanks around it
// allowed); an empty cell is none.
bool IstMasszahl(const QString& text);

// Typing into this column of a row of this kind is swallowed: the number, the article code
// and the text of articles and subtotals, and the sizes a kind has no use for. The kind is
// the Typ cell as it stands (not trimmed).
bool TippenGesperrt(const QString& typ, int spalte);

// The cell editor of a column: the number editor for the quantity, the sizes and the
// prices, the text editor for every other column.
TEditorArt EditorArtFuer(int spalte);

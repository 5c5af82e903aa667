#pragma once

#include "platform/FeldListe.h"

#include <QString>
#include <QStringList>

class TStringGrid;
class TXmlKnoten;

// Pricing one position through the back end's price calculation, without the window: the
// request's fields and what the answer writes into the row.

// The row is priced only while its price lock is empty or "0".
bool PreisOffen(const TStringGrid& grid, int zeile);
// A row whose price the back end is asked for: price lock open and an article in it (an
// ArtikelID); a text line, a subtotal or an empty row has nothing to ask for.
bool PreisZuHolen(const TStringGrid& grid, int zeile);

// The stored option values of the row as lines (name TAB value, one a line).
QStringList WerteZeilen(const TStringGrid& grid, int zeile);

// The request's fields: one field name = value for every line with a tab and a value (the text
// before the first tab names it), then "id" (the ArtikelID cell as it stands), "anzahl",
// "massx" and "massy" (the cells in the pattern, "0.00" for pricing, "0.0000" for
// configuring, with a point; "0" when they hold no number).
TFeldListe PreisFelder(const TStringGrid& grid, int zeile, const QStringList& werteZeilen,
                       const QString& muster = QStringLiteral("0.00"));

// Writes the answer record into the row: the option lines (each ended by CR LF), the
// description (entity-decoded) and the net amount, price per item times the quantity (an
// empty quantity counts as 0), unrounded. Both numbers are read before any cell changes: a
// price or quantity that is no number throws EKonvertierungsFehler and leaves the row as it
// was.
void PreisEintragen(TStringGrid& grid, int zeile, const QStringList& werteZeilen,
                    const TXmlKnoten& ergebnis);

// Configuring: a row whose Typ is exactly "1" to "4" and that has chosen option values.
bool Konfigurierbar(const TStringGrid& grid, int zeile);
// Writes a configuration's answer as PreisEintragen does, and the price per item as the
// answer's "PreisVKStueck" stands; nothing when a number does not read (EKonvertierungsFehler).
void KonfigurationEintragen(TStringGrid& grid, int zeile, const QStringList& werteZeilen,
                            const TXmlKnoten& ergebnis);

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TStringGrid;

// The multi-entry without the window: one article in many quantities and sizes. The grid of
// sizes has a header row and rows 1 to 99 for the entries, column 0 the quantity, 1 the width
// or length, 2 the height; it shows as many columns as the article's price kind needs.

namespace Mehrfacheingabe {
constexpr int Zeilen = 100;
constexpr int Spalten = 3;
const QStringList Koepfe = {"Menge", "Breite/Länge(cm)", "Höhe(cm)"};
} // namespace Mehrfacheingabe

// The columns a price kind needs: "1" one (quantity), "2" two (and the length), "3" and "4"
// three (width and height); any other text keeps `bisher`.
int MassSpalten(const QString& preisart, int bisher);

// A typed cell as the grid keeps it: the number with two decimals in the workstation's
// format; empty for a text that is no number; "1" for a number below 0, as in the table.
QString MassZelle(const QString& text);

// The article of an entry as its detail answer gave it.
struct TMultiArtikel {
    QString ArticleId = QStringLiteral("0");
    QString PriceKind;
    QString PropertyListCode; // entity-encoded, as sent
    QString ArticleNumber;
};

// One entry line as the position takes it: the quantity ("1" when it is no number) and the
// sizes ("100" for a size the grid does not show or that is no number), each in the
// workstation's shortest number form; a number below 0 becomes 1, as in the table.
struct TMassZeile {
    QString Menge;
    QString MassX;
    QString MassY;
};
TMassZeile MassZeileLesen(const TStringGrid& mass, int zeile);
// How a message names the position of an entry line: the article number with the quantity
// and the sizes of the grid's columns ("RP200 (Menge 3,5; 250 × 140 cm)").
QString MassZeileName(const QString& artikel, const TMassZeile& masse, int spalten);

// The entry lines with a quantity, in grid order.
QList<int> BelegteMassZeilen(const TStringGrid& mass);

// The position of one entry line in table row `zeile` (an empty row): the article's kind,
// definitions and ID, the flags "0", the option values, the quantity and sizes, the prices 0;
// the article number only on the entry's first position.
void MultiPositionAnlegen(TStringGrid& tabelle, int zeile, const TMultiArtikel& artikel,
                          const TMassZeile& masse, const QString& werte, bool erste);

// The value chosen earlier for an option (`name` as the definition names it), from the
// value lines name TAB value (lines without a tab are ignored, a later line wins); false
// when none names it.
bool GewaehlterWert(const QStringList& werte, const QString& name, QString& wert);

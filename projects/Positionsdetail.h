#pragma once

#include <QList>
#include <QString>

class TStringGrid;
class TXmlKnoten;

// Articles coming into the position table, without the window: the position data of one
// article as the back end sends them, the row an insert makes of them, the fill of a row
// whose article number was typed, and the accessories of an article.

// The answer record of the position detail request; every value as the answer holds it,
// without entity conversion ("" for an element it lacks).
struct TPositionDetail {
    QString Fehler;
    QString ID;
    QString Preisart;
    QString ListenCode;
    QString Artikelnummer;
    QString Bestellnummer;
    QString Eigenproduktion;

    static TPositionDetail Lesen(const TXmlKnoten& satz);
    // Found ("Fehler" 0 as an integer) and with a kind: a record without "Preisart" would
    // give a row that is no position.
    bool Brauchbar() const;
};

// The new row of an insert: kind, definitions, ID and article number of the detail, the
// flags "0", quantity 1, sizes 100 and the prices 0; the accessory insert takes the order
// number and the own-production mark too. The other cells are left as they are (empty in a
// newly inserted row).
void PositionAnlegen(TStringGrid& grid, int zeile, const TPositionDetail& detail, bool zubehoer);

// The fill of a row whose article number was typed: as the new row of an insert, but the
// article code and the text stay, and the quantity becomes "1" only when `mengeEins`;
// otherwise it stays, unless it holds no number, which the pricing could not read ("1").
void PositionFuellen(TStringGrid& grid, int zeile, const TPositionDetail& detail, bool mengeEins);

// The accessory IDs of an accessories answer (its root element): as many as the header's
// "Datensaetze" announces (0 when that is no number), and no more than the records that
// follow; only the "ZubehoerArtikelID" values that are positive decimal integers.
QList<int> ZubehoerIds(const TXmlKnoten& wurzel);
// The article window's filter for these IDs: " (ID = 12 OR ID = 15)".
QString ZubehoerFilter(const QList<int>& ids);

// The last used row, 0 when there is none; the number of used rows.
int LetzteBenutzteZeile(const TStringGrid& grid);
int BenutzteZeilen(const TStringGrid& grid);

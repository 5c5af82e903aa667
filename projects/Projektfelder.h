#pragma once

#include "platform/FeldListe.h"

#include <QString>
#include <QStringList>

class TStringGrid;
class TXmlKnoten;

// The fields of the two save requests, built from the editor's head and position table.

// The head as the editor's controls and members hold it.
struct TProjektKopfWerte {
    int ProjektID = 0;
    QString Benutzer;
    int KundenID = 0;
    int AdressID = 0;
    QString Dokumentenbezeichnung;
    QString Komission;
    QString Sachbearbeiter;
    QString Datum;             // as shown, day.month.year
    int Lieferart = -1;        // item index of the delivery combo box, -1 for none
    int GeladeneLieferart = 0; // the code the opening read
    QString Kundenanschrift;   // line breaks CR LF
    QString Adressanschrift;
    QString BetragNetto; // the total as shown
};

// The head record of "projekte_anzeigen_detail.php" as the opening takes it, for the project
// and customer given: the addresses decoded, trimmed and with CR LF lines, the delivery code in
// GeladeneLieferart (Lieferart -1: the combo box's choice is the editor's). No net total: it
// comes from the positions.
TProjektKopfWerte KopfLesen(const TXmlKnoten& kopf, int projektId, const QString& benutzer);

// "projekte_speichern.php": id, benutzer, kundenid, adressid, dokumentenbezeichnung,
// komission, sachbearbeiter, datum (year-month-day), lieferart, kundenanschrift and
// adressanschrift (entity-encoded), betragnetto ("0.00" with a point). Empty values are not
// sent. A delivery code the combo box cannot show is sent back as it was read, never as -1.
TFeldListe KopfFelder(const TProjektKopfWerte& kopf);

// "projekte_positionen_speichern.php": id and benutzer, then for each used row of rows 1 to 999,
// numbered j = 1, 2, ... in row order, the sixteen fields typ, format, posindex (the row's
// number), textoriginal, massartikel, eigenschaften, artikelid, eigenschaftenwerte,
// lagerbuchungen, nummer, matchcode, text, menge, massx, massy, betragnetto, each followed by j.
TFeldListe PositionsFelder(const TStringGrid& grid, int projektId, const QString& benutzer);

// A project as the two saves send it: the fields of the head and of the positions, each as
// "name=value" in sending order.
struct TProjektStand {
    QStringList Kopf;
    QStringList Positionen;
    bool operator==(const TProjektStand&) const = default;
};

// The project that the head record of "projekte_anzeigen_detail.php" and the position list
// of "projekte_positionen_anzeigen.php" (its root) describe, as the saves would send it right
// after an opening had read these answers: the positions written, recalculated and moved
// together as the opening does, the head's total from them. Throws as PositionenEintragen and
// PositionenRechnen do.
TProjektStand ProjektStand(const TXmlKnoten& kopf, const TXmlKnoten& positionen, int projektId,
                           const QString& benutzer);

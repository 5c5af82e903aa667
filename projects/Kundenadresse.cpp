/*
 * Turns the address answers of an XML document into grid rows and address records, and formats one
 * address as multi-line delivery text. AdressenEintragen fills a six-column grid from a list
 * answer whose first child carries the record count, and each later child is one record.
 * AdresseLesen reads one header record, and Lieferanschrift builds the text from a record such as
 * AdresseLesen returns.
 */
#include "projects/Kundenadresse.h"

#include "frame/Entitaeten.h"
#include "frame/Zahlen.h"
#include "platform/XmlDokument.h"
#include "platform/gui/StringGrid.h"

#include <QStringList>

void AdressenEintragen(TStringGrid& grid, const TXmlKnoten& wurzel) {
    const int angekuendigt = StrToInt(wurzel.Child(0).ChildText("Datensaetze"));
    // Child 0 is the header, so at most ChildCount() - 1 records exist. For example, 5 announced
    // under a root of 4 children gives 3 rows.
    const int anzahl = std::min(angekuendigt, wurzel.ChildCount() - 1);
    // A zero or negative count leaves the grid as it was, including its row count.
    if (anzahl <= 0)
        return;
    // Row 0 stays for the column heads, so record k (child k) lands in row k.
    grid.SetRowCount(anzahl + 1);
    for (int zeile = 1; zeile <= anzahl; ++zeile) {
        const TXmlKnoten satz = wurzel.Child(zeile);
        grid.SetCells(0, zeile, satz.ChildText("ID"));
        grid.SetCells(1, zeile, DecodeEntitiesOneLine(satz.ChildText("Name")));
        grid.SetCells(2, zeile, satz.ChildText("Strasse"));
        grid.SetCells(3, zeile, satz.ChildText("PLZ"));
        grid.SetCells(4, zeile, satz.ChildText("Ort"));
        grid.SetCells(5, zeile, DecodeEntitiesOneLine(satz.ChildText("Telefon")));
    }
}

TKundenadresse AdresseLesen(const TXmlKnoten& kopf) {
    TKundenadresse adresse;
    adresse.ID = kopf.ChildText("ID");
    adresse.Name = DecodeEntities(kopf.ChildText("Name"));
    adresse.Strasse = DecodeEntities(kopf.ChildText("Strasse"));
    adresse.PLZ = DecodeEntities(kopf.ChildText("PLZ"));
    adresse.Ort = DecodeEntities(kopf.ChildText("Ort"));
    adresse.Land = DecodeEntities(kopf.ChildText("Land"));
    // Ortsteil is only trimmed, not entity-decoded like the other text fields.
    adresse.Ortsteil = Trimmen(kopf.ChildText("Ortsteil"));
    return adresse;
}

QString Lieferanschrift(const TKundenadresse& adresse) {
    QString ort = adresse.PLZ + " " + adresse.Ort;
    if (!Trimmen(adresse.Ortsteil).isEmpty())
        ort += " " + Trimmen(adresse.Ortsteil);
    // The empty string becomes the blank line. For example, "A", "B", "12345", "C" and Ortsteil "
    // D " give "A\r\nB\r\n\r\n12345 C D".
    QStringList zeilen = {adresse.Name, adresse.Strasse, QString(), ort};
    // The comparison is exact and case-sensitive, so "deutschland" is still appended.
    if (!adresse.Land.isEmpty() && adresse.Land != "Deutschland")
        zeilen << adresse.Land;
    // CR LF stands only between lines, with none after the last.
    return zeilen.join("\r\n");
}

#pragma once

#include <QString>

class TStringGrid;
class TXmlKnoten;

// One delivery address of the logged-in customer as the two address answers carry it: the
// list sends ID, Name, Strasse, PLZ, Ort and Telefon, the detail ID, Name, Strasse, PLZ, Ort,
// Land and Ortsteil. Name and Telefon travel entity-encoded; a missing element is empty.
struct TKundenadresse {
    QString ID;
    QString Name;
    QString Strasse;
    QString PLZ;
    QString Ort;
    QString Telefon;
    QString Ortsteil;
    QString Land;
};

// The address list into the grid of six columns: row count = "Datensaetze" + 1 (two rows
// at least), row k from record k: ID, Name and Telefon in one line each
// (DecodeEntitiesOneLine), Strasse, PLZ and Ort as sent. A count above the records present
// counts as the records present. Throws EKonvertierungsFehler for a count that is no integer.
void AdressenEintragen(TStringGrid& grid, const TXmlKnoten& wurzel);

// The address of a detail answer's header record: Name, Strasse, PLZ, Ort and Land decoded
// (DecodeEntities), Ortsteil trimmed as sent.
TKundenadresse AdresseLesen(const TXmlKnoten& kopf);

// The delivery address text, lines ended by CR LF between them: the name (several lines
// when it holds line breaks), the street, an empty line, postcode, town and the district
// when it is not blank, and the country unless it is empty or "Deutschland".
QString Lieferanschrift(const TKundenadresse& adresse);

#pragma once

#include "report/Datenmenge.h"

#include <QList>
#include <QString>

// The text of a text object split into its literal parts and its [expressions], checked
// against the data sets once before anything is laid out.
struct TAusdruckTeil {
    enum class TArt {
        Text,   // literal text of the template
        Feld,   // [Dataset."Field"]
        Seite,  // [Page#]
        Seiten, // [TotalPages#]
        Datum,  // [Date]
        Leer,   // any other expression: variables and scripts are not run, it prints nothing
    };

    TArt Art = TArt::Text;
    QString Text;
    int Menge = -1; // index into the data sets
    int Feld = -1;
};

struct TAusdruck {
    QList<TAusdruckTeil> Teile;
    bool Seitennummern = false; // uses [Page#] or [TotalPages#]
    bool Gesamtseiten = false;  // uses [TotalPages#]
};

namespace Bericht {

// Splits at "[" ... "]" (a "]" inside double quotes does not end the expression; a "["
// without its "]" is text). Data set and field names are found without regard to case; an
// unknown one throws EBerichtFehler naming the object.
TAusdruck AusdruckZerlegen(const QString& text, const QList<TDatenmenge>& mengen,
                           const QString& objekt);

} // namespace Bericht

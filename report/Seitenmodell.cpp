/*
 * Joins text runs into lines, starting a new line whenever a run's line number differs from its
 * predecessor's.
 */
#include "report/Seitenmodell.h"

#include <QStringList>

QString TSeite::Text() const {
    QStringList zeilen;
    int zeile = -1;
    for (const TTextStueck& stueck : Texte) {
        if (zeilen.isEmpty() || stueck.Zeile != zeile)
            zeilen.append(QString());
        zeilen.last() += stueck.Text;
        zeile = stueck.Zeile;
    }
    return zeilen.join('\n');
}

/*
 * A named table of text records whose field names are matched without regard to case. The
 * constructor rejects duplicate names. Anhaengen pads each record to the field count, so every
 * record holds one value per field. Setzen and Wert rely on that: Setzen checks field and record
 * before writing, and Wert returns an empty string out of range. MengenIndex finds a data set in a
 * list the same way.
 */
#include "report/Datenmenge.h"

#include "report/BerichtFehler.h"

TDatenmenge::TDatenmenge(QString name, QStringList felder)
    : name(std::move(name))
    , felder(std::move(felder)) {
    // FeldIndex returns the first match, so a field whose name repeats an earlier one in any case
    // gets a smaller index than its own and throws.
    for (qsizetype i = 0; i < this->felder.size(); ++i)
        if (FeldIndex(this->felder[i]) != i)
            throw EBerichtFehler(QStringLiteral("Die Datenmenge \"%1\" enthält das Feld \"%2\" "
                                                "doppelt.")
                                     .arg(this->name, this->felder[i]));
}

int TDatenmenge::FeldIndex(const QString& feld) const {
    for (qsizetype i = 0; i < felder.size(); ++i)
        if (felder[i].compare(feld, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TDatenmenge::Anhaengen(QStringList werte) {
    if (werte.size() > felder.size())
        throw EBerichtFehler(QStringLiteral("Die Datenmenge \"%1\" hat %2 Felder, der Datensatz "
                                            "%3 Werte.")
                                 .arg(name)
                                 .arg(felder.size())
                                 .arg(werte.size()));
    // Pads a short record with empty strings: two values for three fields give an empty third
    // value.
    werte.resize(felder.size());
    saetze.append(std::move(werte));
    return int(saetze.size() - 1);
}

void TDatenmenge::Setzen(int satz, const QString& feld, const QString& wert) {
    const int index = FeldIndex(feld);
    if (index < 0)
        throw EBerichtFehler(
            QStringLiteral("Die Datenmenge \"%1\" hat kein Feld \"%2\".").arg(name, feld));
    if (satz < 0 || satz >= saetze.size())
        throw EBerichtFehler(
            QStringLiteral("Die Datenmenge \"%1\" hat keinen Datensatz %2.").arg(name).arg(satz));
    saetze[satz][index] = wert;
}

QString TDatenmenge::Wert(int satz, int feld) const {
    if (satz < 0 || satz >= saetze.size() || feld < 0 || feld >= felder.size())
        return {};
    return saetze[satz][feld];
}

QString TDatenmenge::Wert(int satz, const QString& feld) const {
    return Wert(satz, FeldIndex(feld));
}

namespace Bericht {

int MengenIndex(const QList<TDatenmenge>& mengen, const QString& name) {
    for (qsizetype i = 0; i < mengen.size(); ++i)
        if (mengen[i].Name().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

} // namespace Bericht

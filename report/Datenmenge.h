#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One data set handed to a report: a name, its field names and records of texts. A
// template finds the data set and its fields by name without regard to case; the values
// are printed as they stand and never read as expressions.
class TDatenmenge {
public:
    TDatenmenge() = default;
    // Two fields whose names differ only in case throw EBerichtFehler.
    TDatenmenge(QString name, QStringList felder);

    const QString& Name() const { return name; }
    const QStringList& Felder() const { return felder; }
    // Index of the field, without regard to case; -1 when there is none.
    int FeldIndex(const QString& feld) const;

    // Appends a record with the values in field order and returns its number. Values
    // missing at the end are empty; more values than fields throw EBerichtFehler.
    int Anhaengen(QStringList werte = {});
    // One value by field name; an unknown field or record throws EBerichtFehler.
    void Setzen(int satz, const QString& feld, const QString& wert);
    // "" for a record or field outside the data set.
    QString Wert(int satz, int feld) const;
    QString Wert(int satz, const QString& feld) const;

    int Anzahl() const { return saetze.size(); }
    void Leeren() { saetze.clear(); }

private:
    QString name;
    QStringList felder;
    QList<QStringList> saetze;
};

namespace Bericht {

// Index of the data set of that name (without regard to case), -1 when there is none.
int MengenIndex(const QList<TDatenmenge>& mengen, const QString& name);

} // namespace Bericht

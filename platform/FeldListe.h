#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The fields of a request, filled by name: each name occurs at most once, at the place
// where it was first set, and a field with an empty value is not in the list at all.
class TFeldListe {
public:
    // Names are compared without regard to case. An existing name keeps its place and gets
    // the new value; an empty value removes the name.
    void Setzen(const QString& name, const QString& wert);
    // The value of the name, or "" when the list does not hold it.
    QString Wert(const QString& name) const;

    int Count() const;
    QString Name(int i) const;
    QString Wert(int i) const;

    // "name=value" lines in list order.
    QStringList Zeilen() const;
    // The body of a form POST (application/x-www-form-urlencoded), pairs in list order.
    QByteArray FormKodiert() const;

private:
    int Index(const QString& name) const;
    static QString Schluessel(const QString& name) { return name.toCaseFolded(); }

    QList<QPair<QString, QString>> felder;
    // Case-folded name -> place in felder, so that a list of many thousand fields (a save of
    // every position) is filled in linear time.
    QHash<QString, int> stellen;
};

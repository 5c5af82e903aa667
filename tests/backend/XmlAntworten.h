#pragma once

#include "backend/BackendAufruf.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A data script's answer as the client reads it: the header record and the data records,
// elements by name.
using TSatz = QMap<QString, QString>;

struct TXml {
    bool Gelesen = false;
    TSatz Kopf;
    QStringList KopfNamen; // in document order
    QList<TSatz> Saetze;

    // One element of every record, in record order.
    QStringList Spalte(const QString& name) const;
    // A header element as an integer; -1 when it is none.
    int Zahl(const QString& name) const;
};

// Gelesen when the body starts with "<?xml", is well-formed and child 0 of the root is the
// header <Kopf>.
TXml XmlLesen(const QByteArray& body);
// The same, and only for HTTP 200 with "text/xml; charset=UTF-8".
TXml XmlLesen(const TErgebnis& ergebnis);

#pragma once

#include "backend/BackendProzess.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <httplib.h>

// Requests to the stand-in back end over real HTTPS (the throwaway CA verified), and single
// values read from its database beside the running server.

using TFelder = QList<QPair<QString, QString>>;

struct TErgebnis {
    bool Verbunden = false;
    int Status = 0;
    QByteArray Body;
    httplib::Headers Kopf;

    QString Kopfwert(const char* name) const;
};

struct TAufruf {
    QByteArray Methode = "GET";
    QByteArray Ziel;
    QString Nummer;
    QString Passwort;
    QByteArray Body;
    QByteArray Typ = "application/x-www-form-urlencoded";
    QByteArray Authorization; // sent as it stands instead of Nummer/Passwort
};

// The demo customers "10001", "10002" and "10003", each with the password "Geheim-" + its
// number, set at the first start.
QString Testpasswort(const QString& nummer);
// Starts the back end for them in `datenOrdner`; on failure the reason goes to the test log.
bool DemokundenStarten(BackendProzess& server, const QString& datenOrdner,
                       const QString& zertifikate, const QStringList& optionen = {});

// One request on a new connection; the target is sent as it stands (no encoding).
TErgebnis Senden(const BackendProzess& server, const TAufruf& aufruf);
TErgebnis Holen(const BackendProzess& server, const QByteArray& ziel, const QString& nummer,
                const QString& passwort);
// A form POST of the fields in this order.
TErgebnis Posten(const BackendProzess& server, const QByteArray& ziel, const QString& nummer,
                 const QString& passwort, const TFelder& felder);
// A form body as the client's encoder writes it: UTF-8, percent-encoded, blanks as "+".
QByteArray Formular(const TFelder& felder);
// The first column of the first row of a read-only query (one optional text parameter).
QByteArray Abfrage(const QString& datenbank, const char* sql, const QString& parameter = {});
// Fixtures the demo data lack, written beside the running server (or into a new file); true
// when every statement ran.
bool Schreiben(const QString& datenbank, const QByteArray& sql);

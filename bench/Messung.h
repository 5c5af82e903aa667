#pragma once

#include "backend/BackendProzess.h"
#include "platform/HttpClient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>

// The resident memory of this process in KiB (0 where /proc cannot be read).
inline long ResidentKiB() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const auto teile = statm.readAll().split(' ');
    return teile.size() > 1 ? teile[1].toLong() * 4 : 0;
}

// The peak resident memory of this process in KiB (VmHWM), 0 where it cannot be read.
inline long SpitzeKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Starts the stand-in back end in `arbeit` with a throwaway CA that this process trusts and
// the customer 10001 with the password "pw"; says why on stderr when it fails.
inline bool ServerStarten(BackendProzess& server, const QTemporaryDir& arbeit,
                          const QStringList& optionen) {
    const QString zert = arbeit.path() + "/zert";
    BackendProzess::ZertifikateErzeugen(zert);
    qputenv("SSL_CERT_FILE", (zert + "/ca.pem").toUtf8());
    if (server.Start(arbeit.path() + "/daten", zert, optionen, {{"10001", "pw"}}))
        return true;
    fprintf(stderr, "Server: %s\n", qPrintable(server.Meldung()));
    return false;
}

// The requests the server logged after `nach`, counted by the last part of their path.
inline QMap<QString, int> Anfragen(const BackendProzess& server, qint64 nach) {
    QMap<QString, int> zahl;
    for (const auto& zeile : server.Protokoll(nach))
        ++zahl[zeile.Pfad.section('/', -1)];
    return zahl;
}

inline double ms(const QElapsedTimer& uhr) {
    return uhr.nsecsElapsed() / 1e6;
}

// The median of the times, in ms.
inline double median(QList<double> zeiten) {
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

// The median of `mal` runs of the action, in ms.
inline double median(int mal, const std::function<void()>& aktion) {
    QList<double> zeiten;
    for (int i = 0; i < mal; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        aktion();
        zeiten << ms(uhr);
    }
    return median(zeiten);
}

// One row of the table that bench/run-all.sh prints: what was measured, its time, the time
// it is compared with and what that is, and the process's peak memory so far.
inline void Tabellenzeile(const char* messung, double ms, double vergleichMs,
                          const char* vergleich) {
    printf("TABELLE\t%s\t%.2f\t%.2f\t%s\t%ld\n", messung, ms, vergleichMs, vergleich, SpitzeKiB());
    fflush(stdout);
}

inline QString Adresse(const BackendProzess& server, const BackendProzess::Protokollzeile& z) {
    return server.Webroot() + z.Pfad + (z.Query.isEmpty() ? QString() : "?" + z.Query);
}

inline QByteArray Formular(const BackendProzess::Protokollzeile& z) {
    QByteArray body;
    for (const auto& [name, wert] : z.Felder)
        body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(name) + "=" +
                QUrl::toPercentEncoding(wert);
    return body;
}

// The logged requests once more through the program's client, alone: ms per request.
inline double KlientMs(THttpClient& client, const BackendProzess& server,
                       const QList<BackendProzess::Protokollzeile>& zeilen) {
    if (zeilen.isEmpty())
        return 0;
    QElapsedTimer uhr;
    uhr.start();
    for (const auto& z : zeilen) {
        if (z.Methode == "POST") {
            TFeldListe felder;
            for (const auto& [name, wert] : z.Felder)
                felder.Setzen(name, wert);
            client.Post(Adresse(server, z), felder);
        } else {
            client.Get(Adresse(server, z));
        }
    }
    return uhr.nsecsElapsed() / 1e6 / zeilen.size();
}

// The same requests by curl, one process on one kept connection (TLS 1.2, the same CA and
// credentials): the mean of curl's own time per transfer in ms, -1 when curl failed.
inline double CurlMs(const BackendProzess& server,
                     const QList<BackendProzess::Protokollzeile>& zeilen,
                     const QString& benutzer = "10001", const QString& passwort = "pw") {
    if (zeilen.isEmpty())
        return 0;
    QStringList argumente;
    for (const auto& z : zeilen) {
        if (!argumente.isEmpty())
            argumente << "--next";
        argumente << "-s"
                  << "-o"
                  << "/dev/null"
                  << "-w"
                  << "%{time_total}\n"
                  << "--tlsv1.2"
                  << "--tls-max"
                  << "1.2"
                  << "--cacert" << qEnvironmentVariable("SSL_CERT_FILE") << "-u"
                  << benutzer + ":" + passwort;
        if (z.Methode == "POST")
            argumente << "--data-binary" << QString::fromLatin1(Formular(z));
        argumente << Adresse(server, z);
    }
    QProcess curl;
    curl.start("curl", argumente);
    if (!curl.waitForFinished(300000) || curl.exitCode() != 0)
        return -1;
    double summe = 0;
    const auto zeiten = curl.readAllStandardOutput().trimmed().split('\n');
    for (const QByteArray& zeit : zeiten)
        summe += zeit.toDouble() * 1000;
    return summe / zeiten.size();
}

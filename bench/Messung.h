#pragma once

#include "backend/BackendProzess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QMap>
#include <QTemporaryDir>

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

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target shares: the input as bytes or as text, split into fields, and the
// check of a rule that must hold (a broken rule ends the run as a finding, like a crash).

#define KT_REGEL(bedingung)                                                                        \
    do {                                                                                           \
        if (!(bedingung)) {                                                                        \
            std::fprintf(stderr, "Regel verletzt: %s (%s:%d)\n", #bedingung, __FILE__, __LINE__);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace Fuzz {

inline QByteArray Bytes(const uint8_t* daten, size_t groesse) {
    return QByteArray(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
}

// The input split at LF into at most `anzahl` fields; the last one takes the rest.
inline QList<QByteArray> Felder(const QByteArray& eingabe, int anzahl) {
    QList<QByteArray> felder;
    qsizetype ab = 0;
    while (felder.size() < anzahl - 1) {
        const qsizetype lf = eingabe.indexOf('\n', ab);
        if (lf < 0)
            break;
        felder << eingabe.mid(ab, lf - ab);
        ab = lf + 1;
    }
    felder << eingabe.mid(ab);
    while (felder.size() < anzahl)
        felder << QByteArray();
    return felder;
}

// The first byte as a small choice, and the rest of the input.
inline int Wahl(const QByteArray& eingabe, int moeglichkeiten) {
    return eingabe.isEmpty() ? 0 : static_cast<unsigned char>(eingabe.at(0)) % moeglichkeiten;
}

} // namespace Fuzz

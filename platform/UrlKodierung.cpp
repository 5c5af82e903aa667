/*
 * Splits an address into its origin, which stays as written, and the rest, which PfadKodieren
 * percent-encodes byte by byte.
 */
#include "platform/UrlKodierung.h"

#include <QByteArray>

namespace {

bool Bleibt(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           QByteArrayView("-._~/?&=").contains(c);
}

QString PfadKodieren(const QString& pfad) {
    static const char ziffern[] = "0123456789ABCDEF";
    QByteArray ergebnis;
    for (char c : pfad.toUtf8()) {
        const auto b = static_cast<unsigned char>(c);
        if (Bleibt(c)) {
            ergebnis.append(c);
        } else {
            ergebnis.append('%');
            // The high four bits pick the first hex digit and the low four bits the second, always
            // in upper case.
            ergebnis.append(ziffern[b >> 4]);
            ergebnis.append(ziffern[b & 0x0F]);
        }
    }
    return QString::fromLatin1(ergebnis);
}

// Length of "scheme://host:port" at the start of the address, 0 when it has none.
qsizetype UrsprungLaenge(const QString& adresse) {
    const qsizetype trenner = adresse.indexOf(QLatin1String("://"));
    // No "://", or one at the very start, means there is no origin and the whole address is
    // encoded.
    if (trenner <= 0)
        return 0;
    for (qsizetype i = 0; i < trenner; ++i) {
        const QChar c = adresse.at(i);
        // A scheme with any other character makes the whole address count as path.
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'+' && c != u'-' && c != u'.')
            return 0;
    }
    qsizetype ende = trenner + 3;
    while (ende < adresse.size() && adresse.at(ende) != u'/' && adresse.at(ende) != u'?')
        ++ende;
    return ende;
}

} // namespace

QString AdresseKodieren(const QString& adresse) {
    const qsizetype ursprung = UrsprungLaenge(adresse);
    return adresse.left(ursprung) + PfadKodieren(adresse.mid(ursprung));
}

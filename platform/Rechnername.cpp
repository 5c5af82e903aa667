/*
 * Shortens the host name to at most 15 characters; in a long name, a hash of the whole name
 * replaces the tail.
 */
#include "platform/Rechnername.h"
#include "platform/Cp1252.h"

#include <QCryptographicHash>
#include <QSysInfo>

namespace {

constexpr qsizetype hoechstLaenge = 15;
constexpr qsizetype anfangLaenge = 10;

QString kennung(const QString& name) {
    const QByteArray hash =
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).first(2);
    return QString::fromLatin1(hash.toHex().toUpper());
}

} // namespace

QString Rechnername() {
    return RechnernameAus(QSysInfo::machineHostName());
}

QString RechnernameAus(const QString& hostname) {
    const QString name = hostname.section(u'.', 0, 0);
    if (name.isEmpty())
        return QStringLiteral("UNBEKANNT");
    if (name.size() <= hoechstLaenge)
        return Cp1252::Filtern(name);
    // A 20-character name becomes 10 characters, "~" and 4 hex digits, which is 15 in all.
    return Cp1252::Filtern(name.first(anfangLaenge) + u'~' + kennung(name));
}

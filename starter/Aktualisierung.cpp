#include "starter/Aktualisierung.h"

#include "starter/Herausgeberschluessel.h"

#include <QFile>
#include <QProcess>

namespace Aktualisierung {

QString Basisadresse() {
    QString basis = qEnvironmentVariable("KAVRION_UPDATE_BASIS");
    if (basis.isEmpty())
        basis = QStringLiteral(KT_UPDATE_BASIS);
    // The server paths are appended as they stand, behind the address's own "/".
    if (!basis.endsWith(u'/'))
        basis += u'/';
    return basis;
}

QByteArray Herausgeberschluessel() {
    const QString datei = qEnvironmentVariable("KAVRION_SIGNATUR_SCHLUESSEL");
    if (datei.isEmpty())
        return QByteArray(HerausgeberSchluesselPem);
    QFile pem(datei);
    return pem.open(QIODevice::ReadOnly) ? pem.readAll() : QByteArray();
}

bool ProgrammStarten(const QString& programmDatei, const QString& ordner) {
    return QProcess::startDetached(programmDatei, {}, ordner);
}

} // namespace Aktualisierung

#include "mainwindow/JpegBild.h"

#include <QDir>
#include <QFile>

QImage JpegLesen(const QByteArray& daten, const QString& herkunft) {
    QImage bild;
    if (!bild.loadFromData(daten, "JPEG"))
        throw EBildFehler(QStringLiteral("\"%1\" ist kein lesbares JPEG-Bild.").arg(herkunft));
    return bild;
}

QImage JpegDateiLesen(const QString& pfad) {
    QFile datei(pfad);
    const QString name = QDir::toNativeSeparators(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw EBildFehler(QStringLiteral("\"%1\" ist kein lesbares JPEG-Bild: %2")
                              .arg(name, datei.errorString()));
    return JpegLesen(datei.readAll(), name);
}

/*
 * Turns JPEG bytes or a JPEG file into a QImage, always with the JPEG decoder and never by
 * guessing the format, and reports any failure as EBildFehler whose message names the origin. The
 * file variant decodes through QImageReader straight from the open file.
 */
#include "mainwindow/JpegBild.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

QImage JpegLesen(const QByteArray& daten, const QString& herkunft) {
    QImage bild;
    if (!bild.loadFromData(daten, "JPEG"))
        throw EBildFehler(QStringLiteral("\"%1\" ist kein lesbares JPEG-Bild.").arg(herkunft));
    return bild;
}

QImage JpegDateiLesen(const QString& pfad, const QString& herkunft) {
    QFile datei(pfad);
    const QString name = herkunft.isEmpty() ? QDir::toNativeSeparators(pfad) : herkunft;
    if (!datei.open(QIODevice::ReadOnly))
        throw EBildFehler(QStringLiteral("\"%1\" ist kein lesbares JPEG-Bild: %2")
                              .arg(name, datei.errorString()));
    QImageReader leser(&datei, "JPEG");
    QImage bild;
    if (!leser.read(&bild))
        throw EBildFehler(QStringLiteral("\"%1\" ist kein lesbares JPEG-Bild.").arg(name));
    return bild;
}

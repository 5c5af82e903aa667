/*
 * Helpers for drawing demo pictures and PDF files: a check that a GUI application object exists,
 * conversion of UTF-8 text and a fixed font family for drawing, and encoding of a finished image
 * as JPEG bytes in memory.
 */
#include "backend/demo/Zeichnen.h"

#include "backend/kern/BackendFehler.h"

#include <QBuffer>
#include <QGuiApplication>

namespace Zeichnen {

void GuiPruefen() {
    // The cast yields null both when no application object exists and when it is only a
    // QCoreApplication.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        throw EBackendFehler("Bilder und PDF-Dateien brauchen eine QGuiApplication");
}

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QFont Schrift(int pixel, bool fett) {
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(pixel);
    schrift.setBold(fett);
    return schrift;
}

std::string Jpeg(const QImage& bild, int qualitaet, const std::string& was) {
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    // The QBuffer writes straight into `bytes`, so after a successful save the array holds the
    // whole JPEG.
    if (!bild.save(&puffer, "JPG", qualitaet))
        throw EBackendFehler(was + " nicht zu schreiben");
    return bytes.toStdString();
}

} // namespace Zeichnen

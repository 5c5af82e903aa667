#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <string>

// What the demo pictures and PDF files of the back end are drawn with.
namespace Zeichnen {

// Pictures and PDF files need the server's QGuiApplication; throws EBackendFehler without.
void GuiPruefen();
QString Text(const std::string& utf8);
QFont Schrift(int pixel, bool fett = false);
// The picture as JPEG bytes; throws EBackendFehler naming `was` when it cannot be written.
std::string Jpeg(const QImage& bild, int qualitaet, const std::string& was);

} // namespace Zeichnen

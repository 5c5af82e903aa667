#pragma once

#include "Hauptfenster.h"

#include <QByteArray>
#include <QColor>

// The data index the window tests serve: manufacturers 1, 2 and 4 (3 is empty), item 3 of
// manufacturer 1 without preview and PDF, item 4 with a PDF only, and a maker key that
// would lead out of the cache.
namespace Testdaten {

inline QByteArray Datenindex(int version = 3) {
    return "[Einstellungen]\r\nVersion=" + QByteArray::number(version) +
           "\r\nAKTUELLEPROGRAMMVERSION=7\r\n"
           "[BUECHER]\r\n"
           "BUCH1=ARolltec\r\nBUCH1TITEL=Rolltec Rollladensysteme\r\n"
           "BUCH2=BSonnix\r\nBUCH2TITEL=Sonnix Sonnenschutz M\xfcller\r\n"
           "BUCH4=CMotora\r\nBUCH4TITEL=Motora Antriebe\r\n"
           "BUCH5=X/../../Vorlagen/y\r\n"
           "[KATALOGARolltec1]\r\nBILD=bilder/k-a1.jpg\r\nURL=pdf/k-a1.pdf\r\nVERSION=3\r\n"
           "[KATALOGARolltec2]\r\nBILD=bilder/k-a2.jpg\r\nURL=pdf/k-a2.pdf\r\n"
           "[KATALOGARolltec3]\r\nVERSION=2\r\n"
           "[KATALOGARolltec4]\r\nURL=pdf/k-a4.pdf\r\n"
           "[KATALOGBSonnix1]\r\nBILD=bilder/k-b1.jpg\r\n"
           "[KATALOGCMotora1]\r\nBILD=bilder/k-c1.jpg\r\nURL=pdf/k-c1.pdf\r\n"
           "[KATALOGX/../../Vorlagen/y1]\r\nBILD=bilder/boese.jpg\r\nURL=pdf/boese.pdf\r\n"
           "[PROSPEKTARolltec1]\r\nBILD=bilder/p-a1.jpg\r\nURL=pdf/p-a1.pdf\r\n";
}

inline const QString IniTyp = "text/plain; charset=windows-1252";
inline const QString TextTyp = "text/plain; charset=UTF-8";
inline const QByteArray Neuigkeiten = "Neu: <b>Preise</b> 2025 \xe2\x82\xac\r\nZweite Zeile";

inline QByteArray Vorschau(int i) {
    return Jpeg(QColor::fromHsv((i * 40) % 360, 200, 200), 20 + i, 30);
}

// Every file the index names, the news and an empty project list.
inline TSzenario& Dateien(TSzenario& szenario) {
    const char* bilder[] = {"k-a1", "k-a2", "k-b1", "k-c1", "p-a1", "boese"};
    int i = 0;
    for (const char* name : bilder)
        szenario.Antwort(QString("/bilder/%1.jpg").arg(name), Vorschau(++i), "image/jpeg");
    for (const char* name : {"k-a1", "k-a2", "k-a4", "k-c1", "p-a1", "boese"})
        szenario.Antwort(QString("/pdf/%1.pdf").arg(name), QByteArray("%PDF-1.4 neu ") + name,
                         "application/pdf");
    return szenario.Antwort(Pfad::Neuigkeiten, Neuigkeiten, TextTyp)
        .Antwort(Pfad::Projekte, Projektliste(0, 1, 0));
}

} // namespace Testdaten

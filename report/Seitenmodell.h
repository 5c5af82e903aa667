#pragma once

#include "report/Vorlage.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The prepared pages: what the preview paints and the PDF export writes, both through
// Bericht::SeiteMalen. Coordinates are report units (1/96 inch) from the page's top left.

// One run of text in one font on one line. The font's name is the installed family the
// layout measured with (see Bericht::Schriftfamilie), not the template's.
struct TTextStueck {
    QPointF Grundlinie; // left end of the run on its baseline
    double Breite = 0;  // advance as laid out
    double Oben = 0;    // top of the line box
    double Unten = 0;   // bottom of the line box
    QString Text;
    TSchrift Schrift;
    int Zeile = 0; // number of the text line on its page; the runs of one line are adjacent
};

struct TLinie {
    QPointF Von;
    QPointF Bis;
    double Breite = 1;
    QColor Farbe = Qt::black;
};

// A filled and/or outlined area: the fill of a text object, or a shape.
struct TFlaeche {
    QRectF Rechteck;
    TFigur Form = TFigur::Rechteck;
    QColor Fuellung; // invalid: not filled
    QColor Rand;     // invalid: no outline
    double RandBreite = 1;
};

struct TSeite {
    QSizeF Groesse;
    // Painted in this order: areas, texts, lines.
    QList<TFlaeche> Flaechen;
    QList<TTextStueck> Texte;
    QList<TLinie> Linien;

    // The page's text, one line per text line, in the order it was laid out.
    QString Text() const;
};

using TSeiten = QList<TSeite>;

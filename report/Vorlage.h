#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

// A report template as the engine understands it: the subset of the ".fr3" XML that the
// loader takes. All lengths are report units (1/96 inch); page sizes and margins, given in
// millimetres in the file, are converted on loading.

enum class TBandArt {
    Berichtstitel,   // once, at the top of the first page
    Seitenkopf,      // at the top of every page
    Kopf,            // before the records of its data band; reprinted per page on request
    Daten,           // once per record of its data set (or RowCount times without one)
    Fuss,            // after the records of its data band
    Zusammenfassung, // after everything else
    Seitenfuss,      // at the bottom of every page
};

enum class TWaagerecht { Links, Rechts, Mitte, Block };
enum class TSenkrecht { Oben, Mitte, Unten };

// How a text object's height follows its text inside a stretching band.
enum class TDehnung {
    Keine, // fixed height; lines below the object's bottom are cut off
    Text,  // as high as its text, also lower than designed
    Band,  // as high as its text, at least as designed, then down to the band's bottom
};

enum class TFigur { Rechteck, RundRechteck, Ellipse, Dreieck, Raute, Diagonale1, Diagonale2 };

struct TSchrift {
    QString Name = QStringLiteral("Arial"); // as the template names it
    double Hoehe = 13;                      // em height in report units
    bool Fett = false;
    bool Kursiv = false;
    bool Unterstrichen = false;
    QColor Farbe = Qt::black;
};

struct TRahmen {
    bool Links = false;
    bool Rechts = false;
    bool Oben = false;
    bool Unten = false;
    double Breite = 1;
    QColor Farbe = Qt::black;

    bool Sichtbar() const { return Links || Rechts || Oben || Unten; }
};

struct TObjekt {
    enum class TArt { Text, Linie, Form };

    TArt Art = TArt::Text;
    QString Name;
    QRectF Lage; // relative to the band's top left; a line runs from top left to bottom right

    // Text objects
    QString Text; // with its [expressions], unevaluated
    TSchrift Schrift;
    TWaagerecht Waagerecht = TWaagerecht::Links;
    TSenkrecht Senkrecht = TSenkrecht::Oben;
    bool Umbruch = true; // word wrap inside the width minus the gaps
    bool Tags = false;   // "<b>" and "</b>" switch bold
    TDehnung Dehnung = TDehnung::Keine;
    double AbstandX = 2; // gap between frame and text, left and right
    double AbstandY = 1; // top and bottom
    double Zeilenabstand = 2;

    // Text objects and shapes; lines take width and colour of the frame
    TRahmen Rahmen;
    QColor Fuellung; // invalid: none

    // Shapes
    TFigur Form = TFigur::Rechteck;
};

struct TBand {
    TBandArt Art = TBandArt::Daten;
    QString Name;
    double Oben = 0; // position in the designer; orders header, data and footer bands only
    double Links = 0;
    double Hoehe = 0;
    bool Dehnbar = false;  // objects stretch with their texts, the band with them
    bool NeuDruck = false; // header: printed again on every page its records continue on
    QString Datenmenge;    // data band: the data set it runs over ("" = none)
    int Zeilen = 0;        // data band without data set: how often it is printed
    std::vector<TObjekt> Objekte;
};

struct TVorlagenSeite {
    QString Name;
    double Breite = 793.7; // A4 portrait
    double Hoehe = 1122.5;
    double RandLinks = 37.8;
    double RandOben = 37.8;
    double RandRechts = 37.8;
    double RandUnten = 37.8;
    bool TitelVorKopf = true; // the report title above the page header on the first page
    std::vector<TBand> Baender;
};

struct TBerichtVorlage {
    QString Name;
    std::vector<TVorlagenSeite> Seiten;
};

namespace Bericht {

// Reads a template from its XML text. Lenient: elements and attributes outside the subset
// (scripts, event handlers, variables, picture, PDF and other objects, unknown bands) are
// skipped and never run; nothing is fetched, no other file is opened. Invisible bands and
// objects are left out. A text that is no XML document, or whose root is no report, throws
// EBerichtFehler.
TBerichtVorlage VorlageLesen(const QByteArray& xml);
// Reads the file at `pfad`; a file that cannot be read throws EBerichtFehler.
TBerichtVorlage VorlageLaden(const QString& pfad);

} // namespace Bericht

#pragma once

#include <QFontMetricsF>
#include <QList>
#include <QString>

// Setting the evaluated text of a text object: bold tags, line breaks, measuring and word
// wrap.

// A piece of text in one weight.
struct TTextTeil {
    QString Text;
    bool Fett = false;
    double Breite = 0; // set by the line breaking
};
using TAbsatz = QList<TTextTeil>;

struct TSatzzeile {
    QList<TTextTeil> Teile;
    double Breite = 0;
};

// Widths and heights of one installed family in one slant, for any em height: measured at
// a large size and scaled, so that the layout does not depend on hinting or the screen.
class TSchriftMass {
public:
    TSchriftMass(const QString& familie, bool kursiv);

    double Breite(const QString& text, bool fett, double em) const;
    double Aufstieg(double em) const { return aufstieg * em; }
    double Abstieg(double em) const { return abstieg * em; }

private:
    QFontMetricsF normal;
    QFontMetricsF fett;
    double aufstieg = 0; // per em
    double abstieg = 0;
};

namespace Bericht {

// Splits a text into paragraphs at CR LF, at a lone CR and at a lone LF. With tags on,
// "<b>" and "</b>" (in any case) switch bold on and off, also across paragraphs; every
// other "<" is text. A TAB counts as a blank.
QList<TAbsatz> Absaetze(const QString& text, bool tags, bool fett);

// Breaks a paragraph into lines no wider than `breite`: at blanks (the blanks at a break
// and at the end are dropped), a word wider than a line between characters. Without wrap the
// paragraph stays one line, cut at the right where it does not fit. An empty paragraph gives one
// empty line. `fett` is the object's own weight, which the pieces add to.
QList<TSatzzeile> Umbrechen(const TAbsatz& absatz, double breite, bool umbruch,
                            const TSchriftMass& mass, bool fett, double em);

} // namespace Bericht

/*
 * Turns a text object's evaluated text into measured lines. Absaetze splits it into paragraphs of
 * single-weight pieces. Umbrechen cuts a paragraph into atoms, each a measured run of blanks or of
 * other characters, and feeds them word by word to a TZeilenbau. The TZeilenbau extends the
 * current line, merges neighbours of one weight and collects finished lines. Every width comes
 * from TSchriftMass, which measures once at a fixed pixel size and scales by the em height.
 */
#include "report/Textsatz.h"

#include <QFont>

namespace {

// Size at which a family is measured; widths at other sizes are scaled from it.
constexpr int messGroesse = 1024;

// No hinting, so advances ignore any pixel grid; kerning is on, so a run's width includes its pair
// adjustments.
QFont Messschrift(const QString& familie, bool fett, bool kursiv) {
    QFont font(familie);
    font.setPixelSize(messGroesse);
    font.setBold(fett);
    font.setItalic(kursiv);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

// A run of blanks or of other characters, in one weight.
struct TAtom {
    QString Text;
    bool Fett = false;
    bool Leer = false;
    double Breite = 0;
};

// A run never crosses a piece, so bold "ab" followed by normal "cd" gives two atoms of one word.
// Widths use bold when either the object or the piece is bold. Empty pieces give no atoms.
QList<TAtom> Atome(const TAbsatz& absatz, const TSchriftMass& mass, bool fett, double em) {
    QList<TAtom> atome;
    for (const TTextTeil& teil : absatz) {
        qsizetype i = 0;
        while (i < teil.Text.size()) {
            const bool leer = teil.Text[i] == ' ';
            qsizetype j = i;
            while (j < teil.Text.size() && (teil.Text[j] == ' ') == leer)
                ++j;
            TAtom atom{teil.Text.mid(i, j - i), teil.Fett, leer};
            atom.Breite = mass.Breite(atom.Text, fett || atom.Fett, em);
            atome.append(atom);
            i = j;
        }
    }
    return atome;
}

// Collects atoms into lines and merges neighbours of one weight into pieces.
class TZeilenbau {
public:
    TZeilenbau(double breite, const TSchriftMass& mass, bool fett, double em)
        : breite(breite)
        , mass(mass)
        , fett(fett)
        , em(em) {}

    double Belegt() const { return zeile.Breite; }
    bool Leer() const { return zeile.Teile.isEmpty(); }
    // The tolerance lets a run that fills the width exactly still fit when the summed widths land
    // a hair above it.
    bool Passt(double weitere) const { return zeile.Breite + weitere <= breite + 1e-6; }

    // The line's width is the sum of the atom widths, so kerning across atom boundaries is not
    // counted.
    void Anfuegen(const TAtom& atom) {
        if (atom.Text.isEmpty())
            return;
        if (!zeile.Teile.isEmpty() && zeile.Teile.last().Fett == atom.Fett) {
            zeile.Teile.last().Text += atom.Text;
            zeile.Teile.last().Breite += atom.Breite;
        } else {
            zeile.Teile.append({atom.Text, atom.Fett, atom.Breite});
        }
        zeile.Breite += atom.Breite;
    }

    // Adds the atom's characters while they fit; with `erzwingen` a line takes at least
    // one character and the rest goes on new lines. Returns false when characters were
    // left over (only without `erzwingen`).
    bool Zeichenweise(const TAtom& atom, bool erzwingen) {
        qsizetype i = 0;
        while (i < atom.Text.size()) {
            const qsizetype laenge =
                atom.Text[i].isHighSurrogate() && i + 1 < atom.Text.size() ? 2 : 1;
            TAtom zeichen{atom.Text.mid(i, laenge), atom.Fett, false};
            zeichen.Breite = mass.Breite(zeichen.Text, fett || zeichen.Fett, em);
            // A character that doesn't fit on a line with content stops the attempt or, when
            // forced, breaks the line first. On an empty line a forced character goes in even if
            // it is wider than the line.
            if (!Passt(zeichen.Breite) && !Leer()) {
                if (!erzwingen)
                    return false;
                Umbruch();
            } else if (!Passt(zeichen.Breite) && !erzwingen) {
                return false;
            }
            Anfuegen(zeichen);
            i += laenge;
        }
        return true;
    }

    void Umbruch() {
        zeilen.append(zeile);
        zeile = {};
    }

    QList<TSatzzeile> Ende() {
        // An empty current line is added only when no line exists yet, so an empty paragraph gives
        // one empty line and a trailing break adds none.
        if (!Leer() || zeilen.isEmpty())
            Umbruch();
        return zeilen;
    }

private:
    double breite;
    const TSchriftMass& mass;
    bool fett;
    double em;
    TSatzzeile zeile;
    QList<TSatzzeile> zeilen;
};

QList<TSatzzeile> Abschneiden(QList<TAtom> atome, TZeilenbau& bau) {
    // Leading blanks stay. Example at width 50, 10 per letter: "abc" at 30 and a blank of 5 fit,
    // but "defg" at 40 doesn't. So "d" goes in at 45, "e" would make 55, and the line ends as "abc
    // d"; the rest is lost.
    while (!atome.isEmpty() && atome.last().Leer)
        atome.removeLast();
    for (const TAtom& atom : atome) {
        if (bau.Passt(atom.Breite))
            bau.Anfuegen(atom);
        else if (!bau.Zeichenweise(atom, false))
            break;
    }
    return bau.Ende();
}

} // namespace

TSchriftMass::TSchriftMass(const QString& familie, bool kursiv)
    : normal(Messschrift(familie, false, kursiv))
    , fett(Messschrift(familie, true, kursiv)) {
    aufstieg = normal.ascent() / messGroesse;
    abstieg = normal.descent() / messGroesse;
}

double TSchriftMass::Breite(const QString& text, bool fett, double em) const {
    const QFontMetricsF& metrik = fett ? this->fett : normal;
    // Example: an advance of 512 at the measuring size of 1024 is 6 at em 12.
    return metrik.horizontalAdvance(text) * em / messGroesse;
}

namespace Bericht {

QList<TAbsatz> Absaetze(const QString& text, bool tags, bool fett) {
    // Starting with one paragraph makes an empty text give one empty paragraph, and each break
    // appends one, so "a\n" gives two. Pieces are flushed before bold toggles, so each piece keeps
    // one weight.
    QList<TAbsatz> absaetze(1);
    QString stueck;
    auto abschliessen = [&] {
        if (!stueck.isEmpty())
            absaetze.last().append({stueck, fett});
        stueck.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar zeichen = text[i];
        if (zeichen == '\r' || zeichen == '\n') {
            abschliessen();
            absaetze.append(TAbsatz());
            // CR LF counts as one break: "a\r\nb" gives two paragraphs, not three.
            if (zeichen == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (tags && zeichen == '<' &&
                   text.mid(i, 3).compare(QLatin1String("<b>"), Qt::CaseInsensitive) == 0) {
            abschliessen();
            fett = true;
            i += 2;
        } else if (tags && zeichen == '<' &&
                   text.mid(i, 4).compare(QLatin1String("</b>"), Qt::CaseInsensitive) == 0) {
            abschliessen();
            fett = false;
            i += 3;
        } else {
            stueck += zeichen == '\t' ? QChar(' ') : zeichen;
        }
    }
    abschliessen();
    return absaetze;
}

QList<TSatzzeile> Umbrechen(const TAbsatz& absatz, double breite, bool umbruch,
                            const TSchriftMass& mass, bool fett, double em) {
    const QList<TAtom> atome = Atome(absatz, mass, fett, em);
    TZeilenbau bau(breite, mass, fett, em);
    if (!umbruch)
        return Abschneiden(atome, bau);
    bool anfang = true; // blanks at the start of the paragraph are kept, after a break not
    qsizetype i = 0;
    while (i < atome.size()) {
        // One word (neighbouring atoms without a blank between) with the blanks before it.
        QList<TAtom> blanks;
        double blankBreite = 0;
        while (i < atome.size() && atome[i].Leer) {
            blanks.append(atome[i]);
            blankBreite += atome[i++].Breite;
        }
        QList<TAtom> wort;
        double wortBreite = 0;
        while (i < atome.size() && !atome[i].Leer) {
            wort.append(atome[i]);
            wortBreite += atome[i++].Breite;
        }
        if (wort.isEmpty())
            break; // blanks at the end of the paragraph
        // Blanks before a word are kept only where they and the word fit together, and only at the
        // paragraph start or on a line with content. If they don't fit, the line breaks and the
        // blanks vanish.
        if (!bau.Leer() || anfang) {
            if (bau.Passt(blankBreite + wortBreite)) {
                for (const TAtom& atom : blanks)
                    bau.Anfuegen(atom);
            } else if (!bau.Leer()) {
                bau.Umbruch();
            }
        }
        anfang = false;
        // Here a word that doesn't fit always sits on an empty line, so it is split character by
        // character over as many lines as needed. Example at width 60, with words of 20 and blanks
        // of 5: "aa bb cc" gives "aa bb" at 45 and then "cc", since " cc" would reach 70.
        if (bau.Passt(wortBreite)) {
            for (const TAtom& atom : wort)
                bau.Anfuegen(atom);
        } else {
            for (const TAtom& atom : wort)
                bau.Zeichenweise(atom, true);
        }
    }
    return bau.Ende();
}

} // namespace Bericht

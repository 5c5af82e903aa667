/*
 * Parses the back end's option definitions and chosen values. The small helpers read one character
 * at a time, treat the first NUL as the end of the text and move an index past each field for
 * KommaFelder. EigenschaftsZeilen splits both definition lists and tab-separated value texts into
 * lines.
 */
#include "articles/Eigenschaften.h"

#include "frame/Zahlen.h"

namespace {

bool istLeerzeichen(QChar c) {
    // NUL is excluded, so skipping blanks stops at the end of the text.
    return c.unicode() >= 1 && c.unicode() <= 0x20;
}

// The character at i, or NUL at and beyond the end (the text ends at its first NUL).
QChar zeichen(const QString& text, qsizetype i) {
    return i < text.size() ? text[i] : QChar(u'\0');
}

qsizetype leerUeberspringen(const QString& text, qsizetype i) {
    while (istLeerzeichen(zeichen(text, i)))
        ++i;
    return i;
}

// A field in double quotes from the opening quote at i; i ends behind the closing quote, or
// at the end of the text when it has none.
QString inAnfuehrungszeichen(const QString& text, qsizetype& i) {
    QString feld;
    ++i;
    while (!zeichen(text, i).isNull()) {
        // A doubled quote steps over its first quote and keeps the second. For example, `"a""b"`
        // read from its first quote gives a"b and leaves i behind the last quote.
        if (text[i] == u'"') {
            if (zeichen(text, i + 1) != u'"') {
                ++i;
                return feld;
            }
            ++i;
        }
        feld += text[i];
        ++i;
    }
    return feld;
}

QString ohneAnfuehrungszeichen(const QString& text, qsizetype& i) {
    const qsizetype anfang = i;
    // A blank ends the field, so "a b,c" gives the three fields a, b and c; the text after the
    // blank starts a field of its own.
    while (zeichen(text, i).unicode() > 0x20 && zeichen(text, i) != u',')
        ++i;
    return text.mid(anfang, i - anfang);
}

} // namespace

TEigenschaftsDefinition TEigenschaftsDefinition::Lesen(const QString& zeile) {
    return TEigenschaftsDefinition{KommaFelder(zeile)};
}

QStringList TEigenschaftsDefinition::Zellen(int spalten) const {
    QStringList zellen;
    for (int n = 0; n < spalten; ++n) {
        if (n >= Felder.size())
            zellen << QString();
        else
            zellen << (Felder[n].isEmpty() ? QStringLiteral(" ") : Felder[n]);
    }
    return zellen;
}

QStringList EigenschaftsZeilen(const QString& text) {
    QStringList zeilen;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype anfang = i;
        // A CR LF pair counts as one break, but LF CR counts as two, so "a\n\rb" gives a, an empty
        // line and b.
        while (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
            ++i;
        zeilen << text.mid(anfang, i - anfang);
        if (i < text.size() && text[i] == u'\r')
            ++i;
        if (i < text.size() && text[i] == u'\n')
            ++i;
    }
    return zeilen;
}

QList<TEigenschaftsDefinition> DefinitionenLesen(const QString& liste) {
    QList<TEigenschaftsDefinition> definitionen;
    for (const QString& zeile : EigenschaftsZeilen(liste))
        definitionen << TEigenschaftsDefinition::Lesen(zeile);
    return definitionen;
}

QStringList KommaFelder(const QString& zeile) {
    QStringList felder;
    qsizetype i = leerUeberspringen(zeile, 0);
    while (!zeichen(zeile, i).isNull()) {
        if (zeile[i] == u'"')
            felder << inAnfuehrungszeichen(zeile, i);
        else
            felder << ohneAnfuehrungszeichen(zeile, i);
        i = leerUeberspringen(zeile, i);
        // Two commas need no step here, because the second field read stops at once and is empty.
        // Only a comma that is the very last character adds the final empty field, so "a," gives a
        // and "", while "a, " gives only a.
        if (zeichen(zeile, i) == u',') {
            if (zeichen(zeile, i + 1).isNull())
                felder << QString();
            i = leerUeberspringen(zeile, i + 1);
        }
    }
    return felder;
}

QStringList Auswahlen(const QString& werte) {
    QStringList auswahlen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < werte.size(); ++i) {
        if (werte[i] != u';')
            continue;
        // Each ';' closes a part: "a; ;b" gives a, an empty choice and b, and "a;" gives only a.
        auswahlen << Trimmen(werte.mid(anfang, i - anfang));
        anfang = i + 1;
    }
    const QString rest = werte.mid(anfang);
    if (!rest.isEmpty())
        auswahlen << Trimmen(rest);
    return auswahlen;
}

TEigenschaftsArt EigenschaftsArt(const QString& art) {
    // Any text that does not match, the empty text included, gives Andere.
    const QString kennung = Trimmen(art).toUpper();
    if (kennung == u"FESTE LISTE")
        return TEigenschaftsArt::FesteListe;
    if (kennung == u"LISTE")
        return TEigenschaftsArt::Liste;
    if (kennung == u"TEXT")
        return TEigenschaftsArt::Text;
    return TEigenschaftsArt::Andere;
}

TEigenschaftsWert TEigenschaftsWert::Aus(const QString& optionsname, const QString& wert) {
    // Only the name is lowered; the value is kept as given.
    return TEigenschaftsWert{optionsname.toLower(), wert};
}

QList<TEigenschaftsWert> TEigenschaftsWert::ZeilenLesen(const QString& text) {
    QList<TEigenschaftsWert> werte;
    for (const QString& zeile : EigenschaftsZeilen(text)) {
        // The split is at the first tab only, so a value may contain tabs. Unlike Aus, the name is
        // not lowered here.
        const qsizetype tab = zeile.indexOf(u'\t');
        if (tab >= 0)
            werte << TEigenschaftsWert{zeile.left(tab), zeile.mid(tab + 1)};
    }
    return werte;
}

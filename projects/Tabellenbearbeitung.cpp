/*
 * Small rules for editing the position table: how a size is normalised, which columns a position
 * type locks against typing, and which editor a column gets.
 */
#include "projects/Tabellenbearbeitung.h"

#include "frame/Zahlen.h"
#include "projects/Positionen.h"

QString OhneMinus(const QString& zahl) {
    double wert = 0;
    // Only a parsable negative number is replaced, by "1"; any other text passes unchanged. For
    // example, "-2" gives "1" and "3" stays "3".
    return TextZuZahl(zahl, wert) && wert < 0 ? QStringLiteral("1") : zahl;
}

QString MasszahlInForm(const QString& text) {
    return OhneMinus(FormatNumberOr("0.00", Trimmen(text), "1"));
}

bool IstMasszahl(const QString& text) {
    double wert = 0;
    return TextZuZahl(text, wert);
}

bool TippenGesperrt(const QString& typ, int spalte) {
    using P = TPosition;
    if (spalte == P::Nummer || spalte == P::Matchcode || spalte == P::Text)
        return typ == u"1" || typ == u"12" || typ == u"2" || typ == u"3" || typ == u"4";
    if (spalte == P::MassX)
        return typ == u"1" || typ == u"12";
    if (spalte == P::MassY)
        return typ == u"1" || typ == u"12" || typ == u"2";
    return false;
}

TEditorArt EditorArtFuer(int spalte) {
    // Columns from Menge through BetragNetto, by their order in TPosition, get the number editor;
    // every other column gets the text editor.
    return spalte >= TPosition::Menge && spalte <= TPosition::BetragNetto ? TEditorArt::Zahl
                                                                          : TEditorArt::Text;
}

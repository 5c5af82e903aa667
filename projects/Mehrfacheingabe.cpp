/*
 * Supports entering one article in several quantity and size lines. It reads the rows of a size
 * grid into TMassZeile values, names them for messages, and writes each as a position row of the
 * position table. A caller takes the rows from BelegteMassZeilen, reads each with MassZeileLesen,
 * and passes it to MultiPositionAnlegen with `erste` true only for the first. GewaehlterWert looks
 * up option values chosen earlier.
 */
#include "projects/Mehrfacheingabe.h"

#include "frame/Zahlen.h"
#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"
#include "projects/Tabellenbearbeitung.h"

namespace {

using P = TPosition;

// The cell read like the quantity: "0.00" or the fallback, then in its shortest form.
QString Kurzform(const QString& zelle, const QString& ersatz) {
    // FormatNumberOr yields the two-decimal text or the fallback. If that text does not parse
    // back, the fallback is returned unchanged.
    const QString text = OhneMinus(FormatNumberOr("0.00", zelle, ersatz));
    double wert = 0;
    return TextZuZahl(text, wert) ? FloatZuText(wert) : ersatz;
}

} // namespace

// For example, price kind "4" gives 3 columns, and an empty or unknown kind keeps the current
// count.
int MassSpalten(const QString& preisart, int bisher) {
    if (preisart == "1")
        return 1;
    if (preisart == "2")
        return 2;
    if (preisart == "3" || preisart == "4")
        return 3;
    return bisher;
}

QString MassZelle(const QString& text) {
    return OhneMinus(FormatNumberOr("0.00", text, QString()));
}

TMassZeile MassZeileLesen(const TStringGrid& mass, int zeile) {
    const int spalten = mass.ColCount();
    TMassZeile werte;
    werte.Menge = Kurzform(mass.Cells(0, zeile), "1");
    // With fewer than 2 grid columns there is no width cell, so the size defaults to "100". MassY
    // likewise needs 3 columns.
    werte.MassX = spalten < 2 ? QStringLiteral("100") : Kurzform(mass.Cells(1, zeile), "100");
    werte.MassY = spalten < 3 ? QStringLiteral("100") : Kurzform(mass.Cells(2, zeile), "100");
    return werte;
}

QString MassZeileName(const QString& artikel, const TMassZeile& masse, int spalten) {
    QString name = artikel + " (Menge " + masse.Menge;
    // With one column only the quantity is named, as in "RP200 (Menge 3)". With two columns it
    // reads "RP200 (Menge 3; 250 cm)".
    if (spalten == 2)
        name += "; " + masse.MassX + " cm";
    else if (spalten >= 3)
        name += "; " + masse.MassX + " × " + masse.MassY + " cm";
    return name + ')';
}

QList<int> BelegteMassZeilen(const TStringGrid& mass) {
    QList<int> zeilen;
    // Row 0 holds the heads, and the scan stops at row 99 even when the grid has more rows. A
    // quantity cell holding only spaces still counts as filled.
    for (int zeile = 1; zeile < std::min(mass.RowCount(), Mehrfacheingabe::Zeilen); ++zeile) {
        if (!mass.Cells(0, zeile).isEmpty())
            zeilen << zeile;
    }
    return zeilen;
}

void MultiPositionAnlegen(TStringGrid& tabelle, int zeile, const TMultiArtikel& artikel,
                          const TMassZeile& masse, const QString& werte, bool erste) {
    const auto setzen = [&](int spalte, const QString& text) {
        tabelle.SetCells(spalte, zeile, text);
    };
    setzen(P::Typ, artikel.PriceKind);
    setzen(P::MassArtikel, "0");
    setzen(P::Reserve, "0");
    setzen(P::Eigenschaften, artikel.PropertyListCode);
    setzen(P::ArtikelID, artikel.ArticleId);
    setzen(P::Alternativ, "0");
    setzen(P::Optional, "0");
    // Later positions of the same entry leave the article number cell as the row had it.
    if (erste)
        setzen(P::Artikelnummer, artikel.ArticleNumber);
    setzen(P::EigenschaftenWerte, werte);
    setzen(P::PreisFest, "0");
    setzen(P::Lagerbuchungen, QString());
    setzen(P::Menge, masse.Menge);
    setzen(P::MassX, masse.MassX);
    setzen(P::MassY, masse.MassY);
    for (int spalte : {P::Einheitspreis, P::Stueckpreis, P::BetragNetto})
        setzen(spalte, "0");
}

bool GewaehlterWert(const QStringList& werte, const QString& name, QString& wert) {
    // Every line with a tab names a value; a later line for the same name wins.
    bool gefunden = false;
    for (const QString& zeile : werte) {
        const qsizetype tab = zeile.indexOf(u'\t');
        // Only `name` is lowercased, so a line matches only when its name part is already
        // lowercase.
        if (tab >= 0 && zeile.left(tab) == name.toLower()) {
            wert = zeile.mid(tab + 1);
            gefunden = true;
        }
    }
    return gefunden;
}

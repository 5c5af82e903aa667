/*
 * Decides whether a position row is priced or configured, builds the price request's fields from
 * the row, and writes the back end's answer into it. A caller takes the option lines once with
 * WerteZeilen, sends them through PreisFelder, and passes the same lines to PreisEintragen or
 * KonfigurationEintragen. That way the stored values are the ones the price was computed for.
 */
#include "projects/Positionspreis.h"

#include "frame/Entitaeten.h"
#include "frame/Zahlen.h"
#include "platform/XmlDokument.h"
#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"

#include <QRegularExpression>

bool PreisOffen(const TStringGrid& grid, int zeile) {
    const QString fest = grid.Cells(TPosition::PreisFest, zeile);
    // Any other text, such as "1", locks the price, and PreisZuHolen then asks for nothing.
    return fest.isEmpty() || fest == u"0";
}

bool PreisZuHolen(const TStringGrid& grid, int zeile) {
    return PreisOffen(grid, zeile) && !Trimmen(grid.Cells(TPosition::ArtikelID, zeile)).isEmpty();
}

QStringList WerteZeilen(const TStringGrid& grid, int zeile) {
    // Splitting at CR LF, CR or LF alike reads cells written with any of these breaks;
    // PreisEintragen always writes CR LF back.
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    QStringList zeilen = grid.Cells(TPosition::EigenschaftenWerte, zeile).split(umbruch);
    // A break at the very end ends the last line and starts none.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

TFeldListe PreisFelder(const TStringGrid& grid, int zeile, const QStringList& werteZeilen,
                       const QString& muster) {
    TFeldListe felder;
    for (const QString& wert : werteZeilen) {
        const qsizetype tab = wert.indexOf(u'\t');
        // A line without a tab, or with nothing after it, sends no field. Example: "Farbe\tRot"
        // sets the field "Farbe" to "Rot", while "Farbe\t" and "Farbe" set none.
        if (tab >= 0 && tab + 1 < wert.size())
            felder.Setzen(wert.left(tab), wert.mid(tab + 1));
    }
    felder.Setzen("id", grid.Cells(TPosition::ArtikelID, zeile));
    felder.Setzen("anzahl", FormatNumberForServer(muster, grid.Cells(TPosition::Menge, zeile)));
    felder.Setzen("massx", FormatNumberForServer(muster, grid.Cells(TPosition::MassX, zeile)));
    felder.Setzen("massy", FormatNumberForServer(muster, grid.Cells(TPosition::MassY, zeile)));
    return felder;
}

void PreisEintragen(TStringGrid& grid, int zeile, const QStringList& werteZeilen,
                    const TXmlKnoten& ergebnis) {
    const double stueck = StrToFloat(ergebnis.ChildText("PreisVKStueck"));
    const QString mengeText = grid.Cells(TPosition::Menge, zeile);
    const double menge = mengeText.isEmpty() ? 0.0 : StrToFloat(mengeText);
    // Example: PreisVKStueck "12.5" and quantity "3" give 37.5 as the net amount; an empty
    // quantity gives 0.
    const QString betrag = FloatZuText(stueck * menge);

    QString werte;
    // The last line ends with CR LF too, and WerteZeilen drops the empty piece after it when it
    // reads the cell again.
    for (const QString& wert : werteZeilen)
        werte += wert + "\r\n";
    grid.SetCells(TPosition::EigenschaftenWerte, zeile, werte);
    grid.SetCells(TPosition::Text, zeile, DecodeEntities(ergebnis.ChildText("Beschreibung")));
    grid.SetCells(TPosition::BetragNetto, zeile, betrag);
}

bool Konfigurierbar(const TStringGrid& grid, int zeile) {
    const QString typ = grid.Cells(TPosition::Typ, zeile);
    // The kind is compared as text, so " 1" or "01" do not count as configurable.
    return (typ == u"1" || typ == u"2" || typ == u"3" || typ == u"4") &&
           !grid.Cells(TPosition::EigenschaftenWerte, zeile).isEmpty();
}

void KonfigurationEintragen(TStringGrid& grid, int zeile, const QStringList& werteZeilen,
                            const TXmlKnoten& ergebnis) {
    PreisEintragen(grid, zeile, werteZeilen, ergebnis);
    // PreisEintragen reads both numbers before it changes anything, so when it throws the unit
    // price is not written either.
    grid.SetCells(TPosition::Stueckpreis, zeile, ergebnis.ChildText("PreisVKStueck"));
}

#include "projects/Positionspreis.h"

#include "frame/Entitaeten.h"
#include "frame/Zahlen.h"
#include "platform/XmlDokument.h"
#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"

#include <QRegularExpression>

bool PreisOffen(const TStringGrid& grid, int zeile) {
    const QString fest = grid.Cells(TPosition::PreisFest, zeile);
    return fest.isEmpty() || fest == u"0";
}

QStringList WerteZeilen(const TStringGrid& grid, int zeile) {
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    QStringList zeilen = grid.Cells(TPosition::EigenschaftenWerte, zeile).split(umbruch);
    // A break at the very end ends the last line and starts none.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

TFeldListe PreisFelder(const TStringGrid& grid, int zeile, const QStringList& werteZeilen) {
    TFeldListe felder;
    for (const QString& wert : werteZeilen) {
        const qsizetype tab = wert.indexOf(u'\t');
        if (tab >= 0 && tab + 1 < wert.size())
            felder.Setzen(wert.left(tab), wert.mid(tab + 1));
    }
    felder.Setzen("id", grid.Cells(TPosition::ArtikelID, zeile));
    felder.Setzen("anzahl", FormatNumberForServer("0.00", grid.Cells(TPosition::Menge, zeile)));
    felder.Setzen("massx", FormatNumberForServer("0.00", grid.Cells(TPosition::MassX, zeile)));
    felder.Setzen("massy", FormatNumberForServer("0.00", grid.Cells(TPosition::MassY, zeile)));
    return felder;
}

void PreisEintragen(TStringGrid& grid, int zeile, const QStringList& werteZeilen,
                    const TXmlKnoten& ergebnis) {
    const double stueck = StrToFloat(ergebnis.ChildText("PreisVKStueck"));
    const QString mengeText = grid.Cells(TPosition::Menge, zeile);
    const double menge = mengeText.isEmpty() ? 0.0 : StrToFloat(mengeText);
    const QString betrag = FloatZuText(stueck * menge);

    QString werte;
    for (const QString& wert : werteZeilen)
        werte += wert + "\r\n";
    grid.SetCells(TPosition::EigenschaftenWerte, zeile, werte);
    grid.SetCells(TPosition::Text, zeile, DecodeEntities(ergebnis.ChildText("Beschreibung")));
    grid.SetCells(TPosition::BetragNetto, zeile, betrag);
}

/*
 * Turns a read project into the name/value lists of the two save requests. KopfLesen takes the
 * head record from XML into TProjektKopfWerte, and KopfFelder makes that into fields.
 * PositionsFelder numbers the used grid rows and lets positionSetzen write each row's sixteen
 * fields with that number as suffix. ProjektStand chains these on a private grid, in the order an
 * opening uses.
 */
#include "projects/Projektfelder.h"

#include "frame/Entitaeten.h"
#include "frame/Zahlen.h"
#include "platform/XmlDokument.h"
#include "platform/gui/Bauteile.h"
#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"

namespace {

QString betrag(const QString& text) {
    // Amounts and sizes go to the server in the pattern "0.00", through FormatNumberForServer.
    return FormatNumberForServer("0.00", text);
}

// j is the sending number and zeile the grid row; they differ when unused rows lie between. For
// example, used rows 2 and 5 are sent as j 1 and 2, with posindex 2 and 5.
void positionSetzen(TFeldListe& felder, const TStringGrid& grid, int zeile, int j) {
    const QString n = QString::number(j);
    const auto zelle = [&](int spalte) { return grid.Cells(spalte, zeile); };
    felder.Setzen("typ" + n, zelle(TPosition::Typ));
    felder.Setzen("format" + n, zelle(TPosition::Format));
    felder.Setzen("posindex" + n, QString::number(zeile));
    // Free texts are entity-encoded. Ids, codes and values go as they stand, and the option list
    // is only trimmed.
    felder.Setzen("textoriginal" + n, EncodeEntities(zelle(TPosition::TextOriginal)));
    felder.Setzen("massartikel" + n, zelle(TPosition::MassArtikel));
    felder.Setzen("eigenschaften" + n, Trimmen(zelle(TPosition::Eigenschaften)));
    felder.Setzen("artikelid" + n, zelle(TPosition::ArtikelID));
    felder.Setzen("eigenschaftenwerte" + n, zelle(TPosition::EigenschaftenWerte));
    felder.Setzen("lagerbuchungen" + n, zelle(TPosition::Lagerbuchungen));
    felder.Setzen("nummer" + n, zelle(TPosition::Nummer));
    felder.Setzen("matchcode" + n, EncodeEntities(zelle(TPosition::Matchcode)));
    felder.Setzen("text" + n, EncodeEntities(zelle(TPosition::Text)));
    felder.Setzen("menge" + n, betrag(zelle(TPosition::Menge)));
    felder.Setzen("massx" + n, betrag(zelle(TPosition::MassX)));
    felder.Setzen("massy" + n, betrag(zelle(TPosition::MassY)));
    felder.Setzen("betragnetto" + n, betrag(zelle(TPosition::BetragNetto)));
}

} // namespace

TProjektKopfWerte KopfLesen(const TXmlKnoten& kopf, int projektId, const QString& benutzer) {
    // A missing or non-numeric id or delivery code becomes 0.
    const auto zahl = [&](const char* name) { return StrToIntDef(kopf.ChildText(name), 0); };
    // As a memo shows it and gives it back.
    const auto anschrift = [&](const char* name) {
        return Bauteile::MemoText(Trimmen(DecodeEntities(kopf.ChildText(name))))
            .replace(u'\n', QLatin1String("\r\n"));
    };
    TProjektKopfWerte werte;
    werte.ProjektID = projektId;
    werte.Benutzer = benutzer;
    werte.KundenID = zahl("KundenID");
    werte.AdressID = zahl("AdressID");
    werte.Dokumentenbezeichnung = kopf.ChildText("Dokumentenbezeichnung");
    werte.Komission = kopf.ChildText("Komission");
    werte.Sachbearbeiter = kopf.ChildText("Sachbearbeiter");
    werte.Datum = kopf.ChildText("Datum");
    werte.GeladeneLieferart = zahl("Lieferart");
    werte.Kundenanschrift = anschrift("Kundenanschrift");
    werte.Adressanschrift = anschrift("Adressanschrift");
    return werte;
}

TFeldListe KopfFelder(const TProjektKopfWerte& kopf) {
    TFeldListe felder;
    felder.Setzen("id", QString::number(kopf.ProjektID));
    felder.Setzen("benutzer", kopf.Benutzer);
    felder.Setzen("kundenid", QString::number(kopf.KundenID));
    felder.Setzen("adressid", QString::number(kopf.AdressID));
    felder.Setzen("dokumentenbezeichnung", kopf.Dokumentenbezeichnung);
    felder.Setzen("komission", kopf.Komission);
    felder.Setzen("sachbearbeiter", kopf.Sachbearbeiter);
    felder.Setzen("datum", DateToIso(kopf.Datum));
    // -1 means no choice in the combo box, so the code read at opening is sent back. Lieferart -1
    // with GeladeneLieferart 3 sends 3; Lieferart 0 sends 0.
    const int lieferart = kopf.Lieferart >= 0 ? kopf.Lieferart : kopf.GeladeneLieferart;
    felder.Setzen("lieferart", QString::number(lieferart));
    felder.Setzen("kundenanschrift", EncodeEntities(kopf.Kundenanschrift));
    felder.Setzen("adressanschrift", EncodeEntities(kopf.Adressanschrift));
    felder.Setzen("betragnetto", betrag(kopf.BetragNetto));
    return felder;
}

TFeldListe PositionsFelder(const TStringGrid& grid, int projektId, const QString& benutzer) {
    TFeldListe felder;
    felder.Setzen("id", QString::number(projektId));
    felder.Setzen("benutzer", benutzer);
    int j = 1;
    // Row 0 is the header row. A row IstBenutzt rejects gets no fields and uses up no number.
    for (int zeile = 1; zeile <= Positionstabelle::HoechstePositionen; ++zeile) {
        if (IstBenutzt(grid, zeile))
            positionSetzen(felder, grid, zeile, j++);
    }
    return felder;
}

TProjektStand ProjektStand(const TXmlKnoten& kopf, const TXmlKnoten& positionen, int projektId,
                           const QString& benutzer) {
    // A local grid, so the editor's own position table is never touched.
    TStringGrid grid;
    grid.SetColCount(Positionstabelle::Spalten);
    grid.SetRowCount(Positionstabelle::Zeilen);
    grid.SetFixedRows(1);
    PositionenEintragen(grid, positionen);
    grid.SetRowCount(Positionstabelle::Zeilen);
    TProjektKopfWerte werte = KopfLesen(kopf, projektId, benutzer);
    // The total is taken before LeerzeilenEntfernen moves the rows together, and the position
    // fields are built after it.
    werte.BetragNetto = PositionenRechnen(grid);
    LeerzeilenEntfernen(grid);
    return {KopfFelder(werte).Zeilen(), PositionsFelder(grid, projektId, benutzer).Zeilen()};
}

/*
 * Keeps the rules of the position table grid: loading XML position records into rows,
 * recalculating numbers, prices, subtotals and the total, compacting the rows, and deciding per
 * cell, by the row's kind, what is read-only and how it is painted. All state lives in the grid's
 * text cells. PositionenRechnen runs nummernVergeben, preiseRechnen and zwischensummenSetzen in
 * that order, because the subtotals add up the net amounts in the "0.00" form that preiseRechnen
 * writes.
 */
#include "projects/Positionen.h"

#include "frame/Entitaeten.h"
#include "frame/Zahlen.h"
#include "platform/XmlDokument.h"
#include "platform/gui/StringGrid.h"

namespace {

using P = TPosition;

// Appends the columns from `von` to `bis` to `weitere`. For example, spalten(34, 38, {31, 32})
// gives {31, 32, 34, 35, 36, 37, 38}.
QList<int> spalten(int von, int bis, QList<int> weitere = {}) {
    for (int spalte = von; spalte <= bis; ++spalte)
        weitere << spalte;
    return weitere;
}

bool istArtikelTyp(int typ) {
    return typ >= 1 && typ <= 4;
}

// A number cell; empty counts as 0.
double zahl(const TStringGrid& grid, int spalte, int zeile) {
    const QString text = grid.Cells(spalte, zeile);
    return text.isEmpty() ? 0.0 : StrToFloat(text);
}

// A quotient whose divisor 0 gives 0 instead of an infinite price.
double geteilt(double wert, double durch) {
    return durch == 0.0 ? 0.0 : wert / durch;
}

void nummernVergeben(TStringGrid& grid) {
    // `index` advances on every used row, text lines included, while the three counters number
    // only articles.
    int haupt = 0, alternativ = 0, optional = 0, index = 0;
    for (int zeile = 1; zeile < grid.RowCount(); ++zeile) {
        if (!IstBenutzt(grid, zeile))
            continue;
        if (IstArtikel(grid, zeile)) {
            QString zusatz;
            // A row is alternative or optional only when its flag, trimmed, is exactly "1", and
            // the alternative flag is checked first.
            if (Trimmen(grid.Cells(TPosition::Alternativ, zeile)) == u"1") {
                zusatz = ".A" + QString::number(++alternativ);
            } else if (Trimmen(grid.Cells(TPosition::Optional, zeile)) == u"1") {
                zusatz = ".O" + QString::number(++optional);
            } else {
                // A main position restarts both suffix counters. For example, main, alternative,
                // optional, main give "001", "001.A1", "001.O1", "002". An alternative before any
                // main position gets "000.A1".
                alternativ = optional = 0;
                ++haupt;
            }
            grid.SetCells(TPosition::Nummer, zeile, ZahlFormatieren("000", haupt) + zusatz);
        }
        grid.SetCells(TPosition::PosIndex, zeile, QString::number(index));
        index += 100;
    }
}

// Price per item and unit price from the net amount; nothing for a quantity of 0.
void preiseAbleiten(TStringGrid& grid, int zeile) {
    const double menge = zahl(grid, TPosition::Menge, zeile);
    if (menge == 0.0)
        return;
    const int typ = TypOder(grid, zeile, 0);
    const double betrag = zahl(grid, TPosition::BetragNetto, zeile);
    // The cell is read back on the next line, so the unit price for sizes depends on the text
    // FloatZuText wrote, not on the raw quotient.
    grid.SetCells(TPosition::Stueckpreis, zeile, FloatZuText(betrag / menge));
    // The unit price of lengths and areas comes from the price per item as written.
    const double stueck = zahl(grid, TPosition::Stueckpreis, zeile);
    // For kinds 1 and 4, and any other kind, the unit price equals the price per item.
    double einheit = betrag / menge;
    if (typ == 2) {
        // MassX is in centimetres, so dividing by 100 gives metres. For example, an amount of 90
        // for quantity 3 gives 30 per item, and with 250 cm that is 30 / 2.5 = 12 per metre.
        einheit = geteilt(stueck, zahl(grid, TPosition::MassX, zeile) / 100);
    } else if (typ == 3) {
        // The area is in square metres. For example, 250 × 140 cm is 3.5 m², so 35 per item gives
        // 10 per m².
        const double flaeche =
            zahl(grid, TPosition::MassX, zeile) / 100 * (zahl(grid, TPosition::MassY, zeile) / 100);
        einheit = geteilt(stueck, flaeche);
    }
    grid.SetCells(TPosition::Einheitspreis, zeile, FloatZuText(einheit));
}

void preiseRechnen(TStringGrid& grid) {
    for (int zeile = 1; zeile < grid.RowCount(); ++zeile) {
        if (!IstBenutzt(grid, zeile))
            continue;
        if (IstArtikel(grid, zeile)) {
            preiseAbleiten(grid, zeile);
            // Formatting comes after the derivation, which therefore read the unformatted cells.
            // The net amount is rounded into "0.00" here, before the subtotals read it.
            for (int spalte :
                 {TPosition::Einheitspreis, TPosition::Stueckpreis, TPosition::BetragNetto})
                grid.SetCells(spalte, zeile, ZahlFormatieren("0.00", zahl(grid, spalte, zeile)));
        }
        // Only kinds 0 to 4 get their read-only cells here. Headings and subtotals keep what
        // loading set.
        const int typ = TypOder(grid, zeile, 0);
        if (typ >= 0 && typ <= 4)
            NurLesenSetzen(grid, zeile, typ);
    }
}

// The subtotals as the back end forms them when it stores the positions: a "Zwischensumme"
// adds the article positions since the previous subtotal of either kind, a
// "Projekt-Zwischensumme" those since the previous "Projekt-Zwischensumme". Added up in cents
// of the amounts as formatted, so that both sides agree to the cent.
void zwischensummenSetzen(TStringGrid& grid) {
    qint64 abschnitt = 0, projekt = 0;
    const auto setzen = [&grid](int zeile, qint64 cent) {
        grid.SetCells(TPosition::BetragNetto, zeile, ZahlFormatieren("0.00", cent / 100.0));
    };
    for (int zeile = 1; zeile < grid.RowCount(); ++zeile) {
        if (IstArtikel(grid, zeile)) {
            // Adding in whole cents avoids drift from summing doubles. For example, "10.25" adds
            // 1025.
            const qint64 cent = qRound64(zahl(grid, TPosition::BetragNetto, zeile) * 100);
            abschnitt += cent;
            projekt += cent;
            continue;
        }
        if (!IstBenutzt(grid, zeile))
            continue;
        const int typ = TypOder(grid, zeile, -1);
        if (typ == static_cast<int>(TPositionstyp::Zwischensumme)) {
            setzen(zeile, abschnitt);
            abschnitt = 0;
        } else if (typ == static_cast<int>(TPositionstyp::Projektzwischensumme)) {
            setzen(zeile, projekt);
            // A project subtotal also closes the current section, so a later "Zwischensumme"
            // counts only from here.
            abschnitt = projekt = 0;
        }
    }
}

double summe(const TStringGrid& grid) {
    // The formatted amounts are added as doubles, and PositionenRechnen rounds the result.
    double summe = 0;
    for (int zeile = 1; zeile < grid.RowCount(); ++zeile) {
        if (IstArtikel(grid, zeile))
            summe += zahl(grid, TPosition::BetragNetto, zeile);
    }
    return summe;
}

} // namespace

// Text lines, headings and subtotals lock every visible column. Articles lock Matchcode and Text
// and every column after their last size: kind 1 leaves Menge open, kind 2 leaves MassX open, and
// kinds 3 and 4 leave MassX and MassY open. Nummer stays unlocked for articles.
QList<int> NurLesenSpalten(int typ) {
    switch (typ) {
    case 0:
    case 10:
    case 12:
    case 13:
        return spalten(30, 38);
    case 1:
        return spalten(34, 38, {31, 32});
    case 2:
        return spalten(35, 38, {31, 32});
    case 3:
    case 4:
        return spalten(36, 38, {31, 32});
    default:
        return {};
    }
}

void NurLesenSetzen(TStringGrid& grid, int zeile, int typ) {
    for (int spalte : NurLesenSpalten(typ))
        grid.SetReadOnly(spalte, zeile, true);
}

bool IstBenutzt(const TStringGrid& grid, int zeile) {
    return !grid.Cells(TPosition::Typ, zeile).isEmpty();
}

bool IstArtikel(const TStringGrid& grid, int zeile) {
    const QString typ = Trimmen(grid.Cells(TPosition::Typ, zeile));
    return typ == u"1" || typ == u"2" || typ == u"3" || typ == u"4";
}

int TypOder(const TStringGrid& grid, int zeile, int sonst) {
    return StrToIntDef(Trimmen(grid.Cells(TPosition::Typ, zeile)), sonst);
}

QString PositionsBezeichnung(const TStringGrid& grid, int zeile) {
    // The article code wins over the article number.
    for (int spalte : {P::Matchcode, P::Artikelnummer}) {
        const QString code = Trimmen(grid.Cells(spalte, zeile));
        if (!code.isEmpty())
            return code;
    }
    QString text = Trimmen(grid.Cells(P::Text, zeile).section(u'\n', 0, 0));
    // A first line over 40 characters is cut to 39 and trimmed again, so no space stands before
    // the ellipsis. For example, 50 characters become 39 + "…".
    if (text.size() > 40)
        text = Trimmen(text.left(39)) + QStringLiteral("…");
    return '"' + text + '"';
}

void PositionEintragen(TStringGrid& grid, int zeile, const TXmlKnoten& datensatz) {
    // How each element reaches its cell: as sent, entity-decoded, or entity-encoded (the stock
    // bookings, which the save sends back as they stand).
    enum class Weg { Wie, Dekodiert, Kodiert, NurArtikel };
    struct Feld {
        int Spalte;
        const char* Name;
        Weg Art;
    };
    static const Feld felder[] = {
        {P::ID, "ID", Weg::Wie},
        {P::Typ, "Typ", Weg::Wie},
        {P::Format, "Format", Weg::Wie},
        {P::PosIndex, "PosIndex", Weg::Wie},
        {P::TextOriginal, "TextOriginal", Weg::Dekodiert},
        {P::MassArtikel, "MassArtikel", Weg::Wie},
        {P::Eigenschaften, "Eigenschaften", Weg::Wie},
        {P::ArtikelID, "ArtikelID", Weg::Wie},
        {P::EigenschaftenWerte, "EigenschaftenWerte", Weg::Wie},
        {P::Lagerbuchungen, "Lagerbuchungen", Weg::Kodiert},
        // Article and order number only for an ordinary article ("MassArtikel" exactly "0").
        {P::Artikelnummer, "Artikelnummer", Weg::NurArtikel},
        {P::Bestellnummer, "Bestellnummer", Weg::NurArtikel},
        {P::Nummer, "Nummer", Weg::Wie},
        {P::Matchcode, "Matchcode", Weg::Dekodiert},
        {P::Text, "Text", Weg::Dekodiert},
        {P::Menge, "Menge", Weg::Wie},
        {P::MassX, "MassX", Weg::Wie},
        {P::MassY, "MassY", Weg::Wie},
        {P::BetragNetto, "BetragNetto", Weg::Wie},
    };
    // The test is exact, so a missing, blank or " 0" MassArtikel counts as no ordinary article.
    // Its article and order number cells then keep what the row held.
    const bool artikel = datensatz.ChildText("MassArtikel") == u"0";
    for (const Feld& feld : felder) {
        const QString text = datensatz.ChildText(feld.Name);
        switch (feld.Art) {
        case Weg::Wie:
            grid.SetCells(feld.Spalte, zeile, text);
            break;
        case Weg::Kodiert:
            grid.SetCells(feld.Spalte, zeile, EncodeEntities(text));
            break;
        case Weg::NurArtikel:
            if (!artikel)
                break;
            // An article number or order number that is written is entity-decoded like the
            // Dekodiert fields.
            [[fallthrough]];
        case Weg::Dekodiert:
            grid.SetCells(feld.Spalte, zeile, DecodeEntities(text));
            break;
        }
    }
    // Typ is read as sent, untrimmed, after every field is written. A Typ that is no integer
    // throws after the row's cells are already filled.
    NurLesenSetzen(grid, zeile, StrToInt(grid.Cells(P::Typ, zeile)));
}

TGeladen PositionenEintragen(TStringGrid& grid, const TXmlKnoten& wurzel) {
    TGeladen geladen;
    geladen.Angekuendigt = StrToInt(wurzel.Child(0).ChildText("Datensaetze"));
    // A negative count becomes 0. A count above 999 is capped there, and the result then reports
    // itself as shortened through Gekuerzt.
    const int anzahl = qBound(0, geladen.Angekuendigt, Positionstabelle::HoechstePositionen);
    // Nothing to load leaves the row count unchanged.
    if (anzahl == 0)
        return geladen;
    grid.SetRowCount(anzahl + 1);
    for (int i = 1; i <= anzahl; ++i) {
        const TXmlKnoten datensatz = wurzel.Child(i);
        // A missing record stops the load with an error. The rows filled so far keep their
        // content, and the row count stays at the announced size.
        if (datensatz.IsNull())
            throw EFehler(QStringLiteral("Die Positionsliste ist unvollständig: %1 von %2 "
                                         "Positionen sind angekommen.")
                              .arg(i - 1)
                              .arg(geladen.Angekuendigt));
        PositionEintragen(grid, i, datensatz);
        geladen.Eingetragen = i;
    }
    return geladen;
}

QString PositionenRechnen(TStringGrid& grid) {
    nummernVergeben(grid);
    preiseRechnen(grid);
    zwischensummenSetzen(grid);
    // The total is rounded with RoundValue before it is formatted.
    return ZahlFormatieren("0.00", RoundValue(summe(grid), -2));
}

void LeerzeilenEntfernen(TStringGrid& grid) {
    bool benutzteGesehen = false;
    // The walk goes bottom-up, so RemoveRows only shifts rows already visited. Empty rows below
    // the last used row pass while `benutzteGesehen` is still false. For example, with rows 1 and
    // 3 used, only row 2 is removed.
    for (int zeile = grid.RowCount() - 1; zeile >= 1; --zeile) {
        if (IstBenutzt(grid, zeile))
            benutzteGesehen = true;
        else if (benutzteGesehen)
            grid.RemoveRows(zeile, 1);
    }
}

bool Hinterlegt(int typ, int spalte) {
    // Kinds 0 to 4 get the background on Text and on the three price columns (36 to 38).
    return typ >= 0 && typ <= 4 &&
           (spalte == TPosition::Text || spalte >= TPosition::Einheitspreis);
}

bool Uebermalt(int typ, int spalte) {
    // The columns a kind uses stay as the grid drew them.
    int letzteOffene;
    switch (typ) {
    case 0:
        // A text line is painted over everywhere except its Text cell.
        return spalte != TPosition::Text;
    case 1:
        letzteOffene = TPosition::Menge;
        break;
    case 2:
        letzteOffene = TPosition::MassX;
        break;
    case 3:
    case 4:
        letzteOffene = TPosition::MassY;
        break;
    default:
        return false;
    }
    // Articles are painted over left of Text (Nummer, Matchcode) and right of their last editable
    // size. For kind 1 that is columns 34 to 38.
    return spalte < TPosition::Text || spalte > letzteOffene;
}

bool RechtsNeuSchreiben(int typ, int spalte) {
    // Only article prices are written again on the silver.
    return istArtikelTyp(typ) && spalte >= TPosition::Einheitspreis;
}

bool LinksNeuSchreiben(int typ, int spalte) {
    // Nummer and Matchcode are the left cells that Uebermalt paints over for articles, so their
    // text is written again.
    return istArtikelTyp(typ) && (spalte == TPosition::Nummer || spalte == TPosition::Matchcode);
}

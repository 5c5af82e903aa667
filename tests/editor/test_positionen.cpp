// The editor's rules on its position table without the window: loading records into rows,
// numbering, derived prices, totals, read-only cells, compaction, the fields of both saves
// and of the price request, and the look of the cells by kind. German number format.

#include "frame/Zahlen.h"
#include "platform/XmlDokument.h"
#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"
#include "projects/Positionsdetail.h"
#include "projects/Positionspreis.h"
#include "projects/Projektfelder.h"
#include "projects/Tabellenbearbeitung.h"

#include "Positionstabelle.h"

#include <QApplication>
#include <QtTest>

#include <memory>

namespace {

using P = TPosition;

// Collects rows 1 to bis of one column and skips row 0. The comparisons then cover exactly the
// rows a test filled.
QStringList spalte(const TStringGrid& grid, int spalte, int bis) {
    QStringList werte;
    for (int z = 1; z <= bis; ++z)
        werte << grid.Cells(spalte, z);
    return werte;
}

// Returns the read-only columns of one row in ascending order. The expected lists from von are
// also ascending, so two lists compare equal only when the same columns are locked.
QList<int> nurLesen(const TStringGrid& grid, int zeile) {
    QList<int> spalten;
    for (int s = 0; s < Positionstabelle::Spalten; ++s) {
        if (grid.ReadOnly(s, zeile))
            spalten << s;
    }
    return spalten;
}

// Appends a to b inclusive to davor and returns the list. For example, von(34, 38, {31, 32}) gives
// 31, 32, 34, 35, 36, 37, 38. The range adds nothing when a > b.
QList<int> von(int a, int b, QList<int> davor = {}) {
    for (int s = a; s <= b; ++s)
        davor << s;
    return davor;
}

// Turns a field list into one string joined by '|', so a whole save compares in a single QCOMPARE.
// The expected strings use the same separator.
QString namen(const TFeldListe& felder) {
    return felder.Zeilen().join('|');
}

// A position list answer: header with the count, then the records as given.
QString liste(const QString& anzahl, const QStringList& datensaetze) {
    // The count goes in unchecked, so a test can announce a number that differs from the records
    // given, or send text or nothing as the count.
    return "<?xml version=\"1.0\"?><Antwort><Kopf><Fehler>0</Fehler><Datensaetze>" + anzahl +
           "</Datensaetze></Kopf>" + datensaetze.join("") + "</Antwort>";
}

// Every record gets ID 7. The kind is inserted as given, so a test can send an unreadable or empty
// kind, and weitere follows the kind inside the record.
QString satz(const QString& typ, const QString& weitere = {}) {
    return "<Datensatz><ID>7</ID><Typ>" + typ + "</Typ>" + weitere + "</Datensatz>";
}

} // namespace

// QtTest runs each slot once for every row of its matching _data slot. Each row builds a fresh
// table, so no state carries from one case to the next.
class TestPositionen : public QObject {
    Q_OBJECT

private slots:
    // Kinds per row as "typ/alternativ/optional"; the articles are numbered, every used row
    // gets its order index, other rows keep their number.
    void nummern_data() {
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QStringList>("nummern");
        QTest::addColumn<QStringList>("indizes");
        // Main kind 1 gives 001. Kinds with an alternative flag give 001.A1 and 001.A2, the
        // optional flag gives 001.O1, and the next main position gives 002. The order index grows
        // by 100 per row.
        QTest::newRow("Haupt, Alternativen, Optional, Haupt")
            << QStringList({"1", "2/1", "3/1", "4//1", "1"})
            << QStringList({"001", "001.A1", "001.A2", "001.O1", "002"})
            << QStringList({"0", "100", "200", "300", "400"});
        // The alternative counter runs past the optional one. A1, then O1, then A2 again: the
        // counters do not share a number.
        QTest::newRow("Zähler unabhängig") << QStringList({"1", "1/1", "1//1", "1/1"})
                                           << QStringList({"001", "001.A1", "001.O1", "001.A2"})
                                           << QStringList({"0", "100", "200", "300"});
        // With no main position yet, the prefix is 000.
        QTest::newRow("Optional vor der ersten Hauptposition")
            << QStringList({"1//1", "1"}) << QStringList({"000.O1", "001"})
            << QStringList({"0", "100"});
        // A text row (kind 0) keeps its old number but still takes the next order index, 100.
        QTest::newRow("Textzeile zwischen Artikeln")
            << QStringList({"1", "0", "1"}) << QStringList({"001", "alt", "002"})
            << QStringList({"0", "100", "200"});
        // Kinds 10 to 13 keep "alt" while consuming indices. Only kind 1 advances the main counter
        // here: 001, then 002.
        QTest::newRow("Überschriften und Summen zählen nicht")
            << QStringList({"10", "1", "11", "12", "1", "13"})
            << QStringList({"alt", "001", "alt", "alt", "002", "alt"})
            << QStringList({"0", "100", "200", "300", "400", "500"});
        // " 2 " is trimmed and read as an article, so it gets 001. "x" is unreadable and keeps its
        // number.
        QTest::newRow("Art mit Leerzeichen, unbekannte Art")
            << QStringList({" 2 ", "x", "1"}) << QStringList({"001", "alt", "002"})
            << QStringList({"0", "100", "200"});
        // Counters go back to 0 at each main position.
        QTest::newRow("Alternative nach neuer Hauptposition")
            << QStringList({"1", "1/1", "1", "1/1"})
            << QStringList({"001", "001.A1", "002", "002.A1"})
            << QStringList({"0", "100", "200", "300"});
    }
    void nummern() {
        QFETCH(QStringList, zeilen);
        QFETCH(QStringList, nummern);
        QFETCH(QStringList, indizes);
        auto grid = tabelle();
        for (int i = 0; i < zeilen.size(); ++i) {
            // "1" splits into one part, so value(1) and value(2) yield empty strings and both flag
            // columns stay empty. "4//1" gives {"4", "", "1"}, so only column 14 gets 1.
            const QStringList teile = zeilen[i].split('/');
            // Every row starts with the number "alt", so a row the recalculation leaves alone
            // shows "alt". It also starts with index 99, which the expected indices show is
            // overwritten.
            zeile(*grid, i + 1,
                  {"2=" + teile[0], "13=" + teile.value(1), "14=" + teile.value(2), "30=alt",
                   "4=99"});
        }
        PositionenRechnen(*grid);
        QCOMPARE(spalte(*grid, P::Nummer, zeilen.size()), nummern);
        QCOMPARE(spalte(*grid, P::PosIndex, zeilen.size()), indizes);
    }

    // One article row: quantity, sizes, net amount and the two prices before; the three
    // prices after.
    void preise_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("menge");
        QTest::addColumn<QString>("massx");
        QTest::addColumn<QString>("massy");
        QTest::addColumn<QString>("netto");
        QTest::addColumn<QString>("vorher"); // unit price and price per item before
        QTest::addColumn<QStringList>("preise");
        // Kind 1 ignores the sizes. 30 / 3 gives 10 both as unit price and as price per item.
        QTest::newRow("Stück") << "1"
                               << "3,00"
                               << "100"
                               << "100"
                               << "30"
                               << "" << QStringList({"10,00", "10,00", "30,00"});
        // Length kind: 90 / 3 = 30 per item. The unit price divides that by the length scaled by
        // 100, so 30 / 1,5 = 20.
        QTest::newRow("Länge") << "2"
                               << "3,00"
                               << "150,00"
                               << ""
                               << "90,00"
                               << "" << QStringList({"20,00", "30,00", "90,00"});
        // Area kind: 60 / 2 = 30 per item. The unit price is 30 / (1,00 × 0,50) = 60, with both
        // sizes scaled by 100.
        QTest::newRow("Fläche") << "3"
                                << "2,00"
                                << "100,00"
                                << "50,00"
                                << "60,00"
                                << "" << QStringList({"60,00", "30,00", "60,00"});
        // Kind 4 has sizes, but the unit price still equals the price per item: 50 / 2 = 25.
        QTest::newRow("Stück mit Maßen") << "4"
                                         << "2"
                                         << "120"
                                         << "130"
                                         << "50,00"
                                         << "" << QStringList({"25,00", "25,00", "50,00"});
        // 10 / 3 = 3,333… is shown rounded to 3,33 in both price columns. The amount stays 10,00.
        QTest::newRow("gerundet") << "1"
                                  << "3"
                                  << ""
                                  << ""
                                  << "10"
                                  << "" << QStringList({"3,33", "3,33", "10,00"});
        // 0,125 rounds half upwards to 0,13 in all three cells.
        QTest::newRow("Hälfte aufgerundet") << "1"
                                            << "1"
                                            << ""
                                            << ""
                                            << "0,125"
                                            << "" << QStringList({"0,13", "0,13", "0,13"});
        // Quantity 0 divides nothing. The stored prices 7,5 are kept and only reformatted to 7,50.
        QTest::newRow("Menge 0 behält die Preise")
            << "1"
            << "0,00"
            << ""
            << ""
            << "30,00"
            << "7,5" << QStringList({"7,50", "7,50", "30,00"});
        // An empty quantity behaves like 0: the old prices 4 stay, and 12,3 becomes 12,30.
        QTest::newRow("Menge leer behält die Preise")
            << "3"
            << ""
            << ""
            << ""
            << "12,3"
            << "4" << QStringList({"4,00", "4,00", "12,30"});
        // With every price cell empty, each of the three cells is written as 0,00.
        QTest::newRow("leere Preiszellen zählen 0") << "1"
                                                    << "0"
                                                    << ""
                                                    << ""
                                                    << ""
                                                    << "" << QStringList({"0,00", "0,00", "0,00"});
        // An empty net amount counts as 0, so both prices become 0,00 despite quantity 2 and
        // length 100.
        QTest::newRow("Netto leer") << "2"
                                    << "2"
                                    << "100"
                                    << ""
                                    << ""
                                    << "" << QStringList({"0,00", "0,00", "0,00"});
        // Length 0 would divide by zero. The unit price becomes 0,00, while 90 / 3 = 30 per item
        // still applies.
        QTest::newRow("Länge 0") << "2"
                                 << "3"
                                 << "0,00"
                                 << ""
                                 << "90"
                                 << "" << QStringList({"0,00", "30,00", "90,00"});
        // An empty length gives the same result as length 0.
        QTest::newRow("Länge leer") << "2"
                                    << "3"
                                    << ""
                                    << ""
                                    << "90"
                                    << "" << QStringList({"0,00", "30,00", "90,00"});
        // Area with height 0: the unit price becomes 0,00, and the price per item is 45 / 1 = 45.
        QTest::newRow("Höhe 0") << "3"
                                << "1"
                                << "100"
                                << "0"
                                << "45"
                                << "" << QStringList({"0,00", "45,00", "45,00"});
        // Sizes of 0 do not matter for kind 1, which never reads them: 8 / 2 = 4.
        QTest::newRow("Stück ohne Maße ignoriert Maß 0")
            << "1"
            << "2"
            << "0"
            << "0"
            << "8"
            << "" << QStringList({"4,00", "4,00", "8,00"});
        // A negative quantity is divided like any other: 10 / -2 = -5,00 for both prices. The
        // amount stays 10,00.
        QTest::newRow("negative Menge") << "1"
                                        << "-2"
                                        << ""
                                        << ""
                                        << "10"
                                        << "" << QStringList({"-5,00", "-5,00", "10,00"});
    }
    void preise() {
        QFETCH(QString, typ);
        QFETCH(QString, menge);
        QFETCH(QString, massx);
        QFETCH(QString, massy);
        QFETCH(QString, netto);
        QFETCH(QString, vorher);
        QFETCH(QStringList, preise);
        auto grid = tabelle();
        zeile(*grid, 1,
              {"2=" + typ, "33=" + menge, "34=" + massx, "35=" + massy, "38=" + netto,
               "36=" + vorher, "37=" + vorher});
        PositionenRechnen(*grid);
        QCOMPARE(QStringList({grid->Cells(P::Einheitspreis, 1), grid->Cells(P::Stueckpreis, 1),
                              grid->Cells(P::BetragNetto, 1)}),
                 preise);
        // None of the three cells may hold the text of an infinite value, whatever the sizes or
        // quantity.
        for (int s = P::Einheitspreis; s <= P::BetragNetto; ++s)
            QVERIFY(!grid->Cells(s, 1).contains("inf"));
    }

    // The total: the rounded sum of the rounded amounts of the article positions only.
    void summe_data() {
        QTest::addColumn<QStringList>("zeilen"); // typ:netto
        QTest::addColumn<QString>("summe");
        QTest::newRow("leere Tabelle") << QStringList() << "0,00";
        // Each 0,004 rounds to 0,00 before adding. Summing first would give 0,008 and round to
        // 0,01.
        QTest::newRow("gerundete Beträge") << QStringList({"1:0,004", "1:0,004"}) << "0,00";
        // Only kinds 1 and 4 count: 10 + 2,5 = 12,50. The heading, bold, subtotal and text rows
        // are left out.
        QTest::newRow("nur Artikel")
            << QStringList({"1:10", "11:99", "12:50", "0:", "4:2,5"}) << "12,50";
        // Every row here has quantity 0 (see the fill below), yet 7,25 + 1,10 = 8,35.
        QTest::newRow("Menge 0 zählt mit") << QStringList({"1:7,25", "2:1,10"}) << "8,35";
        // An area row with no amount adds 0.
        QTest::newRow("ohne Netto") << QStringList({"3:", "1:4"}) << "4,00";
    }
    void summe() {
        QFETCH(QStringList, zeilen);
        QFETCH(QString, summe);
        auto grid = tabelle();
        for (int i = 0; i < zeilen.size(); ++i) {
            const QStringList teile = zeilen[i].split(':');
            // Quantity 0 in every row keeps the amounts from being derived from prices. Only
            // column 38 feeds the total.
            zeile(*grid, i + 1, {"2=" + teile[0], "38=" + teile[1], "33=0"});
        }
        // The return value of PositionenRechnen is the formatted total.
        QCOMPARE(PositionenRechnen(*grid), summe);
    }

    // The subtotal rows follow every change of the table as the back end forms them on
    // saving: a "Zwischensumme" carries the article amounts since the previous subtotal of
    // either kind, a "Projekt-Zwischensumme" those since the previous one of its own kind.
    // A heading and the bold line with its own amount count for neither and keep theirs.
    // The table before the change, as "typ:netto" (subtotals with their amounts as loaded):
    // heading, 100, 50,50, subtotal, 30, bold line 7,00, subtotal, project subtotal, 20,
    // subtotal, project subtotal. The change: "netto row amount", "einfuegen row typ amount",
    // "loeschen row" (emptied, then compacted), "verschieben from to".
    void zwischensummen_data() {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QStringList>("netto"); // the used rows afterwards
        QTest::addColumn<QString>("summe");
        // Recalculated from the loaded table: row 4 gets 100 + 50,5 = 150,50. Row 7 gets only 30,
        // because the bold line is left out. Project row 8 gets 100 + 50,5 + 30 = 180,50. Rows 10
        // and 11 each get 20. The total, 200,50, excludes the 7,00.
        QTest::newRow("geladen mit veralteten Summen")
            << QString()
            << QStringList({"", "100,00", "50,50", "150,50", "30,00", "7,00", "30,00", "180,50",
                            "20,00", "20,00", "20,00"})
            << "200,50";
        // 200 replaces 100: 200 + 50,5 = 250,50, the project subtotal becomes 280,50, and the
        // total becomes 300,50.
        QTest::newRow("Betrag geändert")
            << "netto 2 200"
            << QStringList({"", "200,00", "50,50", "250,50", "30,00", "7,00", "30,00", "280,50",
                            "20,00", "20,00", "20,00"})
            << "300,50";
        // The inserted 10 at row 4 pushes the subtotal to row 5, which becomes 100 + 50,5 + 10 =
        // 160,50.
        QTest::newRow("vor der Zwischensumme eingefügt")
            << "einfuegen 4 2 10"
            << QStringList({"", "100,00", "50,50", "10,00", "160,50", "30,00", "7,00", "30,00",
                            "190,50", "20,00", "20,00", "20,00"})
            << "210,50";
        // The 5 lands right after the project subtotal. The next subtotal becomes 5 + 20 = 25 and
        // so does the last project subtotal. The total becomes 205,50.
        QTest::newRow("hinter der Projekt-Zwischensumme eingefügt")
            << "einfuegen 9 3 5"
            << QStringList({"", "100,00", "50,50", "150,50", "30,00", "7,00", "30,00", "180,50",
                            "5,00", "20,00", "25,00", "25,00"})
            << "205,50";
        // With the 30 gone, the subtotal after the bold line has nothing since row 4, so it
        // becomes 0,00. The project subtotal falls to 150,50.
        QTest::newRow("Artikel gelöscht")
            << "loeschen 5"
            << QStringList({"", "100,00", "50,50", "150,50", "7,00", "0,00", "150,50", "20,00",
                            "20,00", "20,00"})
            << "170,50";
        // Without the first subtotal, the next one covers 100 + 50,5 + 30 = 180,50. So does the
        // project subtotal.
        QTest::newRow("Zwischensumme gelöscht")
            << "loeschen 4"
            << QStringList({"", "100,00", "50,50", "30,00", "7,00", "180,50", "180,50", "20,00",
                            "20,00", "20,00"})
            << "200,50";
        // The subtotal at row 3 now holds only 50,5. The one after the bold line holds 30 + 100 =
        // 130. The project subtotal is still 180,50.
        QTest::newRow("Artikel hinter die Zwischensumme verschoben")
            << "verschieben 2 5"
            << QStringList({"", "50,50", "50,50", "30,00", "100,00", "7,00", "130,00", "180,50",
                            "20,00", "20,00", "20,00"})
            << "200,50";
        // The project subtotal at row 3 holds 100. The plain subtotal at row 5 counts from it,
        // giving 50,5. The last project subtotal counts from row 3, giving 50,5 + 30 + 20 =
        // 100,50.
        QTest::newRow("Projekt-Zwischensumme nach oben verschoben")
            << "verschieben 8 3"
            << QStringList({"", "100,00", "100,00", "50,50", "50,50", "30,00", "7,00", "30,00",
                            "20,00", "20,00", "100,50"})
            << "200,50";
    }
    void zwischensummen() {
        QFETCH(QString, aenderung);
        QFETCH(QStringList, netto);
        QFETCH(QString, summe);
        auto grid = tabelle();
        // The first subtotal is loaded with a stale 1,00 so the test can show the recalculation
        // replaces it.
        const QStringList vorher = {"10:", "1:100", "1:50,5", "12:1,00", "4:30", "11:7,00",
                                    "12:", "13:",   "1:20",   "12:",     "13:"};
        // Each row also gets a text in column 32. Rows with an empty amount, such as the heading,
        // therefore still count as used and survive compaction.
        const auto fuellen = [&](int nr, const QString& typ, const QString& betrag) {
            zeile(*grid, nr, {"2=" + typ, "32=Zeile", "38=" + betrag});
        };
        for (int i = 0; i < vorher.size(); ++i)
            fuellen(i + 1, vorher[i].section(':', 0, 0), vorher[i].section(':', 1));
        // This first run settles the subtotals of the loaded table. The change below is then
        // recalculated on top of that state.
        PositionenRechnen(*grid);
        const QStringList teile = aenderung.split(' ');
        // Reads part i of the change as an integer; a missing part gives 0.
        const auto zahl = [&](int i) { return teile.value(i).toInt(); };
        if (teile[0] == u"netto") {
            grid->SetCells(P::BetragNetto, zahl(1), teile[2]);
        } else if (teile[0] == u"einfuegen") {
            grid->InsertRows(zahl(1));
            fuellen(zahl(1), teile[2], teile[3]);
        } else if (teile[0] == u"loeschen") {
            // The row is emptied in place, so the recalculation at the next check runs with an
            // empty row between positions.
            grid->ZeilenLeeren(zahl(1));
        } else if (teile[0] == u"verschieben") {
            grid->MoveRow(zahl(1), zahl(2));
        }
        // The total is checked before compaction, so an empty row in the middle must not disturb
        // it.
        QCOMPARE(PositionenRechnen(*grid), summe);
        LeerzeilenEntfernen(*grid);
        QCOMPARE(spalte(*grid, P::BetragNetto, netto.size()), netto);
        // The row after the last expected one must be unused, so compaction left nothing behind.
        QVERIFY(!IstBenutzt(*grid, netto.size() + 1));
    }

    // A cell that holds no number stops the recalculation at its row: the rows before it are
    // done, the total is not given.
    void keineZahl_data() {
        QTest::addColumn<QString>("zelle");
        QTest::newRow("Menge") << "33=abc";
        QTest::newRow("Netto") << "38=12x";
        QTest::newRow("Länge") << "34=breit";
    }
    void keineZahl() {
        QFETCH(QString, zelle);
        auto grid = tabelle();
        // Row 1 is a valid article with amount 5. It shows the rows before the bad one are
        // finished.
        zeile(*grid, 1, {"2=1", "33=1", "38=5"});
        // Row 2 is a length article with length 100, so the length cell is read and the "Länge"
        // case reaches it.
        zeile(*grid, 2, {"2=2", "33=1", "34=100", "38=5", zelle});
        // The conversion error leaves PositionenRechnen, so no total is returned.
        QVERIFY_THROWS_EXCEPTION(EKonvertierungsFehler, PositionenRechnen(*grid));
        // Row 1 was already written as 5,00 before the error.
        QCOMPARE(grid->Cells(P::BetragNetto, 1), QString("5,00"));
        // Row 2 already has its number, so numbering a row happens before its values are read.
        QCOMPARE(grid->Cells(P::Nummer, 2), QString("002"));
    }

    // The cells each kind keeps from typing, at the load and at every recalculation; the
    // recalculation sets only the kinds 0 to 4 (an unreadable kind counts as 0) and never
    // clears a flag.
    void nurLesenZellen_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QList<int>>("laden");
        QTest::addColumn<QList<int>>("rechnen");
        QTest::newRow("Textzeile") << "0" << von(30, 38) << von(30, 38);
        // Kind 1 locks the code and text cells plus everything from the first size on.
        QTest::newRow("Stück") << "1" << von(34, 38, {31, 32}) << von(34, 38, {31, 32});
        // The length kind unlocks the length cell, column 34.
        QTest::newRow("Länge") << "2" << von(35, 38, {31, 32}) << von(35, 38, {31, 32});
        // The area kind unlocks both sizes, columns 34 and 35.
        QTest::newRow("Fläche") << "3" << von(36, 38, {31, 32}) << von(36, 38, {31, 32});
        QTest::newRow("Stück mit Maßen") << "4" << von(36, 38, {31, 32}) << von(36, 38, {31, 32});
        // Kinds 10, 12 and 13 lock 30 to 38 at load, but the recalculation writes no flags for
        // them.
        QTest::newRow("Überschrift") << "10" << von(30, 38) << QList<int>();
        // The bold line with its own amount stays editable everywhere.
        QTest::newRow("Fett mit Summe") << "11" << QList<int>() << QList<int>();
        QTest::newRow("Zwischensumme") << "12" << von(30, 38) << QList<int>();
        QTest::newRow("Projekt-Zwischensumme") << "13" << von(30, 38) << QList<int>();
        // An unknown kind locks nothing at load or at recalculation.
        QTest::newRow("unbekannt") << "77" << QList<int>() << QList<int>();
        // "x" gives -1 for the load, which locks nothing. The recalculation reads it as 0 and
        // locks like a text row.
        QTest::newRow("keine Zahl") << "x" << QList<int>() << von(30, 38);
    }
    void nurLesenZellen() {
        QFETCH(QString, typ);
        QFETCH(QList<int>, laden);
        QFETCH(QList<int>, rechnen);
        // StrToIntDef makes an unreadable kind -1, as the load sees it.
        QCOMPARE(NurLesenSpalten(StrToIntDef(typ, -1)), laden);
        auto grid = tabelle();
        zeile(*grid, 1, {"2=" + typ, "33=1"});
        // The quantity is locked beforehand, so the test can show the recalculation never unlocks
        // a cell.
        grid->SetReadOnly(P::Menge, 1, true);
        PositionenRechnen(*grid);
        QList<int> erwartet = rechnen;
        // The preset quantity lock must still be there. It is added once and then sorted to match
        // nurLesen's ascending order.
        if (!erwartet.contains(P::Menge))
            erwartet << P::Menge;
        std::sort(erwartet.begin(), erwartet.end());
        QCOMPARE(nurLesen(*grid, 1), erwartet);
    }

    // Empty rows between positions go, with each row's flags moving along; empty rows after
    // the last position stay.
    void leerzeilen_data() {
        QTest::addColumn<QString>("belegt"); // one character a row: x used, . empty
        QTest::addColumn<int>("entfernt");
        QTest::newRow("leer") << "" << 0;
        // The one gap between the two used rows goes.
        QTest::newRow("benutzt, leer, benutzt") << "x.x" << 1;
        // Two leading rows, then two gaps and one gap between positions: 5 rows go in total.
        QTest::newRow("vorne und dazwischen") << "..x..x.x" << 5;
        // Trailing empty rows are not removed.
        QTest::newRow("nur hinten leer") << "xxx..." << 0;
    }
    void leerzeilen() {
        QFETCH(QString, belegt);
        QFETCH(int, entfernt);
        auto grid = tabelle();
        QStringList texte;
        for (int i = 0; i < belegt.size(); ++i) {
            if (belegt[i] != 'x')
                continue;
            // Only "x" rows get a text row whose text names its original row, so the order after
            // moving can be checked.
            zeile(*grid, i + 1, {"2=0", "32=Zeile " + QString::number(i + 1)});
            // The read-only flag on the text cell shows whether flags travel with their row.
            grid->SetReadOnly(P::Text, i + 1, true);
            texte << "Zeile " + QString::number(i + 1);
        }
        LeerzeilenEntfernen(*grid);
        // The table shrinks by exactly the rows removed from its initial Positionstabelle::Zeilen.
        QCOMPARE(grid->RowCount(), Positionstabelle::Zeilen - entfernt);
        QCOMPARE(spalte(*grid, P::Text, texte.size()), texte);
        for (int z = 1; z <= texte.size(); ++z)
            QVERIFY(grid->ReadOnly(P::Text, z));
        // The row after the last position must not keep a flag left behind by a moved row.
        QVERIFY(!grid->ReadOnly(P::Text, texte.size() + 1));
        QCOMPARE(grid->Cells(P::Typ, texte.size() + 1), QString());
    }

    // The load's fields per record: decoded texts, encoded stock bookings, article and
    // order number only for an ordinary article, numbers as sent.
    void eintragen() {
        auto grid = tabelle();
        TXMLDocument dokument;
        // These fields are shared by the first two records, which differ only in kind and in
        // MassArtikel. Several of them carry entities encoded once or twice.
        const QString felder =
            "<Format>F2</Format><PosIndex>5</PosIndex><TextOriginal>Rollladen &amp;amp; "
            "Co</TextOriginal><Eigenschaften>0,Farbe</Eigenschaften><ArtikelID>12</ArtikelID>"
            "<EigenschaftenWerte>farbe\tbraun&#13;\n</EigenschaftenWerte>"
            "<Lagerbuchungen>LB-2024-17 &amp; 18</Lagerbuchungen>"
            "<Artikelnummer>RP&amp;amp;210</Artikelnummer><Bestellnummer>B-1</Bestellnummer>"
            "<Nummer>003</Nummer><Matchcode>RP210</Matchcode>"
            "<Text>Panzer&amp;lt;br&amp;gt;braun</Text><Menge>2,00</Menge>"
            "<MassX>100,00</MassX><MassY>50,00</MassY><BetragNetto>60,00</BetragNetto>";
        // The third record is a subtotal carrying only a text.
        dokument.LoadFromText(liste("3", {satz("3", "<MassArtikel>0</MassArtikel>" + felder),
                                          satz("2", "<MassArtikel>1</MassArtikel>" + felder),
                                          satz("12", "<Text>Summe</Text>")}));
        // TGeladen reports the announced count, the rows written, and whether the list was cut.
        const TGeladen geladen = PositionenEintragen(*grid, dokument.DocumentElement());
        QCOMPARE(geladen.Angekuendigt, 3);
        QCOMPARE(geladen.Eingetragen, 3);
        QVERIFY(!geladen.Gekuerzt());
        // Three records plus row 0 give four rows.
        QCOMPARE(grid->RowCount(), 4);
        QStringList erste;
        // Columns are read in the order given here, not ascending. The expected list below follows
        // that order.
        for (int s : {1, 2, 3, 4, 5, 6, 11, 12, 16, 18, 15, 19, 30, 31, 32, 33, 34, 35, 38})
            erste << grid->Cells(s, 1);
        // The original text and article number are decoded twice, down to "&". The property values
        // turn &#13; into a carriage return. The stock bookings come back encoded, with "&amp;".
        // The text's encoded break becomes a CRLF. Numbers stay as sent.
        QCOMPARE(erste,
                 QStringList({"7", "3", "F2", "5", "Rollladen & Co", "0", "0,Farbe", "12",
                              "farbe\tbraun\r\n", "LB-2024-17 &amp; 18", "RP&210", "B-1", "003",
                              "RP210", "Panzer\r\nbraun", "2,00", "100,00", "50,00", "60,00"}));
        // The second record has MassArtikel 1, so it is not an ordinary article and gets neither
        // an article nor an order number.
        QCOMPARE(grid->Cells(P::Artikelnummer, 2), QString());
        QCOMPARE(grid->Cells(P::Bestellnummer, 2), QString());
        // Columns not present in the answer stay empty.
        for (int s : {13, 14, 17, 20, 36, 37})
            QCOMPARE(grid->Cells(s, 1), QString());
        // Row flags match NurLesenSpalten per kind: area row 1, length row 2 (length unlocked),
        // subtotal row 3 (all of 30 to 38).
        QCOMPARE(nurLesen(*grid, 1), von(36, 38, {31, 32}));
        QCOMPARE(nurLesen(*grid, 2), von(35, 38, {31, 32}));
        QCOMPARE(nurLesen(*grid, 3), von(30, 38));
    }

    // Answers the load cannot take whole: the error comes after the rows before it.
    void unvollstaendig_data() {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<int>("zeilen"); // used rows when the error comes
        // A count that is not a number fails before any row is written.
        QTest::newRow("Anzahl keine Zahl") << liste("zwei", {satz("1")}) << 0;
        QTest::newRow("Anzahl leer") << liste("", {satz("1")}) << 0;
        // The row of the bad kind holds what was written up to its kind.
        QTest::newRow("Art keine Zahl") << liste("3", {satz("1"), satz("eins"), satz("1")}) << 2;
        // An empty kind fails like an unreadable one. Only the first record's row counts as used.
        QTest::newRow("Art leer") << liste("2", {satz("1"), satz("")}) << 1;
        // Three are announced but two arrive: both rows are written, then the missing third raises
        // the error.
        QTest::newRow("weniger Datensätze") << liste("3", {satz("1"), satz("0")}) << 2;
    }
    void unvollstaendig() {
        QFETCH(QString, antwort);
        QFETCH(int, zeilen);
        auto grid = tabelle();
        TXMLDocument dokument;
        dokument.LoadFromText(antwort);
        QVERIFY_THROWS_EXCEPTION(EFehler, PositionenEintragen(*grid, dokument.DocumentElement()));
        int benutzt = 0;
        // Counts the used rows among 1 to RowCount - 1.
        for (int z = 1; z < grid->RowCount(); ++z)
            benutzt += IstBenutzt(*grid, z) ? 1 : 0;
        QCOMPARE(benutzt, zeilen);
    }

    // No positions: nothing written; more than 999: the first 999, and the result says so.
    void anzahl_data() {
        QTest::addColumn<int>("angekuendigt");
        QTest::addColumn<int>("eingetragen");
        QTest::newRow("keine") << 0 << 0;
        // A negative count writes nothing. Since -3 is not above 0, the result is not marked as
        // cut.
        QTest::newRow("negativ") << -3 << 0;
        QTest::newRow("999") << 999 << 999;
        // 1200 announced gives 999 rows, and Gekuerzt is true.
        QTest::newRow("1200") << 1200 << 999;
    }
    void anzahl() {
        QFETCH(int, angekuendigt);
        QFETCH(int, eingetragen);
        QStringList saetze;
        for (int i = 0; i < angekuendigt; ++i)
            saetze << satz("0", "<Text>T" + QString::number(i + 1) + "</Text>");
        auto grid = tabelle();
        TXMLDocument dokument;
        dokument.LoadFromText(liste(QString::number(angekuendigt), saetze));
        const TGeladen geladen = PositionenEintragen(*grid, dokument.DocumentElement());
        QCOMPARE(geladen.Eingetragen, eingetragen);
        QCOMPARE(geladen.Gekuerzt(), angekuendigt > eingetragen);
        if (eingetragen > 0) {
            // The table is resized to the rows written plus row 0.
            QCOMPARE(grid->RowCount(), eingetragen + 1);
            // The last row holds the last record written, so record order is kept.
            QCOMPARE(grid->Cells(P::Text, eingetragen), "T" + QString::number(eingetragen));
        }
    }

    // The head save: every field in order, empty ones left out.
    void kopf_data() {
        QTest::addColumn<QString>("komission");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<int>("lieferart");
        QTest::addColumn<int>("geladen");
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<QString>("felder");
        // The start of every head save. adressid is 0 because the test never sets an address id.
        const QString anfang = "id=62|benutzer=10001|kundenid=1|adressid=0|"
                               "dokumentenbezeichnung=Angebot|";
        // Both addresses have "&" encoded and their CRLF turned into an encoded <br>. An already
        // encoded entity gets its "&" encoded again.
        const QString ende = "|kundenanschrift=M&amp;uuml;ller &amp; S&lt;br&gt;Weg 1|"
                             "adressanschrift=Halle&lt;br&gt;Tor 2|";
        // The commission is sent without encoding. The date goes from day.month.year to
        // year-month-day, and 1234,50 becomes 1234.50.
        QTest::newRow("vollständig")
            << "Bau & Co"
            << "24.12.2025" << 2 << 2 << "1234,50"
            << anfang + "komission=Bau & Co|sachbearbeiter=Frau Berg|datum=2025-12-24|lieferart=2" +
                   ende + "betragnetto=1234.50";
        // An empty commission is left out, and a date shorter than ten characters is left out. An
        // empty amount is sent as "0", not "0.00".
        QTest::newRow("ohne Komission, Datum zu kurz")
            << ""
            << "1.1.2025" << 0 << 0 << ""
            << anfang + "sachbearbeiter=Frau Berg|lieferart=0" + ende + "betragnetto=0";
        // Lieferart -1 means none chosen, so the loaded 3 is sent.
        QTest::newRow("gespeicherte Lieferart 3 unverändert")
            << "K"
            << "01.02.2024" << -1 << 3 << "0,00"
            << anfang + "komission=K|sachbearbeiter=Frau Berg|datum=2024-02-01|lieferart=3" + ende +
                   "betragnetto=0.00";
        // A chosen Lieferart 1 wins over the loaded 3. The amount 9 is sent as 9.00.
        QTest::newRow("gewählte Lieferart statt der gelesenen")
            << "K"
            << "01.02.2024" << 1 << 3 << "9"
            << anfang + "komission=K|sachbearbeiter=Frau Berg|datum=2024-02-01|lieferart=1" + ende +
                   "betragnetto=9.00";
    }
    void kopf() {
        QFETCH(QString, komission);
        QFETCH(QString, datum);
        QFETCH(int, lieferart);
        QFETCH(int, geladen);
        QFETCH(QString, betrag);
        QFETCH(QString, felder);
        TProjektKopfWerte kopf;
        kopf.ProjektID = 62;
        kopf.Benutzer = "10001";
        kopf.KundenID = 1;
        kopf.Dokumentenbezeichnung = "Angebot";
        kopf.Komission = komission;
        kopf.Sachbearbeiter = "Frau Berg";
        kopf.Datum = datum;
        kopf.Lieferart = lieferart;
        kopf.GeladeneLieferart = geladen;
        kopf.Kundenanschrift = "M&uuml;ller & S\r\nWeg 1";
        kopf.Adressanschrift = "Halle\r\nTor 2";
        kopf.BetragNetto = betrag;
        QCOMPARE(namen(KopfFelder(kopf)), felder);
    }

    // The position save: used rows only, numbered from 1 with their row as order index,
    // sixteen fields each; numbers with a point, "0" for empty cells.
    void positionen() {
        auto grid = tabelle();
        // Only row 2 and row 5 are used. Rows 1, 3 and 4 stay empty, so the saves are numbered 1
        // and 2, while posindex is the grid row, 2 and 5.
        zeile(*grid, 2,
              {"1=55",
               "2=3",
               "3=F",
               "4=700",
               "5=Alu & Co",
               "6=0",
               "11= 0,Farbe \r\n",
               "12=17",
               "13=1",
               "15=RP200",
               "16=farbe\tbraun\r\n",
               "17=1",
               "18=LB &amp; 1",
               "19=B9",
               "30=001.A1",
               "31=RP<200>",
               "32=Zeile 1\r\nZeile 2",
               "33=12,5",
               "34=100",
               "35=50,00",
               "36=60,00",
               "37=30,00",
               "38=375,00"});
        zeile(*grid, 5, {"2=0", "32=Hinweis"});
        // Columns 1, 4, 13, 17 and 19 do not appear, and posindex comes from the row, not from the
        // 700 in column 4. Properties are trimmed. Text fields have "&" and "<>" encoded, with
        // CRLF as <br>. Stock bookings are sent as stored. Numbers get a point and two decimals.
        // Row 5 omits empty text fields but sends "0" for its four empty numbers.
        QCOMPARE(namen(PositionsFelder(*grid, 62, "10001")),
                 QStringList({"id=62",
                              "benutzer=10001",
                              "typ1=3",
                              "format1=F",
                              "posindex1=2",
                              "textoriginal1=Alu &amp; Co",
                              "massartikel1=0",
                              "eigenschaften1=0,Farbe",
                              "artikelid1=17",
                              "eigenschaftenwerte1=farbe\tbraun\r\n",
                              "lagerbuchungen1=LB &amp; 1",
                              "nummer1=001.A1",
                              "matchcode1=RP&lt;200&gt;",
                              "text1=Zeile 1&lt;br&gt;Zeile 2",
                              "menge1=12.50",
                              "massx1=100.00",
                              "massy1=50.00",
                              "betragnetto1=375.00",
                              "typ2=0",
                              "posindex2=5",
                              "text2=Hinweis",
                              "menge2=0",
                              "massx2=0",
                              "massy2=0",
                              "betragnetto2=0"})
                     .join('|'));
    }

    // Without positions only the project is named; rows past 999 are never sent.
    void positionenLeer() {
        auto grid = tabelle();
        // Row 1000 is past the 999 that the save reads, so its text row is not sent.
        grid->SetRowCount(1002);
        zeile(*grid, 1000, {"2=0", "32=zu weit"});
        QCOMPARE(namen(PositionsFelder(*grid, 5, "10001")), QString("id=5|benutzer=10001"));
    }

    // The price request: option fields first, in their order and with a value, then the
    // article and its sizes.
    void preisFelder_data() {
        QTest::addColumn<QString>("werte");
        QTest::addColumn<QStringList>("zellen");
        QTest::addColumn<QString>("felder");
        // Each value line becomes name=value before the article fields. 100,5 is sent as 100.50,
        // and 4 as 4.00.
        QTest::newRow("gespeicherte Werte")
            << "farbe\tweiss\r\nbreite\t120" << QStringList({"12=17", "33=4", "34=100,5", "35=80"})
            << "farbe=weiss|breite=120|id=17|anzahl=4.00|massx=100.50|massy=80.00";
        // A line without a tab and a line with an empty value are dropped. Only the first tab
        // splits, so the value keeps "a\tb". Missing sizes and quantity are sent as "0".
        QTest::newRow("Zeile ohne Tab, leerer Wert, zweiter Tab")
            << "kommentar\r\nantrieb\t\r\ntext\ta\tb\r\n"
            << QStringList({"12=9"}) << "text=a\tb|id=9|anzahl=0|massx=0|massy=0";
        // With no article, id is left out. A quantity that does not read is sent as 0.
        QTest::newRow("leere Zeile ohne Artikel")
            << "" << QStringList({"33=abc"}) << "anzahl=0|massx=0|massy=0";
    }
    void preisFelder() {
        QFETCH(QString, werte);
        QFETCH(QStringList, zellen);
        QFETCH(QString, felder);
        auto grid = tabelle();
        zeile(*grid, 1, zellen);
        // The values are set after zeile so the test supplies the exact stored text, including its
        // line breaks.
        grid->SetCells(P::EigenschaftenWerte, 1, werte);
        // WerteZeilen splits the stored values into lines, and PreisFelder takes those lines as
        // its option fields.
        QCOMPARE(namen(PreisFelder(*grid, 1, WerteZeilen(*grid, 1))), felder);
    }

    // How a message names a position: article code, article number, or its text's first line.
    void bezeichnung_data() {
        QTest::addColumn<QStringList>("zellen");
        QTest::addColumn<QString>("name");
        // The code is trimmed and wins over the article number.
        QTest::newRow("Code") << QStringList({"31= MO310 ", "15=MO311"}) << "MO310";
        QTest::newRow("Nummer") << QStringList({"15=HS311"}) << "HS311";
        // Only the first line of the text is used, in quotes.
        QTest::newRow("Text") << QStringList({"32=Erdgeschoss\r\nzweite Zeile"})
                              << "\"Erdgeschoss\"";
        // 50 characters are cut to 39 followed by an ellipsis, all inside quotes.
        QTest::newRow("langer Text")
            << QStringList({"32=" + QString(50, 'x')}) << "\"" + QString(39, 'x') + "…\"";
    }
    void bezeichnung() {
        QFETCH(QStringList, zellen);
        QFETCH(QString, name);
        auto grid = tabelle();
        zeile(*grid, 1, zellen);
        QCOMPARE(PositionsBezeichnung(*grid, 1), name);
    }

    // The price lock: empty or "0" lets the row be priced; the back end is asked only for a
    // row with an article.
    void preisOffen_data() {
        QTest::addColumn<QString>("fest");
        QTest::addColumn<QString>("artikel");
        QTest::addColumn<bool>("offen");
        QTest::addColumn<bool>("holen");
        QTest::newRow("leer") << ""
                              << "17" << true << true;
        QTest::newRow("0") << "0"
                           << "17" << true << true;
        QTest::newRow("1") << "1"
                           << "17" << false << false;
        // " 0" is not taken as 0, so the row is locked.
        QTest::newRow("0 mit Leerzeichen") << " 0"
                                           << "17" << false << false;
        // Without an article, the row stays open for pricing, but nothing is requested.
        QTest::newRow("ohne Artikel") << ""
                                      << "" << true << false;
        // An article id of blanks counts as no article.
        QTest::newRow("Artikel nur Leerzeichen") << "0"
                                                 << " " << true << false;
    }
    void preisOffen() {
        QFETCH(QString, fest);
        QFETCH(QString, artikel);
        QFETCH(bool, offen);
        QFETCH(bool, holen);
        auto grid = tabelle();
        grid->SetCells(P::PreisFest, 1, fest);
        grid->SetCells(P::ArtikelID, 1, artikel);
        QCOMPARE(PreisOffen(*grid, 1), offen);
        QCOMPARE(PreisZuHolen(*grid, 1), holen);
    }

    // The answer's price times the quantity, unrounded; the option lines each ended by a
    // break; a number that does not read changes nothing in the row.
    void preisEintragen_data() {
        QTest::addColumn<QString>("preis");
        QTest::addColumn<QString>("menge");
        QTest::addColumn<QString>("netto"); // "" = unchanged, the row untouched
        // 12,50 × 4 = 50, written as "50" without fixed decimals.
        QTest::newRow("Preis mal Menge") << "12,50"
                                         << "4,00"
                                         << "50";
        // 3,333 × 3 = 9,999 is stored unrounded.
        QTest::newRow("ungerundet") << "3,333"
                                    << "3"
                                    << "9,999";
        QTest::newRow("Menge leer zählt 0") << "12,50"
                                            << ""
                                            << "0";
        QTest::newRow("Menge 0") << "12,50"
                                 << "0,00"
                                 << "0";
        // "12.50" with a point does not read in the German format. The call throws and the row
        // keeps its cells.
        QTest::newRow("Preis keine Zahl") << "12.50"
                                          << "4"
                                          << "";
        QTest::newRow("Preis fehlt") << ""
                                     << "4"
                                     << "";
        QTest::newRow("Menge keine Zahl") << "12,50"
                                          << "vier"
                                          << "";
    }
    void preisEintragen() {
        QFETCH(QString, preis);
        QFETCH(QString, menge);
        QFETCH(QString, netto);
        auto grid = tabelle();
        // The row starts with text "alt", amount 7 and values "x\ty", so any write is visible.
        zeile(*grid, 1, {"2=1", "32=alt", "38=7", "16=x\ty"});
        grid->SetCells(P::Menge, 1, menge);
        TXMLDocument dokument;
        dokument.LoadFromText(
            "<?xml version=\"1.0\"?><Antwort><Kopf><Fehler>0</Fehler>"
            "<Beschreibung>Panzer&amp;lt;br&amp;gt;farbe: braun</Beschreibung>" +
            (preis.isEmpty() ? QString() : "<PreisVKStueck>" + preis + "</PreisVKStueck>") +
            "</Kopf></Antwort>");
        // These lines are stored with a CRLF after each: "farbe\tbraun\r\nantrieb\t\r\n".
        const QStringList werte = {"farbe\tbraun", "antrieb\t"};
        // Child(0) is the Kopf element, which holds the price and description.
        const TXmlKnoten ergebnis = dokument.DocumentElement().Child(0);
        // An empty expected amount marks the cases where reading fails and all three cells must
        // stay as they were.
        if (netto.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(EKonvertierungsFehler,
                                     PreisEintragen(*grid, 1, werte, ergebnis));
            QCOMPARE(QStringList({grid->Cells(16, 1), grid->Cells(32, 1), grid->Cells(38, 1)}),
                     QStringList({"x\ty", "alt", "7"}));
            return;
        }
        PreisEintragen(*grid, 1, werte, ergebnis);
        // The description is decoded and its <br> becomes CRLF, replacing the text. The amount is
        // price times quantity.
        QCOMPARE(QStringList({grid->Cells(16, 1), grid->Cells(32, 1), grid->Cells(38, 1)}),
                 QStringList({"farbe\tbraun\r\nantrieb\t\r\n", "Panzer\r\nfarbe: braun", netto}));
    }

    // Stored lines read back with one break after each: a last line without its break gets one,
    // no values give the empty text.
    void werteZeilen() {
        auto grid = tabelle();
        // Bare "\n" breaks and a missing final break still yield two lines without the break
        // characters.
        grid->SetCells(P::EigenschaftenWerte, 1, "farbe\tweiss\nbreite\t120");
        QCOMPARE(WerteZeilen(*grid, 1), QStringList({"farbe\tweiss", "breite\t120"}));
        // Row 2 was never written, so the list is empty.
        QCOMPARE(WerteZeilen(*grid, 2), QStringList());
    }

    // The look by kind over the visible columns 30 to 38 (and the fixed column 0):
    // h = button face, s = painted silver, r = written again right-aligned, l = written again
    // left-aligned, . = as the grid drew it.
    void aussehen_data() {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("zellen"); // columns 0, 30, 31, ..., 38
        // A text row gets the button face on column 30 and on 34 to 38. Columns 36 to 38 are also
        // painted silver.
        QTest::newRow("Textzeile") << 0 << "s s s h s s s hs hs hs";
        // Kind 1 writes the number and code again left-aligned, and the three price columns
        // right-aligned. The length cell keeps its drawn look, while the height cell is painted
        // silver.
        QTest::newRow("Stück") << 1 << "s sl sl h . s s hsr hsr hsr";
        // The length kind leaves both column 34 and column 35 as drawn, except for the button
        // face.
        QTest::newRow("Länge") << 2 << "s sl sl h . . s hsr hsr hsr";
        QTest::newRow("Fläche") << 3 << "s sl sl h . . . hsr hsr hsr";
        QTest::newRow("Stück mit Maßen") << 4 << "s sl sl h . . . hsr hsr hsr";
        // Kinds 10 and 12 and an empty row (-1) get no custom look in any column.
        QTest::newRow("Überschrift") << 10 << ". . . . . . . . . .";
        QTest::newRow("Zwischensumme") << 12 << ". . . . . . . . . .";
        QTest::newRow("leer") << -1 << ". . . . . . . . . .";
    }
    void aussehen() {
        QFETCH(int, typ);
        QFETCH(QString, zellen);
        QStringList gesehen;
        // Each helper is asked on its own, so one cell can show several letters, such as "hsr".
        for (int s : {0, 30, 31, 32, 33, 34, 35, 36, 37, 38}) {
            QString art;
            if (Hinterlegt(typ, s))
                art += 'h';
            if (Uebermalt(typ, s))
                art += 's';
            if (RechtsNeuSchreiben(typ, s))
                art += 'r';
            if (LinksNeuSchreiben(typ, s))
                art += 'l';
            gesehen << (art.isEmpty() ? "." : art);
        }
        QCOMPARE(gesehen.join(' '), zellen);
    }
    // Accessory IDs: no more than announced and present, only positive decimal integers.
    void zubehoer_data() {
        QTest::addColumn<QString>("anzahl");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QList<int>>("genommen");
        QTest::addColumn<QString>("filter");
        // The filter starts with a space and joins the IDs with OR inside parentheses.
        QTest::newRow("zwei") << "2" << QStringList({"12", "15"}) << QList<int>({12, 15})
                              << " (ID = 12 OR ID = 15)";
        // Five announced but one present: only that one is taken.
        QTest::newRow("mehr angekündigt")
            << "5" << QStringList({"12"}) << QList<int>({12}) << " (ID = 12)";
        // One announced: the second ID is ignored.
        QTest::newRow("weniger angekündigt")
            << "1" << QStringList({"12", "15"}) << QList<int>({12}) << " (ID = 12)";
        // An unreadable count takes nothing, and the filter is empty.
        QTest::newRow("keine Zahl") << "x" << QStringList({"12"}) << QList<int>() << "";
        // Only "07" passes, read as 7. Text after a number, signs, a leading blank and 0 are all
        // refused.
        QTest::newRow("fremde IDs") << "6" << QStringList({"1 OR 1=1", "-3", "+4", " 5", "0", "07"})
                                    << QList<int>({7}) << " (ID = 7)";
    }
    void zubehoer() {
        QFETCH(QString, anzahl);
        QFETCH(QStringList, ids);
        QFETCH(QList<int>, genommen);
        QFETCH(QString, filter);
        QStringList saetze;
        for (const QString& id : ids)
            saetze << "<Datensatz><ZubehoerArtikelID>" + id + "</ZubehoerArtikelID></Datensatz>";
        TXMLDocument dokument;
        dokument.LoadFromText(liste(anzahl, saetze));
        const QList<int> gelesen = ZubehoerIds(dokument.DocumentElement());
        QCOMPARE(gelesen, genommen);
        // An empty list gives an empty filter, as in the "keine Zahl" row.
        QCOMPARE(ZubehoerFilter(gelesen), filter);
    }

    // The fill of a typed article's row and the row of an insert.
    void artikelZeile() {
        auto grid = tabelle();
        TXMLDocument dokument;
        // ListenCode is encoded twice in the XML. The other fields are plain.
        dokument.LoadFromText("<?xml version=\"1.0\"?><Antwort><Kopf><Fehler>0</Fehler>"
                              "<ID>5</ID><Preisart>1</Preisart><ListenCode>a&amp;amp;b"
                              "</ListenCode><Artikelnummer>ZB100</Artikelnummer>"
                              "<Bestellnummer>B-1</Bestellnummer><Eigenproduktion>1"
                              "</Eigenproduktion></Kopf></Antwort>");
        // Lesen takes the Kopf element, which is Child(0).
        const TPositionDetail detail = TPositionDetail::Lesen(dokument.DocumentElement().Child(0));
        QVERIFY(detail.Brauchbar());
        // A typed row with its own code, text and quantity 4,00.
        zeile(*grid, 1, {"31=ZB1*", "32=getippt", "33=4,00"});
        PositionFuellen(*grid, 1, detail, false);
        // Filling sets the kind to 1 and stores the properties decoded once, as "a&amp;b". Code,
        // text and quantity keep what was typed, and MassX becomes 100.
        QCOMPARE(QStringList({grid->Cells(P::Typ, 1), grid->Cells(P::Eigenschaften, 1),
                              grid->Cells(P::Matchcode, 1), grid->Cells(P::Text, 1),
                              grid->Cells(P::Menge, 1), grid->Cells(P::MassX, 1)}),
                 QStringList({"1", "a&amp;b", "ZB1*", "getippt", "4,00", "100"}));
        // A pasted row whose quantity is empty is still priceable.
        zeile(*grid, 2, {"31=ZB100"});
        PositionFuellen(*grid, 2, detail, false);
        // A row with no quantity gets 1, so it can be priced.
        QCOMPARE(grid->Cells(P::Menge, 2), QString("1"));
        // Creating with true also copies the order number, the own-production flag, quantity 1 and
        // the open price lock "0".
        PositionAnlegen(*grid, 3, detail, true);
        QCOMPARE(QStringList({grid->Cells(P::Bestellnummer, 3), grid->Cells(P::Eigenproduktion, 3),
                              grid->Cells(P::Menge, 3), grid->Cells(P::PreisFest, 3)}),
                 QStringList({"B-1", "1", "1", "0"}));
        PositionAnlegen(*grid, 4, detail, false);
        // With false, no order number is written.
        QCOMPARE(grid->Cells(P::Bestellnummer, 4), QString());
        TPositionDetail ohneArt = detail;
        ohneArt.Preisart.clear();
        // An empty price kind makes the detail unusable.
        QVERIFY(!ohneArt.Brauchbar());
        ohneArt = detail;
        ohneArt.Fehler = "1";
        // An error value other than "0" in the answer also makes it unusable.
        QVERIFY(!ohneArt.Brauchbar());
    }

    void masszahl_data() {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("form");
        // Whole numbers get two decimals.
        QTest::newRow("ganz") << "3"
                              << "3,00";
        // Blanks are trimmed and the comma is read.
        QTest::newRow("Komma") << " 2,5 "
                               << "2,50";
        // A negative value falls back to "1", and so do text and an empty entry.
        QTest::newRow("negativ") << "-2"
                                 << "1";
        QTest::newRow("Text") << "abc"
                              << "1";
        QTest::newRow("leer") << ""
                              << "1";
        // Zero is kept and written as 0,00.
        QTest::newRow("null") << "0"
                              << "0,00";
    }
    void masszahl() {
        QFETCH(QString, getippt);
        QFETCH(QString, form);
        QCOMPARE(MasszahlInForm(getippt), form);
        // Every result, fallbacks included, must pass IstMasszahl.
        QVERIFY(IstMasszahl(form));
    }

    void tippenGesperrt_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("gesperrt"); // columns 30 to 38, x = swallowed
        // Kind 1 swallows typing in the number, code and text columns and in both sizes.
        QTest::newRow("1") << "1"
                           << "xxx.xx...";
        // Kind 12 locks the same columns as kind 1.
        QTest::newRow("12") << "12"
                            << "xxx.xx...";
        // The length kind frees the length column.
        QTest::newRow("2") << "2"
                           << "xxx..x...";
        // Kinds 3 and 4 free both sizes.
        QTest::newRow("3") << "3"
                           << "xxx......";
        QTest::newRow("4") << "4"
                           << "xxx......";
        // A text row, " 1" and an empty kind block nothing. Here the kind is compared untrimmed,
        // unlike in the numbering.
        QTest::newRow("Text") << "0"
                              << ".........";
        QTest::newRow("mit Blank") << " 1"
                                   << ".........";
        QTest::newRow("leer") << ""
                              << ".........";
    }
    void tippenGesperrt() {
        QFETCH(QString, typ);
        QFETCH(QString, gesperrt);
        QString gesehen;
        // Walks the visible columns from Nummer to BetragNetto, one character each.
        for (int spalte = P::Nummer; spalte <= P::BetragNetto; ++spalte)
            gesehen += TippenGesperrt(typ, spalte) ? 'x' : '.';
        QCOMPARE(gesehen, gesperrt);
        // Quantity and amount get a number editor, and the text column gets a text editor.
        QCOMPARE(EditorArtFuer(P::Menge), TEditorArt::Zahl);
        QCOMPARE(EditorArtFuer(P::BetragNetto), TEditorArt::Zahl);
        QCOMPARE(EditorArtFuer(P::Text), TEditorArt::Text);
    }

    void positiveGanzzahl_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("wert");
        QTest::newRow("Zahl") << "42" << 42;
        // Leading zeros are read: "007" gives 7.
        QTest::newRow("führende Null") << "007" << 7;
        // 0 comes back as 0, the same result as every refused text.
        QTest::newRow("null") << "0" << 0;
        // A sign, a leading blank or trailing text gives 0.
        QTest::newRow("Vorzeichen") << "+4" << 0;
        QTest::newRow("negativ") << "-4" << 0;
        QTest::newRow("Blank") << " 4" << 0;
        QTest::newRow("SQL") << "4 OR 1=1" << 0;
        // A value too large for int gives 0 rather than wrapping.
        QTest::newRow("zu groß") << "99999999999" << 0;
        QTest::newRow("leer") << "" << 0;
    }
    void positiveGanzzahl() {
        QFETCH(QString, text);
        QFETCH(int, wert);
        QCOMPARE(PositiveGanzzahl(text), wert);
    }
};

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    // The German locale is set before any test runs. Every expected comma and two-decimal string
    // depends on it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TestPositionen test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_positionen.moc"

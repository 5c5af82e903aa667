// The rules of the position clipboard and of the multi-entry without their windows: what a
// copy holds and in which order, what a paste writes, why a block of inserts starts next to the
// positions, whether a block still fits, the size grid's columns and cells, and the positions of an
// entry. German number format.

#include "platform/gui/StringGrid.h"
#include "projects/Mehrfacheingabe.h"
#include "projects/Positionen.h"
#include "projects/Positionsablage.h"
#include "projects/Positionsdetail.h"

#include "Positionstabelle.h"

#include <QApplication>
#include <QtTest>

#include <memory>

namespace {

using P = TPosition;

std::unique_ptr<TStringGrid> ablage() {
    auto grid = std::make_unique<TStringGrid>();
    grid->SetColCount(Positionsablage::Spalten);
    grid->SetRowCount(Positionsablage::Zeilen);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    return grid;
}

std::unique_ptr<TStringGrid> massgitter(int spalten) {
    auto grid = std::make_unique<TStringGrid>();
    grid->SetColCount(spalten);
    grid->SetRowCount(Mehrfacheingabe::Zeilen);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    return grid;
}

// Rows 1 to n used, each with its code "A<row>" and every column filled with "<column>.<row>".
void positionen(TStringGrid& grid, int n) {
    for (int zeile = 1; zeile <= n; ++zeile) {
        for (int spalte = 0; spalte < Positionstabelle::Spalten; ++spalte)
            grid.SetCells(spalte, zeile, QString("%1.%2").arg(spalte).arg(zeile));
        grid.SetCells(P::Typ, zeile, "1");
        grid.SetCells(P::Matchcode, zeile, "A" + QString::number(zeile));
    }
}

QStringList codes(const TStringGrid& grid, int von, int bis) {
    QStringList werte;
    for (int zeile = von; zeile <= bis; ++zeile)
        werte << grid.Cells(P::Matchcode, zeile);
    return werte;
}

// A paste as the editor runs it: every held position inserted at one row, each followed by
// the compaction that the pricing's recalculation runs.
void einfuegenMitVerdichtung(TStringGrid& grid, const TStringGrid& halter, int zeile) {
    for (int i = 1; i < halter.RowCount(); ++i) {
        grid.InsertRows(zeile);
        AblageEintragen(halter, i, grid, zeile);
        LeerzeilenEntfernen(grid);
    }
}

} // namespace

class TestMehrfach : public QObject {
    Q_OBJECT

private slots:
    // Only used rows are held, from the lowest selected row upwards; row 0 never counts.
    void kopieren() {
        auto grid = tabelle();
        positionen(*grid, 6);
        grid->ZeilenLeeren(4);
        auto halter = ablage();
        QCOMPARE(PositionenAblegen(*grid, 0, 5, *halter), 4);
        QCOMPARE(halter->RowCount(), 5);
        QCOMPARE(codes(*halter, 0, 4), QStringList({"", "A5", "A3", "A2", "A1"}));
        QCOMPARE(halter->Cells(P::ID, 1), QString("1.5"));
        QCOMPARE(AblageAnzahl(*halter), 4);

        // A selection of empty rows empties the holder.
        QCOMPARE(PositionenAblegen(*grid, 7, 20, *halter), 0);
        QCOMPARE(halter->RowCount(), 1);
        QCOMPARE(AblageAnzahl(*halter), 0);
    }

    // A pasted row takes the position's data and visible cells, never its server ID, its
    // stock bookings, nor the unused columns.
    void eintragen() {
        auto grid = tabelle();
        positionen(*grid, 1);
        auto halter = ablage();
        PositionenAblegen(*grid, 1, 1, *halter);
        auto ziel = tabelle();
        AblageEintragen(*halter, 1, *ziel, 1);
        QList<int> leer;
        for (int spalte = 0; spalte < Positionstabelle::Spalten; ++spalte) {
            if (ziel->Cells(spalte, 1).isEmpty())
                leer << spalte;
            else if (spalte != P::Typ && spalte != P::Matchcode)
                QCOMPARE(ziel->Cells(spalte, 1), QString("%1.1").arg(spalte));
        }
        QCOMPARE(leer,
                 QList<int>({0, P::ID, 8, P::Lagerbuchungen, 22, 23, 24, 25, 26, 27, 28, 29}));
    }

    // Rows 3 to 5 pasted below the last position of an eight-row table: clamped, they stand
    // in their order; at the row the user chose, the compaction would have turned them round.
    void reihenfolge() {
        auto grid = tabelle();
        positionen(*grid, 8);
        auto halter = ablage();
        PositionenAblegen(*grid, 3, 5, *halter);

        auto ohne = tabelle();
        positionen(*ohne, 8);
        einfuegenMitVerdichtung(*ohne, *halter, 12);
        QCOMPARE(codes(*ohne, 9, 11), QStringList({"A5", "A4", "A3"}));

        einfuegenMitVerdichtung(*grid, *halter, std::min(12, LetzteBenutzteZeile(*grid) + 1));
        QCOMPARE(codes(*grid, 9, 11), QStringList({"A3", "A4", "A5"}));
        einfuegenMitVerdichtung(*grid, *halter, 2);
        QCOMPARE(codes(*grid, 1, 6), QStringList({"A1", "A3", "A4", "A5", "A2", "A3"}));
    }

    void platz_data() {
        QTest::addColumn<int>("benutzt");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<bool>("frei");
        QTest::newRow("genau voll") << 997 << 2 << true;
        QTest::newRow("eine zu viel") << 997 << 3 << false;
        QTest::newRow("voll, nichts dazu") << 999 << 0 << true;
        QTest::newRow("leer, 999") << 0 << 999 << true;
    }
    void platz() {
        QFETCH(int, benutzt);
        QFETCH(int, anzahl);
        QFETCH(bool, frei);
        auto grid = tabelle();
        for (int zeile = 1; zeile <= benutzt; ++zeile)
            grid->SetCells(P::Typ, zeile, "1");
        QCOMPARE(PlatzFrei(*grid, anzahl), frei);
    }

    void spalten_data() {
        QTest::addColumn<QString>("preisart");
        QTest::addColumn<int>("spalten");
        QTest::newRow("Stück") << "1" << 1;
        QTest::newRow("Länge") << "2" << 2;
        QTest::newRow("Fläche") << "3" << 3;
        QTest::newRow("Stück mit Maßen") << "4" << 3;
        QTest::newRow("unbekannt") << "7" << 2;
        QTest::newRow("leer") << "" << 2;
    }
    void spalten() {
        QFETCH(QString, preisart);
        QFETCH(int, spalten);
        QCOMPARE(MassSpalten(preisart, 2), spalten);
    }

    void zelle_data() {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("zelle");
        QTest::newRow("Komma") << "2,5"
                               << "2,50";
        QTest::newRow("ganz") << "3"
                              << "3,00";
        QTest::newRow("Text") << "abc"
                              << "";
        QTest::newRow("leer") << ""
                              << "";
        QTest::newRow("Punkt") << "1.5"
                               << "";
        QTest::newRow("negativ") << "-2"
                                 << "1";
        QTest::newRow("null") << "0"
                              << "0,00";
    }
    void zelle() {
        QFETCH(QString, getippt);
        QFETCH(QString, zelle);
        QCOMPARE(MassZelle(getippt), zelle);
    }

    // Quantity and sizes of a line by the grid's columns: shortest number form, "1" and
    // "100" where the cell holds no number or the grid does not show it.
    void zeileLesen_data() {
        QTest::addColumn<int>("spalten");
        QTest::addColumn<QStringList>("zellen");
        QTest::addColumn<QStringList>("werte");
        QTest::newRow("drei") << 3 << QStringList({"2,50", "120,00", "80,50"})
                              << QStringList({"2,5", "120", "80,5"});
        QTest::newRow("Länge") << 2 << QStringList({"4,00", "250,00", "99,00"})
                               << QStringList({"4", "250", "100"});
        QTest::newRow("Stück") << 1 << QStringList({"3,00", "250,00", "99,00"})
                               << QStringList({"3", "100", "100"});
        QTest::newRow("leere Maße")
            << 3 << QStringList({"1,00", "", ""}) << QStringList({"1", "100", "100"});
        QTest::newRow("keine Zahlen")
            << 3 << QStringList({"x", "y", "z"}) << QStringList({"1", "100", "100"});
        QTest::newRow("negativ") << 3 << QStringList({"-3,50", "-2,50", "-2"})
                                 << QStringList({"1", "1", "1"});
    }
    void zeileLesen() {
        QFETCH(int, spalten);
        QFETCH(QStringList, zellen);
        QFETCH(QStringList, werte);
        auto mass = massgitter(3);
        for (int spalte = 0; spalte < 3; ++spalte)
            mass->SetCells(spalte, 1, zellen[spalte]);
        mass->SetColCount(spalten);
        const TMassZeile zeile = MassZeileLesen(*mass, 1);
        QCOMPARE(QStringList({zeile.Menge, zeile.MassX, zeile.MassY}), werte);
    }

    void belegteZeilen() {
        auto mass = massgitter(3);
        mass->SetCells(0, 0, "Menge");
        mass->SetCells(0, 1, "1,00");
        mass->SetCells(1, 2, "120,00");
        mass->SetCells(0, 3, "2,00");
        mass->SetCells(0, 99, "5,00");
        QCOMPARE(BelegteMassZeilen(*mass), QList<int>({1, 3, 99}));
    }

    // The article number only on the first position; no stock bookings, whatever the row held.
    void positionAnlegen() {
        auto grid = tabelle();
        grid->SetCells(P::Lagerbuchungen, 2, "LB-1");
        const TMultiArtikel artikel{"5", "3", "0,Farbe,LISTE,a;b,,a", "RP210"};
        const TMassZeile masse{"2,5", "120", "100"};
        MultiPositionAnlegen(*grid, 1, artikel, masse, "farbe\tb", true);
        MultiPositionAnlegen(*grid, 2, artikel, masse, "farbe\tb", false);
        for (int zeile : {1, 2}) {
            QCOMPARE(grid->Cells(P::Typ, zeile), QString("3"));
            QCOMPARE(grid->Cells(P::ArtikelID, zeile), QString("5"));
            QCOMPARE(grid->Cells(P::Eigenschaften, zeile), artikel.PropertyListCode);
            QCOMPARE(grid->Cells(P::EigenschaftenWerte, zeile), QString("farbe\tb"));
            QCOMPARE(grid->Cells(P::Menge, zeile), QString("2,5"));
            QCOMPARE(grid->Cells(P::MassX, zeile), QString("120"));
            QCOMPARE(grid->Cells(P::PreisFest, zeile), QString("0"));
            QCOMPARE(grid->Cells(P::BetragNetto, zeile), QString("0"));
            QCOMPARE(grid->Cells(P::Lagerbuchungen, zeile), QString());
            QCOMPARE(grid->Cells(P::Matchcode, zeile), QString());
        }
        QCOMPARE(grid->Cells(P::Artikelnummer, 1), QString("RP210"));
        QCOMPARE(grid->Cells(P::Artikelnummer, 2), QString());
    }

    void gewaehlt() {
        const QStringList werte = {"farbe\tbraun", "ohne tab", "antrieb\tGurt", "farbe\tgold"};
        QString wert;
        QVERIFY(GewaehlterWert(werte, "Farbe", wert));
        QCOMPARE(wert, QString("gold"));
        QVERIFY(GewaehlterWert(werte, "ANTRIEB", wert));
        QCOMPARE(wert, QString("Gurt"));
        QVERIFY(!GewaehlterWert(werte, "ohne tab", wert));
        QVERIFY(!GewaehlterWert({}, "Farbe", wert));
    }
};

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TestMehrfach test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mehrfach.moc"

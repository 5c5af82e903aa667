/*
 * Drives TStringGrid and TDrawGrid through QtTest as real offscreen windows, checking sparse cell
 * storage, the fixed header row and fixed columns, scrolling and its OnTopLeftChanged reports, the
 * selection rules, the key and double-click hooks, partial repainting, platform colour values and
 * stretched pictures. Most slots build a shown grid with gitter(), then act on it with QTest mouse
 * and key events or with setters. They compare what the grid reports, or what hook lambdas have
 * recorded in captured locals. mitte() and klick() turn grid cells into viewport pixels, so they
 * depend on the geometry fixed in gitter(). Each slot owns its grid, so no grid state passes from
 * one slot to the next.
 */
#include "platform/Fehler.h"
#include "platform/gui/DrawGrid.h"
#include "platform/gui/StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// The grids as real windows (offscreen): 400 x 176 pixels without frame, a header band of
// 16 pixels and rows of 16 pixels, so ten data rows are in view.
class TestStringGrid : public QObject {
    Q_OBJECT

private slots:
    // Each data-driven slot has a matching _data slot that QtTest runs first to fill the rows the
    // slot fetches.
    void grosseTabelle();
    void verborgeneSpalten_data();
    void verborgeneSpalten();
    void festeZeileAlsKopf();
    void festeZeilenGrenzen();
    void sichtbareZeilen();
    void teilweiseImBlick();
    void topLeftChanged_data();
    void topLeftChanged();
    void topLeftWaagrecht();
    void topLeftGesperrt();
    void topLeftNichtVerschachtelt();
    void auswahlVerweigert();
    void ziehenVerweigert();
    void festeSpalten();
    void setRowOhneAuswahlHandler();
    void doppelklick();
    void getrennteAuswahl();
    void bereichsAuswahl();
    void kuerzenVerwirftZellen();
    void zeichnenNurSichtbar();
    void schreibenMaltNurDieZelle();
    void tastenVorDemGitter();
    void gesperrtesGitter();
    void farben_data();
    void farben();
    void bildGestreckt();
    void drawGridZellen();
    void drawGridAuswahl();

private:
    // gitter() yields a shown grid or null; mitte() gives the viewport pixel at a cell's centre;
    // klick() left-clicks that pixel.
    static std::unique_ptr<TStringGrid> gitter(int zeilen);
    static void klick(TGitter& g, int spalte, int zeile, Qt::KeyboardModifiers tasten = {});
    static QPoint mitte(const TGitter& g, int spalte, int zeile);
};

// The geometry set here (no frame, 11 columns of 60, rows of 16, a 176-pixel-high widget) is what
// the counts in the slots rest on: 176 minus the 16-pixel header band leaves 160 / 16 = 10 data
// rows in view.
std::unique_ptr<TStringGrid> TestStringGrid::gitter(int zeilen) {
    auto g = std::make_unique<TStringGrid>();
    g->setFrameShape(QFrame::NoFrame);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical bar is always shown so the scroll-bar cases in topLeftChanged have a bar to
    // click and drag, while the hidden horizontal bar takes no height from the rows.
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->SetColCount(11);
    g->SetDefaultColWidth(60);
    g->SetDefaultRowHeight(16);
    g->SetRowCount(zeilen);
    // Row 0 becomes the header band, so data rows start at 1.
    g->SetFixedRows(1);
    g->resize(400, 176);
    g->show();
    // A null result makes each caller's QVERIFY(g) fail instead of testing a window that never
    // appeared.
    if (!QTest::qWaitForWindowExposed(g.get()))
        return nullptr;
    return g;
}

QPoint TestStringGrid::mitte(const TGitter& g, int spalte, int zeile) {
    // The view counts only rows below the fixed ones, so with one fixed row grid row 3 is view row
    // 2; its position and height are then read from the view.
    const int ansicht = zeile - g.FixedRows();
    return QPoint(g.columnViewportPosition(spalte) + g.columnWidth(spalte) / 2,
                  g.rowViewportPosition(ansicht) + g.rowHeight(ansicht) / 2);
}

void TestStringGrid::klick(TGitter& g, int spalte, int zeile, Qt::KeyboardModifiers tasten) {
    // Clicks go to the viewport, the widget that holds the cells, not to the grid frame.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, tasten, mitte(g, spalte, zeile));
}

// Needs no window: only storage is tested.
void TestStringGrid::grosseTabelle() {
    TStringGrid g;
    g.SetColCount(11);
    g.SetRowCount(100000);
    QCOMPARE(g.RowCount(), 100000);
    g.SetCells(4, 99999, "letzte");
    g.SetCells(5, 99998, "vorletzte");
    g.SetCells(6, 99998, "x");
    // Writing an empty string removes the entry, so BelegteZellen counts only the two cells that
    // hold text.
    g.SetCells(6, 99998, ""); // emptying frees the cell
    QCOMPARE(g.BelegteZellen(), 2);
    QCOMPARE(g.Cells(4, 99999), QString("letzte"));
    QCOMPARE(g.Cells(5, 99998), QString("vorletzte"));
    QCOMPARE(g.Cells(4, 50000), QString());
    // Row 100000 and column 11 lie just past the last index of 100000 rows and 11 columns; reads
    // there, and at negative indices, give an empty string.
    QCOMPARE(g.Cells(4, 100000), QString());
    QCOMPARE(g.Cells(11, 1), QString());
    QCOMPARE(g.Cells(-1, -1), QString());
    // Writes outside the grid are dropped, so the count stays at 2.
    g.SetCells(4, 100000, "daneben");
    g.SetCells(11, 5, "daneben");
    QCOMPARE(g.BelegteZellen(), 2);
}

void TestStringGrid::verborgeneSpalten_data() {
    QTest::addColumn<int>("breite");
    QTest::addColumn<bool>("verborgen");
    // Both -1 and 0 hide the column, yet ColWidths reports the value as given.
    QTest::newRow("-1") << -1 << true;
    QTest::newRow("0") << 0 << true;
    QTest::newRow("50") << 50 << false;
}

void TestStringGrid::verborgeneSpalten() {
    QFETCH(int, breite);
    QFETCH(bool, verborgen);
    auto g = gitter(100);
    QVERIFY(g);
    QSet<int> gemalt;
    // Records which columns the paint pass reaches; a hidden column is never drawn.
    g->OnDrawCell = [&](QPainter&, int col, int, const QRect&, TZellZustand) {
        gemalt.insert(col);
    };
    g->SetColWidths(0, breite);
    // repaint() paints at once, so gemalt is filled before the next comparison.
    g->viewport()->repaint();
    QCOMPARE(g->ColWidths(0), breite);
    QCOMPARE(gemalt.contains(0), !verborgen);
    QVERIFY(gemalt.contains(1));
    // A positive width shows the column again.
    g->SetColWidths(0, 70);
    QCOMPARE(g->ColWidths(0), 70);
    gemalt.clear();
    g->viewport()->repaint();
    QVERIFY(gemalt.contains(0));
}

void TestStringGrid::festeZeileAlsKopf() {
    auto g = gitter(5);
    QVERIFY(g);
    // Text in fixed row 0 is served as header data of the horizontal header rather than drawn in
    // the viewport.
    g->SetCells(4, 0, "Dokument");
    g->SetCells(4, 1, "erste");
    QVERIFY(g->horizontalHeader()->isVisible());
    QCOMPARE(g->horizontalHeader()->height(), 16);
    QCOMPARE(g->model()->headerData(4, Qt::Horizontal).toString(), QString("Dokument"));
    // TopRow starts at the first row below the fixed one.
    QCOMPARE(g->TopRow(), 1);
    klick(*g, 4, 1);
    QCOMPARE(g->Row(), 1);
    // The first row under the header band is row 1.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(250, 3));
    QCOMPARE(g->Row(), 1);
    QCOMPARE(g->Cells(4, g->Row()), QString("erste"));

    // Without the fixed row, row 0 is an ordinary row at the top; its texts stay.
    g->SetFixedRows(0);
    QVERIFY(!g->horizontalHeader()->isVisible());
    QCOMPARE(g->TopRow(), 0);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(250, 3));
    QCOMPARE(g->Row(), 0);
    QCOMPARE(g->Cells(4, 0), QString("Dokument"));
    // Fixing the row again puts its kept text back into the header.
    g->SetFixedRows(1);
    QCOMPARE(g->model()->headerData(4, Qt::Horizontal).toString(), QString("Dokument"));
    QCOMPARE(g->Cells(4, 1), QString("erste"));

    // The header height and the height of row 0 are one value: setting one sets the other.
    g->SetHeaderHeight(22);
    QCOMPARE(g->RowHeights(0), 22);
    QCOMPARE(g->horizontalHeader()->height(), 22);
    // Only row 2 grows; row 3 keeps the default of 16.
    g->SetRowHeights(2, 200);
    QCOMPARE(g->RowHeights(2), 200);
    QCOMPARE(g->RowHeights(3), 16);
}

void TestStringGrid::festeZeilenGrenzen() {
    TStringGrid g;
    g.SetRowCount(0);
    // Both an empty grid and two fixed rows out of three are refused with EFehler.
    QVERIFY_THROWS_EXCEPTION(EFehler, g.SetFixedRows(1));
    g.SetRowCount(3);
    QVERIFY_THROWS_EXCEPTION(EFehler, g.SetFixedRows(2));
    // Leaves row 0 as a header holding text, which the steps below must drop along with the rows.
    g.SetFixedRows(1);
    g.SetCells(0, 0, "Kopf");
    // An empty list: no header band and no rows.
    g.SetFixedRows(0);
    g.SetRowCount(0);
    QCOMPARE(g.RowCount(), 0);
    QCOMPARE(g.TopRow(), 0);
    QCOMPARE(g.Cells(0, 0), QString());
    // A row count below the fixed rows takes the fixed row away.
    g.SetRowCount(3);
    g.SetFixedRows(1);
    // Shrinking the rows below the fixed count lowers FixedRows as well instead of throwing.
    g.SetRowCount(0);
    QCOMPARE(g.FixedRows(), 0);
}

void TestStringGrid::sichtbareZeilen() {
    auto g = gitter(100000);
    QVERIFY(g);
    QCOMPARE(g->VisibleRowCount(), 10);
    QCOMPARE(g->TopRow(), 1);
    // SetTopRow clamps its argument: 1000000 ends at 100000 - 10 = 99990, the last full page, and
    // 0 becomes 1, the first row that is not fixed.
    g->SetTopRow(500);
    QCOMPARE(g->TopRow(), 500);
    g->SetTopRow(1000000);
    QCOMPARE(g->TopRow() + g->VisibleRowCount(), g->RowCount());
    g->SetTopRow(0);
    QCOMPARE(g->TopRow(), 1);
}

// The rows of which any part is in view: at the top with the row cut at the bottom edge, at
// the end of the list (where the last row ends at the bottom edge) with the row above the top
// row, cut at the top; taken from the grid's size also while it is hidden.
void TestStringGrid::teilweiseImBlick() {
    auto g = gitter(1000);
    QVERIFY(g);
    // 168 / 16 = 10.5, so ten full rows and half of an eleventh are in view.
    g->resize(400, 16 + 168); // 10.5 rows below the header band
    QCOMPARE(g->ErsteZeileImBlick(), 1);
    QCOMPARE(g->ZeilenImBlick(), 11);
    g->SetTopRow(1000000);
    // At the end the top row is 1000 - 10 = 990, and the cut row above it, 989, is the first in
    // view: 989 + 11 = 1000.
    QCOMPARE(g->TopRow(), 1000 - 10);
    QCOMPARE(g->ErsteZeileImBlick(), g->TopRow() - 1);
    QCOMPARE(g->ErsteZeileImBlick() + g->ZeilenImBlick(), g->RowCount());
    g->SetTopRow(500);
    QCOMPARE(g->ErsteZeileImBlick(), 500);
    QCOMPARE(g->ZeilenImBlick(), 11);
    g->resize(400, 16 + 160); // whole rows
    QCOMPARE(g->ZeilenImBlick(), 10);
    g->hide();
    g->resize(400, 16 + 184);
    // A hidden grid still counts from its size: 184 / 16 = 11.5, so 12 rows.
    QCOMPARE(g->ZeilenImBlick(), 12);
}

namespace {
// The cases of topLeftChanged, carried as int in its data rows.
enum Aktion {
    Rad,
    BildAb,
    TopRowSetzen,
    TopRowGleich,
    Rollbalken,
    BalkenKlick,
    Ziehen,
    ZeilenWeniger,
    Schreiben
};
}

void TestStringGrid::topLeftChanged_data() {
    QTest::addColumn<int>("aktion");
    // How many times OnTopLeftChanged must fire; 0 also means TopRow must stay put.
    QTest::addColumn<int>("erwartet");
    QTest::addColumn<bool>("eingabe"); // reported as the user's input
    QTest::newRow("wheel step") << int(Rad) << 1 << true;
    QTest::newRow("PageDown") << int(BildAb) << 1 << true;
    QTest::newRow("SetTopRow") << int(TopRowSetzen) << 1 << false;
    QTest::newRow("SetTopRow to the same row") << int(TopRowGleich) << 0 << false;
    QTest::newRow("scroll bar set by the program") << int(Rollbalken) << 1 << false;
    // The thumb sits near the top with TopRow 5000 of 100000, so a click 20 pixels above the bar's
    // bottom lands below it.
    QTest::newRow("scroll bar clicked below its thumb") << int(BalkenKlick) << 1 << true;
    // Many slider positions while the thumb is held must still give a single report.
    QTest::newRow("thumb dragged over many rows") << int(Ziehen) << 1 << true;
    // 200 rows lie below the top row 5000, so the grid must move its top row itself, and that move
    // is not input.
    QTest::newRow("row count below the top row") << int(ZeilenWeniger) << 1 << false;
    // Writing into visible cells does not move the view.
    QTest::newRow("cell writes in view") << int(Schreiben) << 0 << false;
}

void TestStringGrid::topLeftChanged() {
    QFETCH(int, aktion);
    QFETCH(int, erwartet);
    QFETCH(bool, eingabe);
    auto g = gitter(100000);
    QVERIFY(g);
    // The start position is set before the hook exists, so it is not counted; row 5002 keeps the
    // current cell inside the page.
    g->SetTopRow(5000);
    g->SetRow(5002);
    int aufrufe = 0;
    bool durchEingabe = false;
    g->OnTopLeftChanged = [&] {
        ++aufrufe;
        // TopLeftDurchEingabe is read inside the hook, the only place where it may be true.
        durchEingabe = g->TopLeftDurchEingabe();
    };
    const int vorher = g->TopRow();
    switch (aktion) {
    case Rad: {
        const QPoint pos(100, 50);
        // A delta of -120 is one wheel notch towards the end of the list.
        QWheelEvent rad(pos, g->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(g->viewport(), &rad);
        break;
    }
    case BildAb:
        QTest::keyClick(g.get(), Qt::Key_PageDown);
        break;
    case TopRowSetzen:
        g->SetTopRow(7000);
        break;
    case TopRowGleich:
        g->SetTopRow(vorher);
        break;
    case Rollbalken:
        // Setting the bar's value from code moves rows without counting as input.
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->value() + 40);
        break;
    case BalkenKlick: {
        QScrollBar* balken = g->verticalScrollBar();
        QTest::mouseClick(balken, Qt::LeftButton, {},
                          QPoint(balken->width() / 2, balken->height() - 20));
        break;
    }
    case Ziehen: {
        QScrollBar* balken = g->verticalScrollBar();
        balken->setSliderDown(true);
        // Each position is computed from value(), so the thumb moves over many rows before it is
        // let go.
        for (int schritt = 1; schritt <= 20; ++schritt)
            balken->setSliderPosition(balken->value() + schritt * 100);
        balken->setSliderDown(false);
        break;
    }
    case ZeilenWeniger:
        g->SetRowCount(200);
        break;
    case Schreiben:
        for (int zeile = vorher; zeile < vorher + g->VisibleRowCount(); ++zeile)
            g->SetCells(4, zeile, QString::number(zeile));
        break;
    }
    // Flushes queued events so a deferred hook call would have run before counting.
    QCoreApplication::processEvents();
    QCOMPARE(aufrufe, erwartet);
    QCOMPARE(g->TopRow() != vorher, erwartet > 0);
    QCOMPARE(durchEingabe, eingabe);
    // Outside the hook nothing counts as input.
    QVERIFY(!g->TopLeftDurchEingabe());
    // A later programmatic move must report false, so the input flag does not linger from the
    // previous case.
    g->SetTopRow(g->TopRow() + 3);
    QCOMPARE(durchEingabe, false);
}

void TestStringGrid::topLeftWaagrecht() {
    auto g = gitter(100);
    QVERIFY(g);
    int aufrufe = 0;
    g->OnTopLeftChanged = [&] { ++aufrufe; };
    // Hiding columns of an unscrolled view leaves LeftCol.
    g->SetColWidths(0, -1);
    g->SetColWidths(1, -1);
    QCOMPARE(g->LeftCol(), 0);
    QCOMPARE(aufrufe, 0);
    // With columns 0 and 1 hidden, scroll value 2 lands on column 4, two columns past the first
    // shown column 2.
    g->horizontalScrollBar()->setValue(2);
    QCOMPARE(g->LeftCol(), 4);
    QCOMPARE(aufrufe, 1);
    g->horizontalScrollBar()->setValue(0);
    QCOMPARE(g->LeftCol(), 0);
    QCOMPARE(aufrufe, 2);
}

void TestStringGrid::topLeftGesperrt() {
    auto g = gitter(100000);
    QVERIFY(g);
    g->SetTopRow(5000);
    int aufrufe = 0;
    g->OnTopLeftChanged = [&] { ++aufrufe; };
    {
        // While sperre lives no top-left change is reported, even for these resets of rows and the
        // fixed row.
        TGitter::TopLeftSperre sperre(*g);
        g->SetRowCount(50);
        g->SetFixedRows(0);
        g->SetRowCount(0);
        g->SetRowCount(3000);
        g->SetFixedRows(1);
    }
    // After the scope, processEvents shows no delayed report either, while TopRow has fallen back
    // to 1.
    QCoreApplication::processEvents();
    QCOMPARE(aufrufe, 0);
    QCOMPARE(g->TopRow(), 1);
    // Once the lock is gone, moves are reported again.
    g->SetTopRow(100);
    QCOMPARE(aufrufe, 1);
}

void TestStringGrid::topLeftNichtVerschachtelt() {
    // A load inside the handler that changes the row count must not call it again.
    auto g = gitter(100000);
    QVERIFY(g);
    int aufrufe = 0;
    g->OnTopLeftChanged = [&] {
        ++aufrufe;
        // Halving 100000 gives 50000 rows, which pulls top row 90000 down to 49990; that move
        // happens inside the hook and must not call it again.
        g->SetRowCount(g->RowCount() / 2);
        g->SetCells(4, g->TopRow(), "geladen");
    };
    g->SetTopRow(90000);
    QCoreApplication::processEvents();
    QCOMPARE(aufrufe, 1);
    QCOMPARE(g->RowCount(), 50000);
    // The view ends on the last full page: 49990 + 10 = 50000.
    QCOMPARE(g->TopRow() + g->VisibleRowCount(), 50000);
}

void TestStringGrid::auswahlVerweigert() {
    auto g = gitter(100);
    QVERIFY(g);
    g->SetRowSelect(true);
    // Row 2 becomes current before any refusing handler is in place.
    klick(*g, 4, 2);
    bool erlauben = false;
    QList<QPoint> gefragt;
    // canSelect is an output parameter; the handler learns each cell the grid wants to make
    // current.
    g->OnSelectCell = [&](int col, int row, bool& canSelect) {
        gefragt.append(QPoint(col, row));
        canSelect = erlauben;
    };
    klick(*g, 5, 3);
    QCOMPARE(gefragt, QList<QPoint>{QPoint(5, 3)});
    // A refused click leaves row 2 current and row 3 unselected.
    QCOMPARE(g->Row(), 2);
    QVERIFY(!g->IsRowSelected(3));
    // The Down key asks for row 3 as well and is refused the same way.
    QTest::keyClick(g.get(), Qt::Key_Down);
    QCOMPARE(g->Row(), 2);
    QCOMPARE(gefragt.size(), 2);
    QCOMPARE(gefragt.last().y(), 3);

    erlauben = true;
    klick(*g, 5, 3);
    QCOMPARE(g->Row(), 3);
    QCOMPARE(g->Col(), 5);
    QTest::keyClick(g.get(), Qt::Key_Down);
    QCOMPARE(g->Row(), 4);
    QCOMPARE(gefragt.last(), QPoint(5, 4));
    // Clicking the current cell again asks too: the keyboard may have made it current.
    const auto anzahl = gefragt.size();
    klick(*g, 5, 4);
    QCOMPARE(gefragt.size(), anzahl + 1);
    QCOMPARE(gefragt.last(), QPoint(5, 4));
}

void TestStringGrid::ziehenVerweigert() {
    auto g = gitter(100);
    QVERIFY(g);
    g->SetRowSelect(true);
    g->SetRangeSelect(true);
    QList<int> gefragt;
    g->OnSelectCell = [&](int, int row, bool& canSelect) {
        gefragt.append(row);
        // Only row 6 is refused, so the drag stops on row 5.
        canSelect = row != 6;
    };
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, mitte(*g, 4, 2));
    QTest::mouseMove(g->viewport(), mitte(*g, 4, 5));
    QTest::mouseMove(g->viewport(), mitte(*g, 4, 6));
    // Moving 3 pixels inside row 6 stays in the same cell and must not ask again, hence exactly
    // {2, 5, 6}.
    QTest::mouseMove(g->viewport(), mitte(*g, 4, 6) + QPoint(3, 0));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, mitte(*g, 4, 6) + QPoint(3, 0));
    QCOMPARE(gefragt, (QList<int>{2, 5, 6}));
    QCOMPARE(g->Row(), 5);
    QCOMPARE(g->SelectionTop(), 2);
    QCOMPARE(g->SelectionBottom(), 5);

    // After a refused press, dragging selects nothing either.
    g->OnSelectCell = [&](int, int, bool& canSelect) { canSelect = false; };
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, mitte(*g, 4, 8));
    QTest::mouseMove(g->viewport(), mitte(*g, 4, 9));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, mitte(*g, 4, 9));
    QCOMPARE(g->Row(), 5);
    QCOMPARE(g->SelectionBottom(), 5);
}

void TestStringGrid::festeSpalten() {
    auto g = gitter(100);
    QVERIFY(g);
    // Columns 0 and 1 are fixed; column 1 is hidden too.
    g->SetFixedCols(2);
    g->SetColWidths(1, -1);
    // Data cells in columns 0 and 1 are drawn with Fest set, all others without it.
    g->OnDrawCell = [&](QPainter&, int col, int row, const QRect&, TZellZustand zustand) {
        if (row > 0)
            QCOMPARE(zustand.Fest, col < 2);
    };
    int gefragt = 0;
    // OnSelectCell must never be asked about a fixed column.
    g->OnSelectCell = [&](int col, int, bool&) {
        QVERIFY(col >= 2);
        ++gefragt;
    };
    g->viewport()->repaint();
    // A click on a fixed cell neither asks nor selects.
    klick(*g, 0, 3);
    QCOMPARE(gefragt, 0);
    QVERIFY(!g->IsRowSelected(3));
    klick(*g, 2, 3);
    QCOMPARE(g->Col(), 2);
    QTest::keyClick(g.get(), Qt::Key_Left);
    // Left and Home stop at column 2, the first column that is not fixed, and ask nothing.
    QTest::keyClick(g.get(), Qt::Key_Home);
    QCOMPARE(g->Col(), 2);
    QCOMPARE(gefragt, 1);
    const QImage schirm = g->viewport()->grab().toImage();
    // Fixed cells are painted in the button face colour.
    QCOMPARE(schirm.pixelColor(mitte(*g, 0, 5)), clBtnFace());
    QTest::keyClick(g.get(), Qt::Key_Right);
    QCOMPARE(g->Col(), 3);
}

void TestStringGrid::setRowOhneAuswahlHandler() {
    auto g = gitter(100000);
    QVERIFY(g);
    g->SetRowSelect(true);
    // Column 0 is hidden, used below as a current column that is not shown.
    g->SetColWidths(0, -1);
    int gefragt = 0;
    g->OnSelectCell = [&](int, int, bool&) { ++gefragt; };
    // SetRow moves the current row without asking OnSelectCell, checked by gefragt staying 0.
    g->SetRow(7);
    QCOMPARE(g->Row(), 7);
    QVERIFY(g->IsRowSelected(7));
    // Row 50000 is far below the first page, so the grid must scroll it into view.
    g->SetRow(50000);
    QCOMPARE(g->Row(), 50000);
    QVERIFY(g->TopRow() <= 50000 && 50000 < g->TopRow() + g->VisibleRowCount());
    // A current cell in a hidden column still brings its row into view.
    g->SetCol(0);
    g->SetRow(20);
    QCOMPARE(g->Col(), 0);
    QVERIFY(g->TopRow() <= 20 && 20 < g->TopRow() + g->VisibleRowCount());
    // The header row and a row past the end are ignored, leaving row 20 current.
    g->SetRow(0);      // the header row
    g->SetRow(100000); // past the end
    QCOMPARE(g->Row(), 20);
    QCOMPARE(gefragt, 0);
}

void TestStringGrid::doppelklick() {
    auto g = gitter(5);
    QVERIFY(g);
    int aufrufe = 0;
    g->OnDblClick = [&] { ++aufrufe; };
    // A double click on a data cell fires OnDblClick once and makes its row current.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, mitte(*g, 4, 2));
    QCOMPARE(aufrufe, 1);
    QCOMPARE(g->Row(), 2);
    // Double clicks on the header must not fire the hook.
    QTest::mouseDClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(30, 8));
    QCOMPARE(aufrufe, 1);
    // Below the last row.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, QPoint(30, 150));
    QCOMPARE(aufrufe, 1);
    // On a column divider: no measuring of the column either.
    const int rand = g->columnViewportPosition(1) - 1;
    QTest::mouseDClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(rand, 8));
    // Column 0 keeps its width of 60, so a double click on the divider does not fit it to its
    // content.
    QCOMPARE(g->ColWidths(0), 60);
    QCOMPARE(aufrufe, 1);
}

void TestStringGrid::getrennteAuswahl() {
    auto g = gitter(100);
    QVERIFY(g);
    g->SetRowSelect(true);
    g->SetDisjunctRowSelect(true);
    klick(*g, 4, 2);
    // With disjunct selection Ctrl+click adds single rows without the rows between.
    klick(*g, 4, 5, Qt::ControlModifier);
    klick(*g, 4, 7, Qt::ControlModifier);
    for (int zeile = 0; zeile < 10; ++zeile)
        QCOMPARE(g->IsRowSelected(zeile), zeile == 2 || zeile == 5 || zeile == 7);
    QCOMPARE(g->SelectionTop(), 2);
    // SelectionTop and SelectionBottom span the outermost selected rows, gaps included.
    QCOMPARE(g->SelectionBottom(), 7);
    // A second Ctrl+click on a selected row removes it.
    klick(*g, 4, 5, Qt::ControlModifier);
    QVERIFY(!g->IsRowSelected(5));

    // Rewriting the rows and hiding the window keep the selection.
    for (int spalte = 0; spalte < g->ColCount(); ++spalte)
        g->SetCells(spalte, 7, QString("neu %1").arg(spalte));
    g->hide();
    QVERIFY(g->IsRowSelected(2));
    QVERIFY(g->IsRowSelected(7));
    // A plain click starts a new selection.
    g->show();
    klick(*g, 4, 3);
    QVERIFY(g->IsRowSelected(3));
    QVERIFY(!g->IsRowSelected(2));
    QVERIFY(!g->IsRowSelected(7));
}

void TestStringGrid::bereichsAuswahl() {
    auto g = gitter(100);
    QVERIFY(g);
    g->SetRowSelect(true);
    g->SetRangeSelect(true);
    klick(*g, 4, 3);
    // Shift+click selects the whole span from the current row 3 to row 6.
    klick(*g, 4, 6, Qt::ShiftModifier);
    QCOMPARE(g->SelectionTop(), 3);
    QCOMPARE(g->SelectionBottom(), 6);
    for (int zeile = 1; zeile < 9; ++zeile)
        QCOMPARE(g->IsRowSelected(zeile), zeile >= 3 && zeile <= 6);
    // Without disjunct selection Ctrl+click does not add a separate row.
    klick(*g, 4, 8, Qt::ControlModifier);
    QCOMPARE(g->SelectionBottom(), 8);
    for (int zeile = g->SelectionTop(); zeile <= g->SelectionBottom(); ++zeile)
        QVERIFY(g->IsRowSelected(zeile));
    // Only one row without range selection.
    g->SetRangeSelect(false);
    klick(*g, 4, 2);
    klick(*g, 4, 4, Qt::ShiftModifier);
    QCOMPARE(g->SelectionTop(), 4);
    QCOMPARE(g->SelectionBottom(), 4);
}

void TestStringGrid::kuerzenVerwirftZellen() {
    auto g = gitter(100);
    QVERIFY(g);
    g->SetRowSelect(true);
    g->SetCells(4, 3, "bleibt");
    g->SetCells(4, 8, "weg");
    g->SetCells(5, 50, "weg");
    // Row 8 gets a height and a selection so the test can show both are reset when the row is cut
    // off.
    g->SetRowHeights(8, 200);
    g->SetRow(8);
    QVERIFY(g->IsRowSelected(8));
    // Six rows keep rows 0 to 5; the cells in rows 8 and 50 are dropped, leaving one cell.
    g->SetRowCount(6);
    QCOMPARE(g->BelegteZellen(), 1);
    QCOMPARE(g->Cells(4, 8), QString());
    // Growing again brings back empty rows of default height with no selection.
    g->SetRowCount(100);
    QCOMPARE(g->Cells(4, 3), QString("bleibt"));
    QCOMPARE(g->Cells(4, 8), QString());
    QCOMPARE(g->Cells(5, 50), QString());
    QCOMPARE(g->RowHeights(8), 16);
    QVERIFY(!g->IsRowSelected(8));
    // Fewer columns drop their cells as well.
    g->SetColCount(4);
    g->SetColCount(11);
    QCOMPARE(g->Cells(4, 3), QString());
}

void TestStringGrid::zeichnenNurSichtbar() {
    auto g = gitter(100000);
    QVERIFY(g);
    g->SetTopRow(90000);
    QSet<int> zeilen;
    int kopfZellen = 0;
    // Header cells come through with row 0 and Fest set; all other rows are collected.
    g->OnDrawCell = [&](QPainter&, int, int row, const QRect&, TZellZustand zustand) {
        if (row == 0) {
            QVERIFY(zustand.Fest);
            ++kopfZellen;
        } else {
            zeilen.insert(row);
        }
    };
    g->viewport()->repaint();
    // The header is a widget of its own, so it is repainted on its own.
    g->horizontalHeader()->viewport()->repaint();
    QVERIFY(!zeilen.isEmpty());
    // Ten full rows and at most one cut row may be drawn: rows 90000 to 90010.
    QVERIFY(zeilen.size() <= g->VisibleRowCount() + 1);
    for (int zeile : zeilen)
        QVERIFY2(zeile >= 90000 && zeile <= 90000 + g->VisibleRowCount(),
                 qPrintable(QString::number(zeile)));
    QVERIFY(zeilen.contains(90000));
    // At most one header call per column.
    QVERIFY(kopfZellen > 0 && kopfZellen <= g->ColCount());
}

void TestStringGrid::schreibenMaltNurDieZelle() {
    auto g = gitter(100000);
    QVERIFY(g);
    // Flushes the first paint of the window, so only paints caused by the writes below are
    // counted.
    QCoreApplication::processEvents();
    QList<QPoint> gemalt;
    g->OnDrawCell = [&](QPainter&, int col, int row, const QRect&, TZellZustand) {
        gemalt.append(QPoint(col, row));
    };
    // Row 5000 is out of view, so writing it causes no paint.
    g->SetCells(4, 5000, "weit weg");
    QCoreApplication::processEvents();
    QVERIFY(gemalt.isEmpty());
    g->SetCells(4, 3, "im Blick");
    QCoreApplication::processEvents();
    QVERIFY(!gemalt.isEmpty());
    // A write in view repaints only cells of its own row.
    for (const QPoint& zelle : gemalt)
        QCOMPARE(zelle.y(), 3);
}

void TestStringGrid::tastenVorDemGitter() {
    auto g = gitter(100);
    QVERIFY(g);
    g->SetRow(3);
    QList<int> tasten;
    // OnKeyDown sees each key before the grid; setting handled keeps the grid from acting on it.
    g->OnKeyDown = [&](int key, Qt::KeyboardModifiers modifiers, bool& handled) {
        // Pressing Ctrl alone for Ctrl+A also comes through and is left out of the list.
        if (key != Qt::Key_Control)
            tasten.append(key);
        handled = key == Qt::Key_Down || (key == Qt::Key_A && modifiers == Qt::ControlModifier);
    };
    QTest::keyClick(g.get(), Qt::Key_Down);
    // Down is handled by the hook, so the row stays 3; Up is not, so the grid moves to 2.
    QCOMPARE(g->Row(), 3);
    QTest::keyClick(g.get(), Qt::Key_Up);
    QCOMPARE(g->Row(), 2);
    g->SetRangeSelect(true);
    QTest::keyClick(g.get(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A is handled by the hook, so no select-all takes place.
    QVERIFY(!g->IsRowSelected(5));
    QTest::keyClick(g.get(), Qt::Key_Return);
    // Return is passed on, yet the hook still saw it.
    QCOMPARE(tasten, (QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_A, Qt::Key_Return}));
}

void TestStringGrid::gesperrtesGitter() {
    auto g = gitter(100);
    QVERIFY(g);
    int ereignisse = 0;
    g->OnSelectCell = [&](int, int, bool&) { ++ereignisse; };
    g->OnKeyDown = [&](int, Qt::KeyboardModifiers, bool&) { ++ereignisse; };
    g->OnDblClick = [&] { ++ereignisse; };
    // A disabled grid must reach none of the three hooks.
    g->SetEnabled(false);
    QVERIFY(!g->Enabled());
    // QTest warns for each event the disabled widget does not accept; the five warnings are
    // declared ignored before the clicks and the key.
    for (int i = 0; i < 5; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not accepted by receiving widget"));
    klick(*g, 4, 3);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, mitte(*g, 4, 3));
    QTest::keyClick(g.get(), Qt::Key_Down);
    QCOMPARE(ereignisse, 0);
    // Once enabled again, one click reaches OnSelectCell once.
    g->SetEnabled(true);
    klick(*g, 4, 3);
    QCOMPARE(ereignisse, 1);
}

void TestStringGrid::farben_data() {
    QTest::addColumn<int>("wert");
    QTest::addColumn<QColor>("farbe");
    // The lowest byte is red: 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    QTest::newRow("red") << 255 << QColor(255, 0, 0);
    QTest::newRow("green") << 0x00FF00 << QColor(0, 255, 0);
    QTest::newRow("blue") << 0xFF0000 << QColor(0, 0, 255);
    QTest::newRow("mixed") << 0x123456 << QColor(0x56, 0x34, 0x12);
    QTest::newRow("black") << 0 << QColor(0, 0, 0);
    // Values with a high byte set give the named platform colours, and the 0x80 form is taken as
    // well.
    QTest::newRow("clWindow") << int(0xFF000005) << clWindow();
    QTest::newRow("clActiveCaption") << int(0xFF000002) << clActiveCaption();
    QTest::newRow("clBtnFace old form") << int(0x8000000F) << clBtnFace();
    QTest::newRow("clWindowText") << int(0xFF000008) << clWindowText();
}

void TestStringGrid::farben() {
    QFETCH(int, wert);
    QFETCH(QColor, farbe);
    QCOMPARE(PlattformFarbe(wert), farbe);
}

void TestStringGrid::bildGestreckt() {
    QImage bild(2, 2, QImage::Format_RGB32);
    bild.setPixelColor(0, 0, Qt::red);
    bild.setPixelColor(1, 0, Qt::green);
    bild.setPixelColor(0, 1, Qt::blue);
    bild.setPixelColor(1, 1, Qt::yellow);
    // Both the QImage and the QPixmap overloads must give the same result.
    for (bool alsPixmap : {false, true}) {
        QImage ziel(220, 100, QImage::Format_RGB32);
        ziel.fill(Qt::white);
        {
            QPainter maler(&ziel);
            if (alsPixmap)
                TDrawGrid::BildStrecken(maler, QRect(10, 0, 200, 100), QPixmap::fromImage(bild));
            else
                TDrawGrid::BildStrecken(maler, QRect(10, 0, 200, 100), bild);
            // An empty pixmap draws nothing, so the white margins at x 0 to 9 and 210 to 219 stay
            // white.
            TDrawGrid::BildStrecken(maler, QRect(0, 0, 220, 100), QPixmap());
        }
        // The whole rectangle is covered, not kept square.
        QCOMPARE(ziel.pixelColor(5, 50), QColor(Qt::white));
        QCOMPARE(ziel.pixelColor(15, 5), QColor(Qt::red));
        QCOMPARE(ziel.pixelColor(205, 5), QColor(Qt::green));
        QCOMPARE(ziel.pixelColor(15, 95), QColor(Qt::blue));
        QCOMPARE(ziel.pixelColor(205, 95), QColor(Qt::yellow));
        QCOMPARE(ziel.pixelColor(215, 50), QColor(Qt::white));
    }
}

void TestStringGrid::drawGridZellen() {
    TDrawGrid g;
    g.setFrameShape(QFrame::NoFrame);
    // 5 columns of 80 and 2 rows of 120 fill 400x240 pixels, which fits the 420x260 window, so all
    // 10 cells are in view.
    g.SetColCount(5);
    g.SetRowCount(2);
    g.SetDefaultColWidth(80);
    g.SetDefaultRowHeight(120);
    g.resize(420, 260);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QCOMPARE(g.ColWidths(3), 80);
    QCOMPARE(g.RowHeights(1), 120);

    QImage rot(1, 1, QImage::Format_RGB32);
    rot.fill(Qt::red);
    const QPixmap bild = QPixmap::fromImage(rot);
    QSet<QPoint> gemalt;
    g.OnDrawCell = [&](QPainter& maler, int col, int row, const QRect& rechteck) {
        gemalt.insert(QPoint(col, row));
        // The item number counts five per row from 1, so cell (0,0) is item 1 and cell (1,1) is
        // item 7.
        if ((row * 5 + col + 1) % 2 == 1) // odd item numbers have a picture
            TDrawGrid::BildStrecken(maler, rechteck, bild);
    };
    g.Repaint();
    QCoreApplication::processEvents();
    // Every one of the 10 cells is drawn exactly once in this pass.
    QCOMPARE(gemalt.size(), 10);
    const QImage schirm = g.grab().toImage();
    QCOMPARE(schirm.pixelColor(40, 60), QColor(Qt::red));   // item 1
    QVERIFY(schirm.pixelColor(120, 60) != QColor(Qt::red)); // item 2
    // Pixel (158,238) lies in column 1 (80 to 159) and row 1 (120 to 239), item 7, so the picture
    // reaches the cell's lower right corner.
    QCOMPARE(schirm.pixelColor(158, 238), QColor(Qt::red)); // item 7, corner
    // Pixel (162,2) lies in column 2, row 0, item 3; the cells start at y = 0, with no header band
    // above them.
    QCOMPARE(schirm.pixelColor(162, 2), QColor(Qt::red));   // item 3, corner
}

void TestStringGrid::drawGridAuswahl() {
    TDrawGrid g;
    g.SetColCount(5);
    g.SetRowCount(3);
    g.SetDefaultColWidth(60);
    g.SetDefaultRowHeight(50);
    g.resize(320, 170);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QPoint gewaehlt(-1, -1);
    int doppelt = 0;
    g.OnSelectCell = [&](int col, int row, bool&) { gewaehlt = QPoint(col, row); };
    g.OnDblClick = [&] { ++doppelt; };
    // TDrawGrid is a TGitter, so the same click helper works on it.
    klick(g, 3, 1);
    QCOMPARE(gewaehlt, QPoint(3, 1));
    QCOMPARE(g.Col(), 3);
    QCOMPARE(g.Row(), 1);
    // A double click makes its cell current as well as firing OnDblClick once.
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, mitte(g, 2, 2));
    QCOMPARE(gewaehlt, QPoint(2, 2));
    QCOMPARE(doppelt, 1);
}

// Creates the application object and runs every private slot in order.
QTEST_MAIN(TestStringGrid)
#include "test_stringgrid.moc"

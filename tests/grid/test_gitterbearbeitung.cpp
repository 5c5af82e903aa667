/*
 * Drives a TStringGrid through real mouse and key events in a shown, active window and checks what
 * the grid reports through its hooks. Most tests build a Fenster, whose hooks append "wahl c,r"
 * for a cell select and "fertig c,r=text" for a finished edit to one shared log, so comparing the
 * log tells which hooks ran and in which order. Cell coordinates are given column first, row
 * second, with row 0 the fixed header row; the view's model indexes are one row lower, which is
 * why visualRect for grid row 2 uses model row 1. initTestCase makes German the default locale, so
 * the decimal separator is a comma, and init empties the clipboard before every test function and
 * data row. Table-driven tests list their cases in a _data slot that QtTest runs before the slot
 * of the same name.
 */
#include "platform/gui/Knopf.h"
#include "platform/gui/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QScopeGuard>
#include <QShortcut>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// The grid shaped as the position table of the project editor: 39 columns, 0-29 fixed,
// 1-29 hidden, a header row and 1000 rows of 19 pixels; columns 30-38 are 40 pixels wide.
// Beside it in the same window an edit field and a button "&Speichern". Every hook writes
// into the log, so that a test sees what ran in which order.
struct Fenster {
    // The top-level window; the grid, the field and the button are its children and are deleted
    // with it.
    QWidget fenster;
    // The grid under test, placed below the field so that focus and clicks can move between them.
    TStringGrid* g = nullptr;
    // The edit field that takes the focus away from the grid in the focus-change cases.
    QLineEdit* feld = nullptr;
    // Its click appends "knopf" to the log, so a button click can be ordered against the grid's
    // own hooks.
    TButton* knopf = nullptr;
    // Filled by the button and the grid hooks in the order they run; tests clear it after their
    // setup so only the steps under test appear.
    QStringList log;

    Fenster() {
        fenster.resize(640, 330);
        feld = new QLineEdit(&fenster);
        feld->setGeometry(0, 0, 200, 22);
        g = new TStringGrid(&fenster);
        g->setGeometry(0, 30, 600, 250);
        g->setFrameShape(QFrame::NoFrame);
        g->SetColCount(39);
        g->SetDefaultColWidth(40);
        g->SetDefaultRowHeight(19);
        g->SetRowCount(1000);
        g->SetFixedRows(1);
        g->SetFixedCols(30);
        // A width of -1 hides a column; the tests treat such columns as having no place on screen
        // and as skipped by Tab and paste.
        for (int spalte = 1; spalte <= 29; ++spalte)
            g->SetColWidths(spalte, -1);
        // Column 0 is the only visible fixed column, 20 pixels wide, so the first non-fixed column
        // 30 starts at x = 20 in the viewport.
        g->SetColWidths(0, 20);
        g->SetRowSelect(true);
        g->SetRangeSelect(true);
        g->SetEditing(true);
        g->SetTabs(true);
        g->SetRowMoving(true);
        g->SetCells(30, 0, "Pos.");
        // The "&" gives the button the mnemonic Alt+S that the KnopfKuerzel case presses from
        // inside the cell editor.
        knopf = new TButton("&Speichern", &fenster);
        knopf->setGeometry(220, 290, 100, 26);
        QObject::connect(knopf, &QPushButton::clicked, [this] { log << "knopf"; });
        // The hook leaves its bool& untouched, so every cell may become current;
        // tabOhneSprungUndOhneEditor swaps in a hook that refuses one.
        g->OnSelectCell = [this](int c, int r, bool&) {
            log << QString("wahl %1,%2").arg(c).arg(r);
        };
        // The cell is read inside the hook, so the log shows the text that was committed, e.g.
        // "fertig 33,2=7" after typing 7.
        g->OnEditCellDone = [this](int c, int r) {
            log << QString("fertig %1,%2=%3").arg(c).arg(r).arg(g->Cells(c, r));
        };
    }

    // Keyboard tests need the window active, otherwise the key events and focus changes they send
    // would not reach the grid; returns false if activation did not happen in time.
    bool zeigen() {
        fenster.show();
        fenster.activateWindow();
        return QTest::qWaitForWindowActive(&fenster);
    }

    // Turns a grid row into a view row by subtracting the fixed rows: grid row 2 with one fixed
    // row is view row 1; the point is the cell's centre in viewport coordinates, so it only hits
    // cells that are scrolled into view.
    QPoint mitte(int spalte, int zeile) const {
        const int ansicht = zeile - g->FixedRows();
        return QPoint(g->columnViewportPosition(spalte) + g->columnWidth(spalte) / 2,
                      g->rowViewportPosition(ansicht) + g->rowHeight(ansicht) / 2);
    }

    // Clicks go to the viewport, not the grid itself, because the viewport receives the mouse
    // events of the cells.
    void klick(int spalte, int zeile, Qt::KeyboardModifiers tasten = {}) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, tasten, mitte(spalte, zeile));
    }

    // The open cell editor (it has the focus), or null.
    QLineEdit* editor() const {
        // The editor is found through the focus widget, so this returns null when the editor is
        // open but has lost the focus, or when the focus widget is no QLineEdit.
        return g->EditorMode() ? qobject_cast<QLineEdit*>(QApplication::focusWidget()) : nullptr;
    }

    // Rows 1 to 8 hold their numbers in column 32; rows 5 and 6 are selected, the current
    // cell is (33, 6), with "7" typed into its editor when `bearbeiten`. The log is empty.
    void stelleVorbereiten(bool bearbeiten) {
        // Column 32 holds the row number, so after inserting or removing rows the text of a row
        // tells which original row now stands there.
        for (int z = 1; z <= 8; ++z)
            g->SetCells(32, z, QString::number(z));
        // A click on row 5 followed by a Shift-click on row 6 selects both whole rows (row select
        // is on) and leaves the current cell at (33, 6).
        klick(33, 5);
        klick(33, 6, Qt::ShiftModifier);
        if (bearbeiten)
            QTest::keyClick(g, Qt::Key_7);
        // Clearing here hides the "wahl" entries of the two clicks, so a test sees only what its
        // own step reports.
        log.clear();
    }
};

} // namespace

class TestGitterBearbeitung : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs these slots in the declared order; initTestCase runs once before all of them and
    // init before each test function and each data row.
    void initTestCase();
    void init();
    void positionsTabelle();
    void klickAufAktuelleZelle();
    void bearbeitenBeginnen_data();
    void bearbeitenBeginnen();
    void bearbeitenBeenden_data();
    void bearbeitenBeenden();
    void nichtBearbeitbar_data();
    void nichtBearbeitbar();
    void tabOhneSprungUndOhneEditor();
    void tabVerlaesstGitterOhneTabs();
    void zahlenEditor();
    void dezimaltrenner_data();
    void dezimaltrenner();
    void fensterWechselUndSchliessen();
    void editorVerschwindet();
    void fertigOeffnetFenster();
    void fertigVorDemKnopfDerSpalten();
    void tastenVorShortcuts_data();
    void tastenVorShortcuts();
    void tastenDruck();
    void ziffernblockEnter();
    void zeilenTragenIhreFlags_data();
    void zeilenTragenIhreFlags();
    void einfuegenHaeltStelle_data();
    void einfuegenHaeltStelle();
    void entfernenHaeltStelle_data();
    void entfernenHaeltStelle();
    void zeileZiehen_data();
    void zeileZiehen();
    void halterNieGezeigt();
    void auswahlDurchCode();
    void kopieren();
    void einfuegen_data();
    void einfuegen();
    void einfuegenInBereich_data();
    void einfuegenInBereich();
    void einfuegenMeldetNachDemSchreiben();
    void zwischenablageText_data();
    void zwischenablageText();
    void zahlAnzeige_data();
    void zahlAnzeige();
    void farbenUndZeichnen();
    void mehrzeilig();
};

// Setting the default locale makes QLocale() German everywhere in the grid and in the hooks, so
// "1,00" and "2,50" are numbers here; dezimaltrenner changes it for one row and puts it back.
void TestGitterBearbeitung::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// Emptying the clipboard keeps the text of one copy or paste case from leaking into the next.
void TestGitterBearbeitung::init() {
    QGuiApplication::clipboard()->clear();
}

void TestGitterBearbeitung::positionsTabelle() {
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    QCOMPARE(g->RowCount(), 1000);
    QCOMPARE(g->ColCount(), 39);
    QCOMPARE(g->FixedCols(), 30);
    QCOMPARE(g->horizontalHeader()->model()->headerData(30, Qt::Horizontal).toString(),
             QString("Pos."));
    // Column 0 is the only visible fixed column; 30 starts right of it.
    QCOMPARE(g->columnViewportPosition(30), 20);
    // Column 0 is fixed, so a click there selects no cell and reports nothing.
    f.klick(0, 3);
    QVERIFY(f.log.isEmpty());
    // A click on a non-fixed cell reports it once, selects the whole row because row select is on,
    // and makes its column current.
    f.klick(31, 3);
    QCOMPARE(f.log, QStringList{"wahl 31,3"});
    QVERIFY(g->IsRowSelected(3));
    QCOMPARE(g->Col(), 31);
    // The current cell in the last row, scrolled into view.
    g->SetRow(999);
    // The last row may be only partly visible, which is why the upper bound allows one row beyond
    // VisibleRowCount.
    QVERIFY(g->TopRow() <= 999 && 999 < g->TopRow() + g->VisibleRowCount() + 1);
    QCOMPARE(g->Row(), 999);
}

void TestGitterBearbeitung::klickAufAktuelleZelle() {
    // The keyboard focus makes a cell current without the hook; a click on that same cell
    // still reports it.
    Fenster f;
    QVERIFY(f.zeigen());
    f.feld->setFocus();
    // Tab from the field moves the focus into the grid; the first non-fixed row becomes current
    // without OnSelectCell being called.
    QTest::keyClick(f.feld, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.g);
    QCOMPARE(f.g->Row(), 1);
    QVERIFY(f.log.isEmpty());
    // Clicking the cell that is already current still calls OnSelectCell, and a second click on it
    // calls it again, giving two entries.
    f.klick(f.g->Col(), 1);
    QCOMPARE(f.log, QStringList{QString("wahl %1,1").arg(f.g->Col())});
    f.klick(f.g->Col(), 1);
    QCOMPARE(f.log.size(), 2);
}

namespace {
// The ways a user opens the cell editor, chosen per data row.
enum Beginn { Tippen, F2, Eingabe, ZiffernEnter, Doppelklick };
}

// Typing a character replaces the cell text with that character; every other way opens the editor
// on the cell's existing text "1,00".
void TestGitterBearbeitung::bearbeitenBeginnen_data() {
    QTest::addColumn<int>("beginn");
    QTest::addColumn<QString>("editorText");
    QTest::newRow("typing replaces the text") << int(Tippen) << "7";
    QTest::newRow("F2 keeps it") << int(F2) << "1,00";
    QTest::newRow("Return keeps it") << int(Eingabe) << "1,00";
    QTest::newRow("keypad Enter keeps it") << int(ZiffernEnter) << "1,00";
    QTest::newRow("double click keeps it") << int(Doppelklick) << "1,00";
}

void TestGitterBearbeitung::bearbeitenBeginnen() {
    QFETCH(int, beginn);
    QFETCH(QString, editorText);
    Fenster f;
    QVERIFY(f.zeigen());
    f.g->SetCells(33, 2, "1,00");
    int doppelt = 0;
    // Counts calls, so the double-click case can check that OnDblClick still runs besides opening
    // the editor.
    f.g->OnDblClick = [&] { ++doppelt; };
    f.klick(33, 2);
    switch (beginn) {
    case Tippen:
        QTest::keyClick(f.g, Qt::Key_7);
        break;
    case F2:
        QTest::keyClick(f.g, Qt::Key_F2);
        break;
    case Eingabe:
        QTest::keyClick(f.g, Qt::Key_Return);
        break;
    case ZiffernEnter:
        QTest::keyClick(f.g, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Doppelklick:
        QTest::mouseDClick(f.g->viewport(), Qt::LeftButton, {}, f.mitte(33, 2));
        QCOMPARE(doppelt, 1);
        break;
    }
    QVERIFY(f.g->EditorMode());
    QLineEdit* editor = f.editor();
    QVERIFY(editor);
    QCOMPARE(editor->text(), editorText);
    // The text is not selected and the cursor stands at its end, e.g. position 4 for "1,00", so a
    // typed key appends rather than replaces.
    QVERIFY(!editor->hasSelectedText());
    QCOMPARE(editor->cursorPosition(), editorText.size());
    // The editor covers the cell.
    QCOMPARE(editor->geometry(), f.g->visualRect(f.g->model()->index(1, 33)));
    // Typing goes on at the end; writes by code into the cell keep what the user types.
    QTest::keyClicks(editor, "5");
    // A write by code while the editor is open does not reach the editor, and the committed editor
    // text then overwrites that write: the cell ends as the typed text, not "von anderswo".
    f.g->SetCells(33, 2, "von anderswo");
    QCOMPARE(editor->text(), editorText + "5");
    QTest::keyClick(editor, Qt::Key_Return);
    // Return commits: "1,00" with "5" appended gives "1,005", or "7" plus "5" gives "75" in the
    // typing case.
    QCOMPARE(f.g->Cells(33, 2), editorText + "5");
    QVERIFY(!f.g->EditorMode());
}

namespace {
// The ways an open cell edit can end, chosen per data row.
enum Ende {
    Return,
    ZiffernblockEnter,
    Tab,
    ShiftTab,
    Runter,
    Escape,
    AndereZelle,
    Knopf,
    KnopfKuerzel,
    AnderesFeld,
    FokusPerCode,
    PerCode
};
}

// Each row gives how the edit ends, the cell text afterwards, the expected log and the current
// cell afterwards; the edit always starts on (33, 2) holding "1" with "7" typed.
void TestGitterBearbeitung::bearbeitenBeenden_data() {
    QTest::addColumn<int>("ende");
    QTest::addColumn<QString>("zelle");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QPoint>("danach"); // current cell afterwards

    // The log entry every committing row expects: the done hook for cell 33,2 with the typed 7.
    const QString neu = "fertig 33,2=7";
    QTest::newRow("Return") << int(Return) << "7" << QStringList{neu} << QPoint(33, 2);
    QTest::newRow("keypad Enter") << int(ZiffernblockEnter) << "7" << QStringList{neu}
                                  << QPoint(33, 2);
    // Moving keys commit first and then report the select of the cell they move to, so "fertig"
    // always precedes "wahl".
    QTest::newRow("Tab: done, then the select of the next cell")
        << int(Tab) << "7" << QStringList{neu, "wahl 34,2"} << QPoint(34, 2);
    QTest::newRow("Shift+Tab") << int(ShiftTab) << "7" << QStringList{neu, "wahl 32,2"}
                               << QPoint(32, 2);
    QTest::newRow("Down") << int(Runter) << "7" << QStringList{neu, "wahl 33,3"} << QPoint(33, 3);
    // Escape drops the typed 7: the cell keeps "1", nothing is reported and the current cell
    // stays.
    QTest::newRow("Escape drops the edit") << int(Escape) << "1" << QStringList{} << QPoint(33, 2);
    QTest::newRow("click on another cell")
        << int(AndereZelle) << "7" << QStringList{neu, "wahl 35,4"} << QPoint(35, 4);
    // The press on the button commits the edit before the button's clicked handler runs, and the
    // current cell stays where it was.
    QTest::newRow("click on a button: done before the click handler")
        << int(Knopf) << "7" << QStringList{neu, "knopf"} << QPoint(33, 2);
    QTest::newRow("the button's mnemonic")
        << int(KnopfKuerzel) << "7" << QStringList{neu, "knopf"} << QPoint(33, 2);
    // Moving the focus out of the grid commits without selecting another cell.
    QTest::newRow("focus to another field")
        << int(AnderesFeld) << "7" << QStringList{neu} << QPoint(33, 2);
    QTest::newRow("committed by code") << int(PerCode) << "7" << QStringList{neu} << QPoint(33, 2);
}

void TestGitterBearbeitung::bearbeitenBeenden() {
    QFETCH(int, ende);
    QFETCH(QString, zelle);
    QFETCH(QStringList, log);
    QFETCH(QPoint, danach);
    Fenster f;
    QVERIFY(f.zeigen());
    // The cell holds "1" so the Escape row can tell a dropped edit from a committed one.
    f.g->SetCells(33, 2, "1");
    f.klick(33, 2);
    // Typing 7 on the current cell opens the editor with "7" in place of "1".
    QTest::keyClick(f.g, Qt::Key_7);
    QLineEdit* editor = f.editor();
    QVERIFY(editor);
    // The log is cleared after the setup click, so only what the ending step reports is compared.
    f.log.clear();
    switch (ende) {
    case Return:
        QTest::keyClick(editor, Qt::Key_Return);
        break;
    case ZiffernblockEnter:
        QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Tab:
        QTest::keyClick(editor, Qt::Key_Tab);
        break;
    case ShiftTab:
        QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Runter:
        QTest::keyClick(editor, Qt::Key_Down);
        break;
    case Escape:
        QTest::keyClick(editor, Qt::Key_Escape);
        break;
    case AndereZelle:
        f.klick(35, 4);
        break;
    case Knopf:
        QTest::mouseClick(f.knopf, Qt::LeftButton);
        break;
    case KnopfKuerzel:
        QTest::keyClick(editor, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(f.log.size(), 2); // the mnemonic clicks animated
        break;
    case AnderesFeld:
        QTest::mouseClick(f.feld, Qt::LeftButton); // done at the press, not from the loop
        break;
    case FokusPerCode:
        f.feld->setFocus();
        QCOMPARE(f.log, QStringList{}); // from the event loop, after the focus change
        QCoreApplication::processEvents();
        break;
    case PerCode:
        // EditorUebernehmen commits the open edit from code, as the PerCode row expects: "fertig"
        // and no move.
        f.g->EditorUebernehmen();
        break;
    }
    QCOMPARE(f.log, log);
    QCOMPARE(f.g->Cells(33, 2), zelle);
    QVERIFY(!f.g->EditorMode());
    QCOMPARE(QPoint(f.g->Col(), f.g->Row()), danach);
    // Nothing runs twice, and no editor opened on the next cell.
    QCoreApplication::processEvents();
    QCOMPARE(f.log, log);
    QVERIFY(!f.g->EditorMode());
}

namespace {
// The ways a cell can refuse editing, chosen per data row.
enum Sperre { NurLesen, FesteSpalte, VerborgeneSpalte, OhneBearbeiten };
}

void TestGitterBearbeitung::nichtBearbeitbar_data() {
    QTest::addColumn<int>("sperre");
    QTest::newRow("read-only cell") << int(NurLesen);
    QTest::newRow("fixed column") << int(FesteSpalte);
    QTest::newRow("hidden column") << int(VerborgeneSpalte);
    QTest::newRow("editing off") << int(OhneBearbeiten);
}

void TestGitterBearbeitung::nichtBearbeitbar() {
    QFETCH(int, sperre);
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    // The current cell is set by code, not by a click, so no editor opens and nothing is logged
    // before the keys below.
    g->SetCells(32, 4, "Text");
    g->SetRow(4);
    g->SetCol(32);
    switch (sperre) {
    case NurLesen:
        // The read-only flag belongs to the single cell: the same column in row 5 stays editable.
        g->SetReadOnly(32, 4, true);
        QVERIFY(g->ReadOnly(32, 4));
        QVERIFY(!g->ReadOnly(32, 5));
        break;
    case FesteSpalte:
        // Raising the fixed columns to 33 makes column 32 fixed.
        g->SetFixedCols(33);
        break;
    case VerborgeneSpalte:
        g->SetColWidths(32, -1);
        break;
    case OhneBearbeiten:
        g->SetEditing(false);
        break;
    }
    g->setFocus();
    // Typing a character, F2 and Return each open the editor on an editable cell; on this cell
    // none may. A failure prints the key code in hex.
    for (int taste : {int(Qt::Key_X), int(Qt::Key_F2), int(Qt::Key_Return)}) {
        QTest::keyClick(g, Qt::Key(taste));
        QVERIFY2(!g->EditorMode(), qPrintable(QString::number(taste, 16)));
    }
    // A hidden column has no area on screen to double-click, so that case skips the double click.
    if (sperre != VerborgeneSpalte) {
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, f.mitte(32, 4));
        QVERIFY(!g->EditorMode());
    }
    // Opening the editor by code is refused in the same way, and the cell text stays untouched.
    g->EditorZeigen();
    QVERIFY(!g->EditorMode());
    QCOMPARE(g->Cells(32, 4), QString("Text"));
    // The neighbour stays editable.
    if (sperre == NurLesen) {
        // For a read-only cell only that cell is locked: the row below in the same column opens
        // the editor.
        g->SetRow(5);
        g->EditorZeigen();
        QVERIFY(g->EditorMode());
    }
}

void TestGitterBearbeitung::tabOhneSprungUndOhneEditor() {
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    // In row 2 columns 31 to 38 are read-only except 33; the loop sets each flag explicitly, so 33
    // is cleared as well.
    for (int spalte = 31; spalte <= 38; ++spalte)
        g->SetReadOnly(spalte, 2, spalte != 33);
    // Column 37 is hidden after the click on 36, so Tab has to skip a hidden column that lies
    // between the current cell and the next visible one.
    f.klick(36, 2);
    g->SetColWidths(37, -1);
    f.log.clear();
    // Through the read-only 36 (current), past the hidden 37, to 38, then the first
    // visible column of the next row; the fixed and hidden columns stay out.
    QTest::keyClick(g, Qt::Key_Tab);
    QTest::keyClick(g, Qt::Key_Tab);
    QTest::keyClick(g, Qt::Key_Tab);
    // Tab visits read-only cells without opening an editor and wraps from the last column 38 to
    // the first non-fixed column 30 of the next row.
    QCOMPARE(f.log, (QStringList{"wahl 38,2", "wahl 30,3", "wahl 31,3"}));
    QTest::keyClick(g, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(g, Qt::Key_Backtab, Qt::ShiftModifier);
    // Shift+Tab walks back the same way, from 31 to 30 and then to 38 of the row above; mid(3)
    // skips the three entries logged by Tab.
    QCOMPARE(f.log.mid(3), (QStringList{"wahl 30,3", "wahl 38,2"}));
    QVERIFY(!g->EditorMode());

    // From the editor on 33 Tab commits and lands on the read-only 34 without an editor.
    f.klick(33, 2);
    // 33 is the one editable cell in row 2, so typing 4 opens its editor.
    QTest::keyClick(g, Qt::Key_4);
    QVERIFY(f.editor());
    f.log.clear();
    QTest::keyClick(f.editor(), Qt::Key_Tab);
    QCOMPARE(f.log, (QStringList{"fertig 33,2=4", "wahl 34,2"}));
    QVERIFY(!g->EditorMode());
    // After the commit the focus is back on the grid itself, not on an editor.
    QCOMPARE(QApplication::focusWidget(), g);

    // A refused cell stops Tab; the first and the last cell do not wrap around.
    g->OnSelectCell = [](int c, int, bool& darf) { darf = c != 35; };
    // The hook refuses column 35, so Tab from 34 stays on 34 instead of skipping ahead to 36.
    QTest::keyClick(g, Qt::Key_Tab);
    QCOMPARE(g->Col(), 34);
    g->SetRow(999);
    g->SetCol(38);
    // Tab on the last visible cell of the last row stays there: no wrap to the top.
    QTest::keyClick(g, Qt::Key_Tab);
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(38, 999));
    g->SetRow(1);
    g->SetCol(30);
    // Shift+Tab on the first non-fixed cell of the first row stays there as well.
    QTest::keyClick(g, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(30, 1));
}

void TestGitterBearbeitung::tabVerlaesstGitterOhneTabs() {
    Fenster f;
    QVERIFY(f.zeigen());
    // Without tabs, Tab from the editor commits the edit and then moves the focus on to another
    // widget, not to the next cell: no "wahl" is logged and the column stays 33.
    f.g->SetTabs(false);
    f.klick(33, 2);
    QTest::keyClick(f.g, Qt::Key_9);
    QVERIFY(f.editor());
    f.log.clear();
    QTest::keyClick(f.editor(), Qt::Key_Tab);
    QCOMPARE(f.log, QStringList{"fertig 33,2=9"});
    QVERIFY(QApplication::focusWidget() != f.g);
    // The new focus widget is neither the grid nor a child of it such as its editor.
    QVERIFY(!f.g->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(f.g->Col(), 33);
}

void TestGitterBearbeitung::zahlenEditor() {
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    // As the editor picks it: numbers in 33 to 38, text elsewhere, a cell of its own.
    g->OnSelectCell = [g](int c, int, bool&) {
        g->SetEditorArt(c >= 33 && c <= 38 ? TEditorArt::Zahl : TEditorArt::Text);
    };
    // The per-cell hook overrides that choice for cell 32,5 alone; row 6 of the same column keeps
    // the text editor.
    g->OnGetEditorType = [](int c, int r, TEditorArt& art) {
        if (c == 32 && r == 5)
            art = TEditorArt::Zahl;
    };
    // The first key goes to the grid and decides whether an editor opens; the remaining keys go to
    // the editor and Return commits. When the first key opens nothing, the rest are dropped and
    // the cell's current, here empty, text is returned.
    auto eingeben = [&](int spalte, int zeile, const QString& tasten) {
        f.klick(spalte, zeile);
        QTest::keyClicks(g, tasten.left(1));
        if (QLineEdit* editor = f.editor()) {
            QTest::keyClicks(editor, tasten.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
        }
        return g->Cells(spalte, zeile);
    };
    // The number editor refuses characters that would make no number: the "x", the second comma
    // and the trailing minus, so "-12,5x,3-" gives "-12,53".
    QCOMPARE(eingeben(33, 2, "-12,5x,3-"), QString("-12,53"));
    // A minus after a digit and the "e" are refused and the point becomes the German comma:
    // "1-2.3e4" gives "12,34".
    QCOMPARE(eingeben(34, 2, "1-2.3e4"), QString("12,34"));
    // Column 32 edits text, so letters, space and comma are all kept.
    QCOMPARE(eingeben(32, 2, "abc 1,5"), QString("abc 1,5"));
    // The override makes 32,5 a number cell, where "x" as the first key opens no editor, so the
    // cell stays empty.
    QCOMPARE(eingeben(32, 5, "x7,0"), QString()); // the first key starts nothing
    QCOMPARE(eingeben(32, 6, "a"), QString("a"));
    // A letter cannot start a number, so column 35 never opens an editor for "abc".
    QCOMPARE(eingeben(35, 2, "abc"), QString());
    QVERIFY(!g->EditorMode());

    // The keypad's decimal key types the workstation's separator.
    f.klick(36, 2);
    QTest::keyClick(g, Qt::Key_2);
    // The trailing 0 is the key delay; the keypad decimal key types the locale's comma, giving
    // "2,5".
    QTest::keyClick(f.editor(), Qt::Key_Period, Qt::KeypadModifier, 0);
    QTest::keyClick(f.editor(), Qt::Key_5);
    QTest::keyClick(f.editor(), Qt::Key_Return);
    QCOMPARE(g->Cells(36, 2), QString("2,5"));
}

namespace {
// How the separator reaches the number editor: main keyboard, keypad, or pasted.
enum Trennerweg { Hauptblock, Ziffernblock, Eingefuegt };
}

// A point or a comma is the workstation's decimal separator, whichever key typed it and also
// when pasted into the editor; a second separator is refused like any other character that
// would make no number.
void TestGitterBearbeitung::dezimaltrenner_data() {
    // Each row gives the input, the way it enters, whether the locale uses a comma, and the
    // expected cell text.
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<int>("weg");
    QTest::addColumn<bool>("komma"); // the workstation's separator is the comma
    QTest::addColumn<QString>("zelle");
    QTest::newRow("point") << "2.5" << int(Hauptblock) << true << "2,5";
    QTest::newRow("point, three places") << "1.25" << int(Hauptblock) << true << "1,25";
    QTest::newRow("point in a width") << "120.5" << int(Hauptblock) << true << "120,5";
    QTest::newRow("comma") << "2,5" << int(Hauptblock) << true << "2,5";
    // A leading separator is kept as it is typed, without a zero in front.
    QTest::newRow("point first") << ".5" << int(Hauptblock) << true << ",5";
    QTest::newRow("minus and point") << "-0.5" << int(Hauptblock) << true << "-0,5";
    // The second point is refused, so the 5 follows the 2: "1.2.5" gives "1,25".
    QTest::newRow("second point") << "1.2.5" << int(Hauptblock) << true << "1,25";
    QTest::newRow("keypad point") << "2.5" << int(Ziffernblock) << true << "2,5";
    QTest::newRow("keypad comma") << "2,5" << int(Ziffernblock) << true << "2,5";
    QTest::newRow("pasted point") << "2.5" << int(Eingefuegt) << true << "2,5";
    // The pasted group point becomes a comma and the text then holds two separators, so the paste
    // is refused whole and the cell stays empty.
    QTest::newRow("pasted with a group") << "1.234,5" << int(Eingefuegt) << true << "";
    // With the US locale the comma is mapped to the point instead.
    QTest::newRow("point workstation, point") << "2.5" << int(Hauptblock) << false << "2.5";
    QTest::newRow("point workstation, comma") << "2,5" << int(Hauptblock) << false << "2.5";
}

void TestGitterBearbeitung::dezimaltrenner() {
    QFETCH(QString, eingabe);
    QFETCH(int, weg);
    QFETCH(bool, komma);
    QFETCH(QString, zelle);
    // Copies the default set by initTestCase, the German locale, before this row changes it.
    const QLocale deutsch;
    QLocale::setDefault(komma ? deutsch : QLocale(QLocale::English, QLocale::UnitedStates));
    // The guard puts German back when the function leaves, also after a failed QCOMPARE returns
    // early, so later tests keep the comma.
    const auto zurueck = qScopeGuard([&] { QLocale::setDefault(deutsch); });
    Fenster f;
    QVERIFY(f.zeigen());
    f.g->SetEditorArt(TEditorArt::Zahl);
    f.klick(34, 2);
    // F2 opens an empty editor and the text arrives through Ctrl+V inside the editor, not through
    // the grid's own paste.
    if (weg == Eingefuegt) {
        QTest::keyClick(f.g, Qt::Key_F2);
        QGuiApplication::clipboard()->setText(eingabe);
        QTest::keyClick(f.editor(), Qt::Key_V, Qt::ControlModifier);
    } else {
        // The first key goes to the grid and opens the editor; each later key goes to the open
        // editor. Only the separators get the keypad modifier in the keypad rows.
        for (const QChar c : eingabe) {
            const bool trenner = c == u'.' || c == u',';
            const auto tasten =
                trenner && weg == Ziffernblock ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(f.g->EditorMode() ? static_cast<QWidget*>(f.editor()) : f.g,
                            c.toLatin1(), tasten);
        }
    }
    // Return commits only if an editor is open; in the refused rows there may be none.
    if (f.editor())
        QTest::keyClick(f.editor(), Qt::Key_Return);
    QCOMPARE(f.g->Cells(34, 2), zelle);
}

void TestGitterBearbeitung::fensterWechselUndSchliessen() {
    Fenster f;
    QVERIFY(f.zeigen());
    f.g->SetCells(33, 2, "1");
    f.klick(33, 2);
    QTest::keyClick(f.g, Qt::Key_7);
    QVERIFY(f.editor());
    f.log.clear();
    // Another window in front: the edit waits.
    QWidget anderes;
    anderes.show();
    anderes.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&anderes));
    // Another window becoming active neither commits nor drops the open edit.
    QCoreApplication::processEvents();
    QVERIFY(f.g->EditorMode());
    QVERIFY(f.log.isEmpty());
    anderes.hide();
    f.fenster.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.fenster));
    // The editor comes back with the focus, and "8" is appended to the typed "7".
    QVERIFY(f.editor());
    QTest::keyClicks(f.editor(), "8");
    // Closing the window drops the edit: nothing runs for a closed window.
    f.fenster.hide();
    QCoreApplication::processEvents();
    QVERIFY(!f.g->EditorMode());
    QVERIFY(f.log.isEmpty());
    // The cell keeps its old "1": the "78" of the dropped edit never reaches it.
    QCOMPARE(f.g->Cells(33, 2), QString("1"));
}

void TestGitterBearbeitung::editorVerschwindet() {
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    // Its row removed by code: the edit goes with it, nothing is reported.
    f.klick(33, 5);
    QTest::keyClick(g, Qt::Key_3);
    QVERIFY(g->EditorMode());
    f.log.clear();
    // The row under the editor is removed by code while the editor is open.
    g->RemoveRows(5);
    QCoreApplication::processEvents();
    QVERIFY(!g->EditorMode());
    QVERIFY(f.log.isEmpty());
    // The grid edits on as before.
    g->SetRow(2);
    g->SetCol(33);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_4);
    QVERIFY(f.editor());
    // Its page hidden, the window still open: the edit is committed.
    g->hide();
    // Hiding only the grid, with its window still shown, commits the edit and reports it once.
    QCoreApplication::processEvents();
    QVERIFY(!g->EditorMode());
    QCOMPARE(f.log, QStringList{"fertig 33,2=4"});
}

void TestGitterBearbeitung::fertigOeffnetFenster() {
    // Should the done handler open a window, the mouse press on the button is spent: the
    // user let go of the button while the window was open.
    Fenster f;
    QVERIFY(f.zeigen());
    // The done hook opens a modal dialog that a zero-delay timer accepts, so its event loop runs
    // while the mouse press on the button is being handled.
    f.g->OnEditCellDone = [&](int, int) {
        f.log << "fertig";
        QDialog dialog(&f.fenster);
        QTimer::singleShot(0, &dialog, &QDialog::accept);
        dialog.exec();
    };
    f.klick(33, 2);
    QTest::keyClick(f.g, Qt::Key_7);
    f.log.clear();
    // The press commits the edit, the hook runs its dialog, and the button's click handler does
    // not run: only "fertig" is logged.
    QTest::mouseClick(f.knopf, Qt::LeftButton);
    QCOMPARE(f.log, QStringList{"fertig"});
    // The button is not left pressed down after the dialog.
    QVERIFY(!f.knopf->isDown());
    // Without an open edit the button works as ever.
    QTest::mouseClick(f.knopf, Qt::LeftButton);
    QCOMPARE(f.log, (QStringList{"fertig", "knopf"}));
}

void TestGitterBearbeitung::fertigVorDemKnopfDerSpalten() {
    // A grid of quantities whose columns change at run time (one, two or three), right-
    // aligned, float display: the last quantity typed is formatted before OK reads it.
    QWidget fenster;
    fenster.resize(500, 300);
    auto* g = new TStringGrid(&fenster);
    g->setGeometry(0, 0, 480, 240);
    g->SetColCount(3);
    g->SetRowCount(100);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    g->SetDefaultColWidth(140);
    // The number editor takes the column's right alignment, which the check after the typing loop
    // requires.
    g->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->SetFloatFormat("%.2f");
    g->SetEditing(true);
    g->SetTabs(true);
    g->SetEditorArt(TEditorArt::Zahl);
    // The done hook rewrites each committed value with two decimals, e.g. "2,5" becomes "2,50";
    // text that is no number becomes empty.
    g->OnEditCellDone = [g](int c, int r) {
        bool ok = false;
        const double wert = QLocale().toDouble(g->Cells(c, r), &ok);
        g->SetCells(c, r, ok ? QLocale().toString(wert, 'f', 2) : QString());
    };
    QStringList gelesen;
    auto* ok = new TButton("&OK", &fenster);
    ok->setGeometry(10, 250, 80, 26);
    // The OK handler reads row 1 of each column, so it only sees "2,50" everywhere if the last
    // open edit was committed and formatted before it ran.
    QObject::connect(ok, &QPushButton::clicked, [&] {
        for (int spalte = 0; spalte < g->ColCount(); ++spalte)
            gelesen << g->Cells(spalte, 1);
    });
    fenster.show();
    fenster.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    // The column count grows from 1 to 3 and then shrinks to 2, so editing and committing are
    // checked after both kinds of change.
    for (int spalten : {1, 3, 2}) {
        g->SetColCount(spalten);
        for (int spalte = 0; spalte < spalten; ++spalte)
            g->SetCells(spalte, 0, QString("Kopf %1").arg(spalte));
        g->SetRow(1);
        g->SetCol(0);
        g->setFocus();
        // After the first key the focus widget is the editor, so the rest of the keys go there;
        // Tab moves to the next column except after the last, whose edit stays open for the OK
        // click.
        for (int spalte = 0; spalte < spalten; ++spalte) {
            QTest::keyClick(g, Qt::Key_2);
            QTest::keyClicks(QApplication::focusWidget(), ",5");
            if (spalte < spalten - 1)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(g->EditorMode());
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->alignment() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        gelesen.clear();
        // Clicking OK with the last edit still open must commit and format it before the clicked
        // handler reads the cells.
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(gelesen, QStringList(spalten, "2,50"));
        // Changing the column count keeps the header texts of the columns that remain.
        QCOMPARE(g->Cells(spalten - 1, 0), QString("Kopf %1").arg(spalten - 1));
    }
}

namespace {
// Where the Ctrl key arrives: on the grid itself or in its open cell editor.
enum Ort { ImGitter, ImEditor };
}

// Each row gives the key, where it is pressed, whether OnKeyDown consumes it, how many window
// shortcuts fire, and the editor text, cell 32,2 and clipboard afterwards.
void TestGitterBearbeitung::tastenVorShortcuts_data() {
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("ort");
    QTest::addColumn<bool>("verbrauchen");
    QTest::addColumn<int>("kuerzel");        // window shortcuts fired
    QTest::addColumn<QString>("editorText"); // afterwards (editor rows)
    QTest::addColumn<QString>("zelle");      // cell 32,2 afterwards (grid rows)
    QTest::addColumn<QString>("ablage");     // clipboard afterwards

    // A key that OnKeyDown consumes does nothing else: the cell, the editor text and the clipboard
    // stay, and no window shortcut fires.
    for (int taste :
         {int(Qt::Key_A), int(Qt::Key_K), int(Qt::Key_C), int(Qt::Key_V), int(Qt::Key_M),
          int(Qt::Key_T), int(Qt::Key_F1), int(Qt::Key_D), int(Qt::Key_B)}) {
        const QString name = QKeySequence(taste).toString();
        QTest::addRow("Ctrl+%s in the grid, taken", qPrintable(name))
            << taste << int(ImGitter) << true << 0 << QString() << "Zelle"
            << "Ablage";
        QTest::addRow("Ctrl+%s in the editor, taken", qPrintable(name))
            << taste << int(ImEditor) << true << 0 << "abc" << QString() << "Ablage";
    }
    // Not taken: the grid, the editor or the window act as they would.
    QTest::newRow("Ctrl+C copies the grid")
        << int(Qt::Key_C) << int(ImGitter) << false << 0 << QString() << "Zelle"
        << "\t\tZelle\t\t\t\t\t\t\r\n";
    QTest::newRow("Ctrl+V pastes into the grid")
        << int(Qt::Key_V) << int(ImGitter) << false << 0 << QString() << "Ablage"
        << "Ablage";
    // Ctrl+M is no key of the grid's, so it goes on to the window's shortcut and fires it once.
    QTest::newRow("Ctrl+M reaches the window")
        << int(Qt::Key_M) << int(ImGitter) << false << 1 << QString() << "Zelle"
        << "Ablage";
    // In the editor Ctrl+V pastes at the cursor, which stands after the "a": "abc" becomes
    // "aAblagebc".
    QTest::newRow("Ctrl+V in the editor pastes there")
        << int(Qt::Key_V) << int(ImEditor) << false << 0 << "aAblagebc" << QString() << "Ablage";
    QTest::newRow("Ctrl+M in the editor reaches the window")
        << int(Qt::Key_M) << int(ImEditor) << false << 1 << "abc" << QString() << "Ablage";
}

void TestGitterBearbeitung::tastenVorShortcuts() {
    QFETCH(int, taste);
    QFETCH(int, ort);
    QFETCH(bool, verbrauchen);
    QFETCH(int, kuerzel);
    QFETCH(QString, editorText);
    QFETCH(QString, zelle);
    QFETCH(QString, ablage);
    Fenster f;
    int gefeuert = 0;
    // One window shortcut per tested key; each firing counts, so a key that should not reach the
    // window shows up as a nonzero count.
    for (int k : {Qt::Key_A, Qt::Key_K, Qt::Key_C, Qt::Key_V, Qt::Key_M, Qt::Key_T, Qt::Key_F1,
                  Qt::Key_D, Qt::Key_B}) {
        auto* kurz = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(k)), &f.fenster);
        QObject::connect(kurz, &QShortcut::activated, [&] { ++gefeuert; });
    }
    QVERIFY(f.zeigen());
    QGuiApplication::clipboard()->setText("Ablage");
    f.g->SetCells(32, 2, "Zelle");
    f.klick(32, 2);
    QList<int> gesehen;
    // Only keys held with Ctrl alone are recorded, and the Control key itself is skipped because
    // its own press also arrives here.
    f.g->OnKeyDown = [&](int key, Qt::KeyboardModifiers modifiers, bool& handled) {
        if (modifiers != Qt::ControlModifier || key == Qt::Key_Control)
            return;
        gesehen << key;
        handled = verbrauchen;
    };
    QWidget* ziel = f.g;
    if (ort == ImEditor) {
        // Typing A opens the editor with "a", then "bc" follows, and the cursor is set after the
        // "a" so a paste lands in the middle.
        QTest::keyClick(f.g, Qt::Key_A);
        QTest::keyClicks(f.editor(), "bc");
        f.editor()->setCursorPosition(1);
        ziel = f.editor();
    }
    QTest::keyClick(ziel, Qt::Key(taste), Qt::ControlModifier);
    // OnKeyDown sees the key exactly once, whether the grid or the editor receives it.
    QCOMPARE(gesehen, QList<int>{taste});
    QCOMPARE(gefeuert, kuerzel);
    if (ort == ImEditor) {
        QVERIFY(f.editor());
        QCOMPARE(f.editor()->text(), editorText);
    } else {
        QCOMPARE(f.g->Cells(32, 2), zelle);
        // Ctrl+A of the table would have selected every row.
        QVERIFY(!f.g->IsRowSelected(5));
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), ablage);
}

void TestGitterBearbeitung::tastenDruck() {
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    // As the editor filters typing by column: 31 takes nothing, in 32 "x" types "y".
    QList<QChar> gesehen;
    // OnKeyPress may change or clear the typed character; a cleared character types nothing.
    g->OnKeyPress = [&](QChar& key) {
        gesehen << key;
        // In column 31 every character is cleared, so typing there opens no editor and leaves the
        // cell empty.
        if (g->Col() == 31)
            key = QChar();
        else if (key == u'x')
            key = u'y';
    };
    f.klick(31, 2);
    QTest::keyClicks(g, "ab");
    QVERIFY(!g->EditorMode());
    QCOMPARE(g->Cells(31, 2), QString());
    f.klick(32, 2);
    QTest::keyClicks(g, "x");
    QCOMPARE(f.editor()->text(), QString("y"));
    QTest::keyClicks(f.editor(), "axb");
    QCOMPARE(f.editor()->text(), QString("yayb"));
    QTest::keyClick(f.editor(), Qt::Key_Return);
    QCOMPARE(g->Cells(32, 2), QString("yayb"));
    // The hook sees every typed character, also the changed "x" by its original value, and the
    // committing Return as character 13.
    QCOMPARE(gesehen, (QList<QChar>{u'a', u'b', u'x', u'a', u'x', u'b', QChar(13)}));

    // Key releases reach OnKeyUp, in the grid and in the editor.
    QList<int> losgelassen;
    // handled is set to true; the releases below are checked only for reaching the hook.
    g->OnKeyUp = [&](int key, Qt::KeyboardModifiers, bool& handled) {
        if (key != Qt::Key_Control)
            losgelassen << key;
        handled = true;
    };
    // One release on the grid and one in the editor opened by F2 both reach OnKeyUp, so the list
    // holds V then Q.
    QTest::keyRelease(g, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(g, Qt::Key_F2);
    QTest::keyRelease(f.editor(), Qt::Key_Q);
    QCOMPARE(losgelassen, (QList<int>{Qt::Key_V, Qt::Key_Q}));
    QTest::keyClick(f.editor(), Qt::Key_Escape);

    // Copy and paste are the grid's own keys: a column that swallows typing still takes them.
    g->SetCol(31);
    g->SetCells(31, 2, "RP-45");
    g->OnKeyPress = [](QChar& key) { key = QChar(); };
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("\tRP-45\tyayb\t\t\t\t\t\t\r\n"));
    QGuiApplication::clipboard()->setText("MOT-10");
    // Ctrl+V still writes the cell although OnKeyPress now clears every character: copy and paste
    // do not pass through that hook.
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(g->Cells(31, 2), QString("MOT-10"));
}

void TestGitterBearbeitung::ziffernblockEnter() {
    // The keypad's Enter is Return for every hook: callers that test for Return alone see
    // it, with no keypad flag among the modifiers.
    Fenster f;
    QVERIFY(f.zeigen());
    QStringList gesehen;
    // Each hook writes whether the key counts as Return and the modifiers as a number, so the
    // keypad flag would show as a nonzero value.
    f.g->OnKeyDown = [&](int key, Qt::KeyboardModifiers modifiers, bool& handled) {
        gesehen << QString("unten %1 %2").arg(key == Qt::Key_Return).arg(int(modifiers));
        handled = false;
    };
    f.g->OnKeyPress = [&](QChar& key) { gesehen << QString("zeichen %1").arg(key.unicode()); };
    f.g->OnKeyUp = [&](int key, Qt::KeyboardModifiers modifiers, bool&) {
        gesehen << QString("oben %1 %2").arg(key == Qt::Key_Return).arg(int(modifiers));
    };
    f.klick(32, 2);
    QTest::keyClick(f.g, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(f.editor());
    QTest::keyClicks(f.editor(), "z");
    gesehen.clear();
    // The release reaches the grid, which has the focus again.
    QTest::keyPress(f.editor(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyRelease(f.g, Qt::Key_Enter, Qt::KeypadModifier);
    // Down, press and up each see Return without modifiers, and the press carries character 13.
    QCOMPARE(gesehen, (QStringList{"unten 1 0", "zeichen 13", "oben 1 0"}));
    QVERIFY(!f.g->EditorMode());
    QCOMPARE(f.g->Cells(32, 2), QString("z"));
}

namespace {
// Row operations done by code, chosen per data row; each must carry the read-only flag along with
// its row.
enum ZeilenAktion {
    DavorEinfuegen,
    DahinterEinfuegen,
    AmEndeEinfuegen,
    DarueberEntfernen,
    SieEntfernen,
    NachUntenSchieben,
    NachObenSchieben,
    Leeren,
    KuerzenUndWachsen
};
}

void TestGitterBearbeitung::zeilenTragenIhreFlags_data() {
    // Rows 2, 3, 4 hold "a", "b", "c"; "b" has its column 31 read-only. The table gives the
    // rows 1 to 7 afterwards, "*" for the read-only flag.
    QTest::addColumn<int>("aktion");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<int>("anzahl"); // row count afterwards
    // InsertRows(3, 2) puts two empty rows at 3, so "b" and its flag move to row 5 and the count
    // grows to 1002.
    QTest::newRow("insert above") << int(DavorEinfuegen)
                                  << QStringList{"", "a", "", "", "b*", "c", ""} << 1002;
    // InsertRows(4) inserts a single empty row at 4, below "b".
    QTest::newRow("insert below") << int(DahinterEinfuegen)
                                  << QStringList{"", "a", "b*", "", "c", "", ""} << 1001;
    // A row number past the end appends one row at the end, leaving rows 1 to 7 as they were.
    QTest::newRow("insert past the end appends")
        << int(AmEndeEinfuegen) << QStringList{"", "a", "b*", "c", "", "", ""} << 1001;
    // Removing row 1 moves every row up by one and the count shrinks to 999.
    QTest::newRow("remove above") << int(DarueberEntfernen)
                                  << QStringList{"a", "b*", "c", "", "", "", ""} << 999;
    QTest::newRow("remove the row")
        << int(SieEntfernen) << QStringList{"", "a", "c", "", "", "", ""} << 999;
    // MoveRow(3, 6) takes "b" out and puts it at 6; rows 4 to 6 move up one to fill the gap.
    QTest::newRow("move down") << int(NachUntenSchieben)
                               << QStringList{"", "a", "c", "", "", "b*", ""} << 1000;
    // MoveRow(3, 1) puts "b" first and moves the former rows 1 and 2 down one.
    QTest::newRow("move up") << int(NachObenSchieben) << QStringList{"b*", "", "a", "c", "", "", ""}
                             << 1000;
    // ZeilenLeeren(3) empties the row's text and clears its flag, keeping the row count.
    QTest::newRow("emptied") << int(Leeren) << QStringList{"", "a", "", "c", "", "", ""} << 1000;
    // Cutting the count to 3 drops rows 3 and on; growing it again brings back empty rows without
    // flags.
    QTest::newRow("cut and grown again")
        << int(KuerzenUndWachsen) << QStringList{"", "a", "", "", "", "", ""} << 1000;
}

void TestGitterBearbeitung::zeilenTragenIhreFlags() {
    QFETCH(int, aktion);
    QFETCH(QStringList, zeilen);
    QFETCH(int, anzahl);
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    g->SetCells(32, 2, "a");
    g->SetCells(32, 3, "b");
    g->SetCells(32, 4, "c");
    g->SetReadOnly(31, 3, true);
    int gemeldet = 0;
    g->OnRowMoved = [&](int, int) { ++gemeldet; };
    switch (aktion) {
    case DavorEinfuegen:
        g->InsertRows(3, 2);
        break;
    case DahinterEinfuegen:
        g->InsertRows(4);
        break;
    case AmEndeEinfuegen:
        g->InsertRows(5000);
        // The appended row starts without a read-only flag.
        QVERIFY(!g->ReadOnly(31, 1000));
        break;
    case DarueberEntfernen:
        g->RemoveRows(1);
        break;
    case SieEntfernen:
        g->RemoveRows(3);
        break;
    case NachUntenSchieben:
        g->MoveRow(3, 6);
        break;
    case NachObenSchieben:
        g->MoveRow(3, 1);
        break;
    case Leeren:
        g->ZeilenLeeren(3);
        break;
    case KuerzenUndWachsen:
        g->SetRowCount(3);
        g->SetRowCount(1000);
        break;
    }
    QStringList ist;
    for (int zeile = 1; zeile <= 7; ++zeile)
        ist << g->Cells(32, zeile) + (g->ReadOnly(31, zeile) ? "*" : "");
    QCOMPARE(ist, zeilen);
    QCOMPARE(g->RowCount(), anzahl);
    QCOMPARE(g->Cells(30, 0), QString("Pos."));
    QCOMPARE(gemeldet, 0); // rows moved by code are not reported
    // The flag still stops editing where it went.
    for (int zeile = 1; zeile <= 7; ++zeile) {
        g->SetRow(zeile);
        g->SetCol(31);
        g->EditorZeigen();
        QCOMPARE(g->EditorMode(), !zeilen.at(zeile - 1).endsWith('*'));
        g->EditorUebernehmen();
    }
}

void TestGitterBearbeitung::einfuegenHaeltStelle_data() {
    // Rows 1 to 8 hold their numbers; rows 5 and 6 are selected, the current cell is (33, 6).
    QTest::addColumn<int>("zeile");       // where rows are inserted
    QTest::addColumn<int>("anzahl");      // how many
    QTest::addColumn<bool>("editor");     // a cell editor open on the current cell, "7" typed
    QTest::addColumn<QString>("aktuell"); // the text of the current row afterwards
    // Rows are inserted while the current cell stays at its place, row 6, which after inserting
    // two rows at 3 holds the former row 4.
    QTest::newRow("darüber") << 3 << 2 << false << "4";
    // Inserting at the current row puts an empty row at row 6, where the current cell stays.
    QTest::newRow("an der aktuellen Zeile") << 6 << 1 << false << "";
    // Inserting at 5 moves the former row 5 down to 6, where the current cell stays.
    QTest::newRow("an der ersten gewählten Zeile") << 5 << 1 << false << "5";
    // Rows inserted below the current row change nothing at or above it.
    QTest::newRow("darunter") << 7 << 1 << false << "6";
    QTest::newRow("angehängt") << 5000 << 1 << false << "6";
    // With an editor open the current cell follows the edited cell instead: two rows inserted
    // above move it from 6 to 8.
    QTest::newRow("Editor offen: mit seiner Zelle") << 3 << 2 << true << "6";
}

void TestGitterBearbeitung::einfuegenHaeltStelle() {
    QFETCH(int, zeile);
    QFETCH(int, anzahl);
    QFETCH(bool, editor);
    QFETCH(QString, aktuell);
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    f.stelleVorbereiten(editor);
    QCOMPARE(g->EditorMode(), editor);
    // TopRow is taken before the insert to check that inserting does not scroll.
    const int oben = g->TopRow();
    g->InsertRows(zeile, anzahl);
    QCOMPARE(g->Cells(32, g->Row()), aktuell);
    QCOMPARE(g->TopRow(), oben);
    if (editor) {
        // The edit belongs to its cell, wherever that went.
        QCOMPARE(g->Row(), 8);
        QTest::keyClick(f.editor(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(f.log, QStringList{"fertig 33,8=7"});
        return;
    }
    // The places stay: the current cell and the selected rows, without a select-cell.
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(33, 6));
    // The selection stays on rows 5 and 6, across the non-fixed columns 30 to 38.
    QCOMPARE(g->Selection(), QRect(QPoint(30, 5), QPoint(38, 6)));
    QVERIFY(f.log.isEmpty());
    // Typing goes into the cell at that place.
    QTest::keyClick(g, Qt::Key_4);
    QTest::keyClick(f.editor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(f.log, QStringList{"fertig 33,6=4"});
}

void TestGitterBearbeitung::entfernenHaeltStelle_data() {
    // Rows 1 to 8 hold their numbers; rows 5 and 6 are selected, the current cell is (33, 6).
    QTest::addColumn<int>("zeile");       // the first row removed
    QTest::addColumn<int>("anzahl");      // how many
    QTest::addColumn<bool>("editor");     // a cell editor open on the current cell, "7" typed
    QTest::addColumn<QString>("aktuell"); // the text of the current row afterwards
    QTest::addColumn<int>("nachher");     // the current row afterwards
    QTest::addColumn<QRect>("auswahl");   // the selection afterwards
    const QRect beide(QPoint(30, 5), QPoint(38, 6));
    // Removing rows 3 and 4 moves the current row 6 up to 4; the selection moves up two rows with
    // it.
    QTest::newRow("darüber") << 3 << 2 << false << "6" << 4 << beide.translated(0, -2);
    // The current row removed: the next row, holding "7", moves up into row 6 and becomes current;
    // the selection keeps only row 6.
    QTest::newRow("die aktuelle Zeile: die folgende tritt an ihre Stelle")
        << 6 << 1 << false << "7" << 6 << QRect(QPoint(30, 6), QPoint(38, 6));
    // Removing rows 4 to 7 takes the current row with them: former row 8 moves up to row 4 and
    // becomes current.
    QTest::newRow("ein Bereich mit ihr: die Zeile danach tritt an seine Stelle")
        << 4 << 4 << false << "8" << 4 << QRect(QPoint(30, 4), QPoint(38, 4));
    // Removing row 5 moves the current row up to 5, and the selection keeps only that row.
    QTest::newRow("die erste gewählte Zeile")
        << 5 << 1 << false << "6" << 5 << QRect(QPoint(30, 5), QPoint(38, 5));
    // Rows removed below the current row leave the current cell and the selection as they were.
    QTest::newRow("darunter") << 7 << 2 << false << "6" << 6 << beide;
    // Removing 995 rows from row 5 leaves rows 0 to 4 and no row after the removed range, so the
    // last row, 4, becomes current.
    QTest::newRow("bis zum Ende: die letzte Zeile")
        << 5 << 995 << false << "4" << 4 << QRect(QPoint(30, 4), QPoint(38, 4));
    QTest::newRow("Editor offen: mit seiner Zelle")
        << 3 << 2 << true << "6" << 4 << beide.translated(0, -2);
    // Its row removed, the edit is dropped and nothing is reported; former row 7 takes row 6.
    QTest::newRow("Editor offen, seine Zeile entfernt: die Bearbeitung fällt weg")
        << 6 << 1 << true << "7" << 6 << QRect(QPoint(30, 6), QPoint(38, 6));
}

void TestGitterBearbeitung::entfernenHaeltStelle() {
    QFETCH(int, zeile);
    QFETCH(int, anzahl);
    QFETCH(bool, editor);
    QFETCH(QString, aktuell);
    QFETCH(int, nachher);
    QFETCH(QRect, auswahl);
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    f.stelleVorbereiten(editor);
    QCOMPARE(g->EditorMode(), editor);
    const int oben = g->TopRow();
    g->RemoveRows(zeile, anzahl);
    // Processing events lets a pending removal of the editor happen before the checks.
    QCoreApplication::processEvents();
    // The current cell stays with its row; where that row went, the row after it takes its
    // place, without a select-cell and without scrolling.
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(33, nachher));
    QCOMPARE(g->Cells(32, g->Row()), aktuell);
    QCOMPARE(g->TopRow(), oben);
    QCOMPARE(g->Selection(), auswahl);
    // The editor is still open only where its row survived.
    if (g->EditorMode()) {
        // The edit belongs to its cell, wherever that went.
        QTest::keyClick(f.editor(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(f.log, QStringList{QString("fertig 33,%1=7").arg(nachher)});
        return;
    }
    // An edit whose row went is dropped with it.
    QVERIFY(f.log.isEmpty());
    // Typing goes into the cell at that place.
    QTest::keyClick(g, Qt::Key_4);
    QTest::keyClick(f.editor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(f.log, QStringList{QString("fertig 33,%1=4").arg(nachher)});
}

void TestGitterBearbeitung::zeileZiehen_data() {
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("nach");
    QTest::addColumn<QString>("reihe"); // texts of rows 1 to 6 afterwards
    // Each string lists rows 1 to 6; "*" marks the row that carries the read-only flag set on row
    // 2, column 33.
    QTest::newRow("down") << 2 << 5 << "13452*6";
    QTest::newRow("up") << 5 << 2 << "152*346";
    QTest::newRow("below the last row") << 3 << 7 << "12*4563";
    // Dropping above the viewport, on the header band, moves the row to row 1.
    QTest::newRow("on the header band: the first row") << 3 << 0 << "312*456";
    QTest::newRow("no move") << 3 << 3 << "12*3456";
}

void TestGitterBearbeitung::zeileZiehen() {
    QFETCH(int, von);
    QFETCH(int, nach);
    QFETCH(QString, reihe);
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    // Seven rows including the header give rows 1 to 6, so dragging below row 6 drops past the
    // last row.
    g->SetRowCount(7);
    for (int zeile = 1; zeile <= 6; ++zeile)
        g->SetCells(32, zeile, QString::number(zeile));
    g->SetReadOnly(33, 2, true);
    // The current cell becomes 32,4, holding "4", and the closing check shows it follows that
    // row's content.
    f.klick(32, 4);
    f.log.clear();
    QList<QPoint> bewegt;
    g->OnRowMoved = [&](int alt, int neu) { bewegt << QPoint(alt, neu); };
    // The drop point: above the viewport for 0, near the viewport's bottom edge for a row past 6,
    // otherwise the centre of the target row in column 0.
    QPoint ende = nach == 0 ? QPoint(10, -5) : f.mitte(0, std::min(nach, 6));
    if (nach > 6)
        ende = QPoint(10, g->viewport()->height() - 2);
    // The drag starts on the fixed column 0; the small 4-pixel move begins the drag before the
    // move to the drop point.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, f.mitte(0, von));
    QTest::mouseMove(g->viewport(), f.mitte(0, von) + QPoint(0, 4));
    QTest::mouseMove(g->viewport(), ende);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, ende);
    QString ist;
    for (int zeile = 1; zeile <= 6; ++zeile)
        ist += g->Cells(32, zeile) + (g->ReadOnly(33, zeile) ? "*" : "");
    QCOMPARE(ist, reihe);
    // The moved row's new number follows from the result: "13452*6" without "*" is "134526", "2"
    // stands at index 4, so it went to row 5.
    const int ziel = reihe.remove('*').indexOf(QString::number(von)) + 1;
    // A drag that leaves the row where it was reports nothing; otherwise OnRowMoved reports old
    // and new row once.
    if (ziel == von)
        QVERIFY(bewegt.isEmpty());
    else
        QCOMPARE(bewegt, QList<QPoint>{QPoint(von, ziel)});
    QVERIFY(f.log.isEmpty()); // dragging selects nothing
    // The current cell stays with its position.
    QCOMPARE(g->Cells(32, g->Row()), QString("4"));
}

void TestGitterBearbeitung::halterNieGezeigt() {
    // The clipboard holder: 60 columns, 1000 rows, never shown.
    TStringGrid halter;
    halter.SetColCount(60);
    halter.SetRowCount(1000);
    halter.SetFixedRows(0);
    halter.SetFixedCols(0);
    // Rows 1 to 3 hold "column/row" in columns 0 to 38.
    for (int zeile = 1; zeile <= 3; ++zeile) {
        for (int spalte = 0; spalte <= 38; ++spalte)
            halter.SetCells(spalte, zeile, QString("%1/%2").arg(spalte).arg(zeile));
    }
    // Shrinking to 4 rows keeps rows 0 to 3 and their texts.
    halter.SetRowCount(4);
    // An empty row is inserted at 2, moving the former rows 2 and 3 to 3 and 4; inserting at 99
    // then appends two rows, giving 7.
    halter.InsertRows(2);
    halter.InsertRows(99, 2);
    QCOMPARE(halter.RowCount(), 7);
    QCOMPARE(halter.Cells(38, 1), QString("38/1"));
    QCOMPARE(halter.Cells(38, 2), QString());
    QCOMPARE(halter.Cells(0, 3), QString("0/2"));
    QCOMPARE(halter.Cells(5, 4), QString("5/3"));
    QCOMPARE(halter.Cells(59, 4), QString());
    // BelegteZellen counts the non-empty cells: 3 rows times 39 columns gives 117.
    QCOMPARE(halter.BelegteZellen(), 3 * 39);
    // Leeren empties every cell but keeps the row count.
    halter.Leeren();
    QCOMPARE(halter.BelegteZellen(), 0);
    QCOMPARE(halter.RowCount(), 7);
}

void TestGitterBearbeitung::auswahlDurchCode() {
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    // The corners are given in any order; the fixed column 0 is moved to the first non-fixed
    // column 30, and the current cell becomes the top-left corner (30, 3).
    g->SetSelection(0, 7, 38, 3);
    QCOMPARE(g->Selection(), QRect(QPoint(30, 3), QPoint(38, 7)));
    QCOMPARE(g->SelectionTop(), 3);
    QCOMPARE(g->SelectionBottom(), 7);
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(30, 3));
    // A selection that lies only in the header row is ignored, leaving the previous selection.
    g->SetSelection(30, 0, 31, 0); // the header row only: nothing
    QCOMPARE(g->SelectionBottom(), 7);
    // Selecting by code calls no hook.
    QVERIFY(f.log.isEmpty());
    // Single cells without row selection.
    g->SetRowSelect(false);
    // With row select off the selection keeps the given columns, so column 34 beside it stays
    // unselected.
    g->SetSelection(32, 2, 33, 4);
    QCOMPARE(g->Selection(), QRect(QPoint(32, 2), QPoint(33, 4)));
    QVERIFY(!g->selectionModel()->isSelected(g->model()->index(1, 34)));
    QVERIFY(f.log.isEmpty());
}

void TestGitterBearbeitung::kopieren() {
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    g->SetCells(31, 2, "RP-45");
    // This cell holds a line break and is written in quotes when copied.
    g->SetCells(32, 2, "Rollladen\r\nweiß");
    g->SetCells(33, 2, "2,00");
    // Quotes inside a cell are doubled and the whole cell quoted: "netto" in quotes becomes three
    // quotes on each side.
    g->SetCells(38, 3, "\"netto\"");
    // Column 5 is hidden, so it is not copied.
    g->SetCells(5, 2, "verborgen");
    f.klick(32, 2);
    f.klick(32, 3, Qt::ShiftModifier);
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
    // Row 2 lists columns 30 to 38 joined by tabs and ends in CR LF; column 30 is empty, so the
    // row begins with a tab.
    const QString zeile2 = "\tRP-45\t\"Rollladen\r\nweiß\"\t2,00\t\t\t\t\t\r\n";
    const QString zeile3 = "\t\t\t\t\t\t\t\t\"\"\"netto\"\"\"\r\n";
    QCOMPARE(QGuiApplication::clipboard()->text(), zeile2 + zeile3);
    // Copied and pasted back lower down, the rows come out equal.
    g->SetRow(7);
    g->SetCol(30);
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    for (int spalte = 30; spalte <= 38; ++spalte) {
        QCOMPARE(g->Cells(spalte, 7), g->Cells(spalte, 2));
        QCOMPARE(g->Cells(spalte, 8), g->Cells(spalte, 3));
    }
    // The hidden column 5 received nothing.
    QCOMPARE(g->Cells(5, 7), QString());
}

void TestGitterBearbeitung::einfuegen_data() {
    // The block goes in at the current cell 33,997 (rows 997 to 999 are the last three);
    // cell 34,998 is read-only, column 36 hidden.
    QTest::addColumn<QString>("ablage");
    // An empty rectangle means no selection beyond the current cell; otherwise it is set with
    // SetSelection.
    QTest::addColumn<QRect>("auswahl");        // empty: none beyond the current cell
    QTest::addColumn<bool>("zeilen");          // whole-row selection
    QTest::addColumn<QStringList>("erwartet"); // "col,row=text" of the written cells
    QTest::newRow("one value at the current cell")
        << "5" << QRect() << false << QStringList{"33,997=5"};
    // The hidden column 36 is skipped, so the fourth value goes to 37; the read-only 34,998 uses
    // up its value "6" without shifting the rest; the fourth line "11" would fall below the last
    // row and is dropped.
    QTest::newRow("a block rightwards and down, cut at the last row")
        << "1\t2\t3\t4\r\n5\t6\t7\t8\r\n9\t10\r\n11\r\n"
        << QRect() << false
        << QStringList{"33,997=1", "34,997=2", "35,997=3", "37,997=4", "33,998=5",
                       "35,998=7", "37,998=8", "33,999=9", "34,999=10"};
    // Values beyond the last column 38 are dropped; the hidden 36 is skipped here too.
    QTest::newRow("past the last column")
        << "a\tb\tc\td\te\tf\tg" << QRect() << false
        << QStringList{"33,997=a", "34,997=b", "35,997=c", "37,997=d", "38,997=e"};
    // A single value is copied into every cell of the selection except the read-only 34,998.
    QTest::newRow("one value fills the selection")
        << "x\r\n"
        << QRect(QPoint(33, 997), QPoint(34, 998)) << false
        << QStringList{"33,997=x", "34,997=x", "33,998=x"};
    // With whole rows selected a single value fills only the current column of the selected rows.
    QTest::newRow("one value down the current column of whole rows")
        << "x" << QRect(QPoint(33, 997), QPoint(38, 999)) << true
        << QStringList{"33,997=x", "33,998=x", "33,999=x"};
    QTest::newRow("one value on one whole row: the current cell")
        << "x" << QRect(QPoint(33, 997), QPoint(38, 997)) << true << QStringList{"33,997=x"};
    // A block of more than one value ignores the selection and goes in at the current cell.
    QTest::newRow("a block in a selection goes in at the current cell")
        << "p\tq" << QRect(QPoint(33, 997), QPoint(34, 998)) << false
        << QStringList{"33,997=p", "34,997=q"};
    QTest::newRow("an empty clipboard") << "" << QRect() << false << QStringList{};
}

void TestGitterBearbeitung::einfuegen() {
    QFETCH(QString, ablage);
    QFETCH(QRect, auswahl);
    QFETCH(bool, zeilen);
    QFETCH(QStringList, erwartet);
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    g->SetRowSelect(zeilen);
    g->SetColWidths(36, -1);
    g->SetReadOnly(34, 998, true);
    g->SetRow(997);
    g->SetCol(33);
    if (auswahl.isValid())
        g->SetSelection(auswahl.left(), auswahl.top(), auswahl.right(), auswahl.bottom());
    QGuiApplication::clipboard()->setText(ablage);
    QStringList gemeldet;
    // The hook runs after each cell is written, so the cell already holds the reported value.
    g->OnClipboardAfterPasteCell = [&](int c, int r, const QString& wert) {
        QCOMPARE(g->Cells(c, r), wert);
        gemeldet << QString("%1,%2=%3").arg(c).arg(r).arg(wert);
    };
    f.log.clear();
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(gemeldet, erwartet);
    // Pasting past the last row does not add rows.
    QCOMPARE(g->RowCount(), 1000);
    QCOMPARE(g->BelegteZellen(), erwartet.size() + 1); // the header text
    // A paste calls neither OnSelectCell nor OnEditCellDone.
    QVERIFY(f.log.isEmpty());                          // neither select-cell nor edit-cell-done
    // Without editing the grid takes no paste.
    g->Leeren();
    // With editing off, Ctrl+V writes nothing.
    g->SetEditing(false);
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(g->BelegteZellen(), 0);
}

void TestGitterBearbeitung::einfuegenInBereich_data() {
    // Rows 2 to 4 highlighted in column 33 by Shift with the arrow keys or a Shift+click, from
    // either end; the block goes in from the range's top row, and a longer one goes on below
    // it as it would below a single cell.
    QTest::addColumn<QString>("wie");
    QTest::addColumn<int>("von"); // the row clicked first, the other end is the range's
    QTest::addColumn<QString>("ablage");
    QTest::addColumn<QStringList>("erwartet");
    // Three lines for three selected rows; the loops make 12 cases: keys or mouse, downward or
    // upward, with an exact, a longer and a shorter block.
    const QString drei = "7\r\n8\r\n9\r\n";
    const QStringList zwei_bis_vier{"33,2=7", "33,3=8", "33,4=9"};
    for (const char* wie : {"Tasten", "Maus"}) {
        for (const auto& [richtung, von] : {std::pair{"abwärts", 2}, std::pair{"aufwärts", 4}}) {
            QTest::addRow("%s, %s", wie, richtung) << wie << von << drei << zwei_bis_vier;
            QTest::addRow("%s, %s, länger als der Bereich", wie, richtung)
                << wie << von << drei + "10\r\n"
                << zwei_bis_vier + QStringList{"33,5=10"};
            // A block narrower or shorter than the range goes in as a block from the range's top
            // row.
            QTest::addRow("%s, %s, kürzer als der Bereich", wie, richtung)
                << wie << von << "7\t8\r\n9\r\n"
                << QStringList{"33,2=7", "34,2=8", "33,3=9"};
        }
    }
}

void TestGitterBearbeitung::einfuegenInBereich() {
    QFETCH(QString, wie);
    QFETCH(int, von);
    QFETCH(QString, ablage);
    QFETCH(QStringList, erwartet);
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    f.klick(33, von);
    // The other end of the range: 4 when starting at 2, else 2.
    const int bis = von == 2 ? 4 : 2;
    if (wie == "Maus") {
        f.klick(33, bis, Qt::ShiftModifier);
    } else {
        // Two Shift+arrow presses stretch the range by two rows toward the other end.
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(g, von < bis ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
    }
    // Whichever end was started from, the selection spans rows 2 to 4 and the current row is the
    // end moved to last.
    QCOMPARE(QList<int>({g->SelectionTop(), g->SelectionBottom(), g->Row()}),
             QList<int>({2, 4, bis}));
    QGuiApplication::clipboard()->setText(ablage);
    QStringList gemeldet;
    g->OnClipboardAfterPasteCell = [&](int c, int r, const QString& wert) {
        gemeldet << QString("%1,%2=%3").arg(c).arg(r).arg(wert);
    };
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(gemeldet, erwartet);
    QCOMPARE(g->BelegteZellen(), erwartet.size() + 1); // the header text
}

void TestGitterBearbeitung::einfuegenMeldetNachDemSchreiben() {
    // Each reaction may remove empty rows (the editor compacts after every pasted cell):
    // the later reports name the rows where their cells stand then.
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    // Column 2 is hidden; a value there marks the row as used, so rows 2 to 4 start empty between
    // used rows 1 and 5.
    g->SetCells(2, 1, "1"); // used rows 1 and 5, rows 2 to 4 empty
    g->SetCells(2, 5, "1");
    g->SetRowSelect(false);
    g->SetRow(3);
    g->SetCol(32);
    QGuiApplication::clipboard()->setText("Text A\r\nText B\r\n");
    QStringList gemeldet;
    // Each report marks its row as used, then removes from the bottom up every empty row that has
    // a used row below it.
    g->OnClipboardAfterPasteCell = [&](int c, int r, const QString&) {
        gemeldet << QString("%1,%2=%3").arg(c).arg(r).arg(g->Cells(c, r));
        g->SetCells(2, r, "0"); // the row holds a position now
        bool belegt = false;
        for (int zeile = g->RowCount() - 1; zeile >= 1; --zeile) {
            const bool leer = g->Cells(2, zeile).isEmpty() && g->Cells(32, zeile).isEmpty();
            if (belegt && leer)
                g->RemoveRows(zeile);
            belegt |= !leer;
        }
    };
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    // After "Text A" in row 3 the hook removes the empty rows 4 and 2, so Text A stands in row 2
    // and the next line goes into the row below it, now row 3.
    QCOMPARE(gemeldet, (QStringList{"32,3=Text A", "32,3=Text B"}));
    QCOMPARE(g->Cells(32, 2), QString("Text A"));
    QCOMPARE(g->Cells(32, 3), QString("Text B"));
}

void TestGitterBearbeitung::zwischenablageText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("zellen");
    // An empty expected text means writing the cells gives back the input exactly.
    QTest::addColumn<QString>("zurueck"); // written again; empty: as read
    QTest::newRow("cells and rows") << "a\tb\r\nc\td\r\n"
                                    << QList<QStringList>{{"a", "b"}, {"c", "d"}} << "";
    QTest::newRow("without the last row end")
        << "a\tb\r\nc" << QList<QStringList>{{"a", "b"}, {"c"}} << "a\tb\r\nc\r\n";
    // LF alone and CR alone each end a row as well; writing always ends rows with CR LF.
    QTest::newRow("LF and CR alone")
        << "a\nb\rc\n"
        << QList<QStringList>{{"a"}, {"b"}, {"c"}} << "a\r\nb\r\nc\r\n";
    QTest::newRow("empty cells") << "\t\r\n\tx\r\n"
                                 << QList<QStringList>{{"", ""}, {"", "x"}} << "";
    // A quoted cell can hold CR LF, a tab and doubled quotes, which read back as single quotes.
    QTest::newRow("quoted line break, tab and quote")
        << "\"a\r\nb\"\t\"c\td\"\t\"\"\"e\"\"\"\r\n"
        << QList<QStringList>{{"a\r\nb", "c\td", "\"e\""}} << "";
    // A quote inside an unquoted cell is taken literally.
    QTest::newRow("a quote inside a cell stays") << "5\" Rohr\r\n"
                                                 << QList<QStringList>{{"5\" Rohr"}} << "";
    // One empty line is one row with a single empty cell; empty text is no row at all.
    QTest::newRow("one empty line") << "\r\n" << QList<QStringList>{{""}} << "";
    QTest::newRow("nothing") << "" << QList<QStringList>{} << "";
}

void TestGitterBearbeitung::zwischenablageText() {
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, zellen);
    QFETCH(QString, zurueck);
    // TextAlsZellen reads the clipboard text into rows of cells and ZellenAlsText writes them
    // back.
    QCOMPARE(TextAlsZellen(text), zellen);
    QCOMPARE(ZellenAlsText(zellen), zurueck.isEmpty() ? text : zurueck);
}

void TestGitterBearbeitung::zahlAnzeige_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("anzeige");
    // The grid's float format "%.2f" applies in the German locale, so "2,5" shows as "2,50".
    QTest::newRow("two decimals") << "2,5" << 33 << "2,50";
    // Rounding follows the written digits: 2,675 gives 2,68, and 9,995 carries to 10,00.
    QTest::newRow("rounded on the digits") << "2,675" << 33 << "2,68";
    QTest::newRow("carry") << "9,995" << 33 << "10,00";
    QTest::newRow("negative") << "-1,005" << 33 << "-1,01";
    // A value that rounds to zero shows without a minus sign.
    QTest::newRow("rounds to zero: no sign") << "-0,004" << 33 << "0,00";
    QTest::newRow("a leading separator") << ",5" << 33 << "0,50";
    // A number with leading zeros such as a position number "001" is shown unformatted.
    QTest::newRow("a position number stays") << "001" << 30 << "001";
    QTest::newRow("an integer stays") << "100" << 34 << "100";
    // With the German locale a point is no decimal separator, so "12.50" is no number and stays as
    // written.
    QTest::newRow("the server's point is no number here") << "12.50" << 38 << "12.50";
    QTest::newRow("a text stays") << "001.A1" << 30 << "001.A1";
    // Two separators make no number, so the text stays.
    QTest::newRow("two separators") << "1,2,3" << 33 << "1,2,3";
    // The hook's format per column: cleared for 32, "%.3f" for 37, and no number at all for 35.
    QTest::newRow("column 32 without format") << "2,5" << 32 << "2,5";
    QTest::newRow("column 37 with three decimals") << "2,5" << 37 << "2,500";
    QTest::newRow("column 35 judged no number") << "2,5" << 35 << "2,5";
    // The display hook clears column 31 after formatting, whatever the text.
    QTest::newRow("column 31 shows nothing") << "2,5" << 31 << "";
    QTest::newRow("column 31 shows no text either") << "1" << 31 << "";
}

namespace {
// Shows the text a cell displays.
class AnzeigeGitter : public TStringGrid {
public:
    using TStringGrid::AnzeigeText;
};
} // namespace

void TestGitterBearbeitung::zahlAnzeige() {
    QFETCH(QString, text);
    QFETCH(int, spalte);
    QFETCH(QString, anzeige);
    AnzeigeGitter g;
    g.SetColCount(39);
    g.SetRowCount(10);
    // A grid-wide format; the hook below changes or clears it per column.
    g.SetFloatFormat("%.2f");
    // The hook receives format and isFloat by reference; clearing the format leaves the text
    // unformatted, and isFloat false stops formatting even with a format set.
    g.OnGetFloatFormat = [](int col, int, bool& isFloat, QString& format) {
        if (col == 32)
            format.clear();
        if (col == 37)
            format = "%.3f";
        if (col == 35)
            isFloat = false;
    };
    // The display hook has the last word, with a format and without one.
    g.OnGetDisplText = [](int col, int, QString& value) {
        if (col == 31)
            value.clear();
    };
    QCOMPARE(g.AnzeigeText(spalte, 2, text), anzeige);
    // Without a grid format every text shows as written, except column 31 that the display hook
    // always clears.
    g.SetFloatFormat(QString());
    QCOMPARE(g.AnzeigeText(spalte, 2, text), spalte == 31 ? QString() : text);
}

void TestGitterBearbeitung::farbenUndZeichnen() {
    // The colour hook before the grid's drawing, the draw hook after it: as the editor
    // paints unused cells silver and writes the prices again right-aligned.
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    g->SetCells(32, 2, "Text");
    g->SetCells(36, 2, "12,50");
    g->SetCells(37, 2, "verdeckt");
    // A wider column 36 leaves room between the left edge and the right-aligned price.
    g->SetColWidths(36, 80);
    const QColor gelb(255, 255, 0);
    // The colour hook paints cell 32,2 yellow with blue bold text before the grid draws it.
    g->OnGetCellColor = [&](int col, int row, TZellZustand, TZellFarbe& farbe) {
        if (row == 2 && col == 32) {
            farbe.Hintergrund = gelb;
            farbe.Schrift = Qt::blue;
            farbe.Fett = true;
        }
    };
    QFont gesehen;
    // The draw hook runs after the grid's drawing: it covers 36 and 37 with DisabledFontColor and
    // writes the price of 36 again, 3 pixels from the right edge and 2 below the top.
    g->OnDrawCell = [&](QPainter& maler, int col, int row, const QRect& r, TZellZustand) {
        if (row != 2)
            return;
        if (col == 32)
            gesehen = maler.font();
        if (col == 36 || col == 37) {
            maler.fillRect(r, g->DisabledFontColor());
            maler.setPen(Qt::black);
        }
        if (col == 36) {
            const QString text = g->Cells(col, row);
            TStringGrid::TextAus(maler, r.right() - TStringGrid::TextBreite(maler, text) - 3,
                                 r.top() + 2, text);
        }
    };
    // Repaint draws the cells before the viewport is grabbed into an image.
    g->Repaint();
    const QImage bild = g->viewport()->grab().toImage();
    const QRect text = g->visualRect(g->model()->index(1, 32));
    const QRect preis = g->visualRect(g->model()->index(1, 36));
    const QRect verdeckt = g->visualRect(g->model()->index(1, 37));
    // The painter's font at draw time is bold, so the colour hook's bold setting reached the
    // drawing.
    QVERIFY(gesehen.bold());
    // The pixel near the cell's bottom right lies outside the text, so it shows the yellow
    // background.
    QCOMPARE(bild.pixelColor(text.right() - 2, text.bottom() - 2), gelb);
    bool blau = false;
    // At least one pixel on the cell's middle line is strongly blue with little red: the blue text
    // colour was used.
    for (int x = text.left(); x < text.right(); ++x)
        blau |= bild.pixelColor(x, text.center().y()).blue() > 200 &&
                bild.pixelColor(x, text.center().y()).red() < 100;
    QVERIFY(blau);
    // The expected silver is 192,192,192; the hidden text of 37 does not show through.
    QCOMPARE(bild.pixelColor(verdeckt.center()), QColor(192, 192, 192));
    // The left edge of the price cell is silver because the price stands at the right.
    QCOMPARE(bild.pixelColor(preis.left() + 2, preis.center().y()), QColor(192, 192, 192));
    // The price text stands at the right, its top two pixels under the cell's top.
    int links = preis.right();
    int oben = preis.bottom();
    for (int y = preis.top(); y <= preis.bottom(); ++y) {
        for (int x = preis.left(); x <= preis.right(); ++x) {
            if (bild.pixelColor(x, y).lightness() < 100) {
                links = std::min(links, x);
                oben = std::min(oben, y);
            }
        }
    }
    // The price starts more than 5 pixels from the left edge and more than 10 from the right, so
    // it is drawn right of the cell's left edge with room for its digits.
    QVERIFY2(links > preis.left() + 5 && links < preis.right() - 10,
             qPrintable(QString::number(links)));
    // Its top lies 2 to 6 pixels below the cell's top, allowing for the font's space above the
    // glyphs.
    QVERIFY2(oben >= preis.top() + 2 && oben <= preis.top() + 6, qPrintable(QString::number(oben)));
    // A selected cell keeps the selection colour.
    f.klick(32, 2);
    const QImage gewaehlt = g->viewport()->grab().toImage();
    QVERIFY(gewaehlt.pixelColor(text.right() - 2, text.bottom() - 2) != gelb);
}

void TestGitterBearbeitung::mehrzeilig() {
    Fenster f;
    QVERIFY(f.zeigen());
    auto* g = f.g;
    // Both rows are 40 pixels high, so two text lines fit and the vertical placement can be
    // compared.
    g->SetRowHeights(2, 40);
    g->SetRowHeights(3, 40);
    g->SetCells(32, 2, "Oben\r\nUnten");
    g->SetCells(32, 3, "Oben Unten");
    g->SetColWidths(32, 120);
    // For one cell returns the offsets from its top of each pixel row that holds a dark pixel,
    // i.e. the rows covered by text.
    auto dunkleZeilen = [&](int zeile) {
        const QImage bild = g->viewport()->grab().toImage();
        const QRect r = g->visualRect(g->model()->index(zeile - 1, 32));
        QList<int> zeilen;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x < r.right(); ++x) {
                if (bild.pixelColor(x, y).lightness() < 100) {
                    zeilen << y - r.top();
                    break;
                }
            }
        }
        return zeilen;
    };
    // Two lines from the top against one line in the middle.
    const QList<int> zwei = dunkleZeilen(2);
    const QList<int> eine = dunkleZeilen(3);
    QVERIFY(!zwei.isEmpty() && !eine.isEmpty());
    // The two-line text starts higher and ends lower than the single line, which is centred
    // vertically.
    QVERIFY2(zwei.first() < eine.first() && zwei.last() > eine.last(),
             qPrintable(QString("%1-%2 / %3-%4")
                            .arg(zwei.first())
                            .arg(zwei.last())
                            .arg(eine.first())
                            .arg(eine.last())));
    // Editing keeps the line break.
    f.klick(32, 2);
    // F2 opens the editor on the full text and Return commits it unchanged, keeping the CR LF.
    QTest::keyClick(g, Qt::Key_F2);
    QTest::keyClick(f.editor(), Qt::Key_Return);
    QCOMPARE(g->Cells(32, 2), QString("Oben\r\nUnten"));
}

QTEST_MAIN(TestGitterBearbeitung)
#include "test_gitterbearbeitung.moc"

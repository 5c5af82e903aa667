#pragma once

#include "platform/gui/GridModell.h"

#include <QChar>
#include <QColor>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTableView>

#include <functional>
#include <optional>

class QPainter;

// State of a cell handed to the drawing and colour hooks.
struct TZellZustand {
    bool Ausgewaehlt = false; // part of the selection
    bool Fokus = false;       // the current cell of the focused grid
    bool Fest = false;        // fixed row or fixed column
};

// Colours and weight a cell is drawn with; the colour hook may change them.
struct TZellFarbe {
    QColor Hintergrund;
    QColor Schrift;
    bool Fett = false;
};

// The cell editor: plain text, or a number (digits, the workstation's decimal separator
// and a leading minus; a point or a comma, typed on the keypad or the main block or pasted,
// is the workstation's separator, so "2.5" is 2,5 on a comma workstation).
enum class TEditorArt { Text, Zahl };

// A number as the number editor takes it: every point and comma made the workstation's
// decimal separator. For numbers that reach a number cell another way (the grid's paste).
QString Zahleingabe(QString text);

// Common base of the string grid and the picture grid: a table view over the sparse cell
// store with the grid behaviour the windows rely on.
//
// Row numbers are always the grid's own: with one fixed row, row 0 is the header band
// (the horizontal header, which does not scroll) and data start at row 1; without it, data
// start at row 0. Fixed columns are drawn in button face and cannot be selected or edited;
// they scroll with the others.
//
// Every hook runs behind the handler guard. OnSelectCell runs before the user moves the
// current cell (every mouse press on a cell, also on the current one and with Shift or
// Ctrl, drag, keys, Tab; the current cell follows the mouse) and may refuse the move;
// changes by code (SetRow, SetCol, SetSelection, row count changes, row operations) never
// run it. OnTopLeftChanged runs once per operation that changed TopRow or LeftCol (wheel
// step, key, scroll bar, SetTopRow, SetRow, a row count change; the thumb of the vertical
// scroll bar reports only when it is released); it does not run again while it runs, nor
// while a TopLeftSperre is alive.
//
// Keys: OnKeyDown sees every key press first, before Qt's own shortcuts (a window's
// shortcut, the table's Ctrl+A, the editor's Ctrl+A/C/V/K), also while the cell editor has
// the focus; handled = true drops the key. The keypad's Enter arrives as Qt::Key_Return and
// the keypad flag is never among the modifiers, so callers test for Return alone. Then
// OnKeyPress gets the key's character (Return and Enter give QChar(13)); setting it to the
// null character swallows the key, another character is typed instead. OnKeyUp sees the
// releases like OnKeyDown. Alt and Ctrl combinations that no hook and no control wants
// still reach the window's shortcuts (a button's "&S").
//
// Editing (SetEditing): typing a character starts the editor with that character, F2,
// Return and a double click start it with the cell's text; Return commits, Escape drops
// the edit; Tab and Shift+Tab (with SetTabs) commit and move to the next or previous
// visible cell, read-only cells included, without opening an editor there; Up, Down,
// PageUp and PageDown commit and move. Read-only, fixed and hidden cells open no editor.
// The editor kind is EditorArt, which OnGetEditorType may change per cell as the editor
// opens (SetCol does not run OnSelectCell: a caller that picks the kind in OnSelectCell
// picks it again after moving by code).
//
// Edit-cell-done: OnEditCellDone runs once per committed edit (also when the text did not
// change; never after Escape and never for writes by code), after the editor has closed,
// before the next OnSelectCell and before the click handler of a button of the same window:
// a mouse press, key or mnemonic on such a button commits the open editor and runs
// OnEditCellDone first (should that open a window, the mouse press is spent and the click
// does not happen). Moving the focus to another control of the window commits too; its
// OnEditCellDone runs before the next press or key in the window, or from the event loop
// when none comes. Switching to another window keeps the editor open; closing the grid's
// window drops an open edit and a pending OnEditCellDone; hiding the grid alone (its page)
// commits.
//
// Rows: InsertRows, RemoveRows and MoveRow move texts and read-only flags with their rows;
// new rows have none. InsertRows leaves the current cell and the selection at their row and
// column numbers, so a row inserted at the current row becomes current (while a cell editor
// is open, the current cell stays with the edited cell). RemoveRows and MoveRow let the
// current cell and the selection go with their rows; when the current cell's row is
// removed, the row that moves up into its place (the last row when none follows) becomes
// current and alone selected, in the same column. None of them runs OnSelectCell: a caller
// that keeps its own record of the current cell reads Row and Col afterwards. With
// SetRowMoving the user drags a row by a fixed column (cell of a data row); OnRowMoved(old,
// new) runs after the move, with the rows' new places.
class TGitter : public QTableView {
    Q_OBJECT

public:
    explicit TGitter(QWidget* owner = nullptr);
    ~TGitter() override;

    int ColCount() const { return modell->Spalten(); }
    void SetColCount(int anzahl);
    int RowCount() const { return modell->Zeilen(); }
    // Shrinking drops the rows' cells, flags, heights and selection; may move TopRow. More
    // than HoechsteZeilen rows throw EFehler (the view's pixel lengths would overflow).
    void SetRowCount(int anzahl);
    static constexpr int HoechsteZeilen = 10'000'000;
    // Throws EFehler, as SetRowCount would, for a count of rows above HoechsteZeilen; for a
    // count computed from outside before it is set.
    static void ZeilenzahlPruefen(qint64 anzahl);
    int FixedRows() const { return modell->FesteZeilen(); }
    // 0 or 1 and at most RowCount (throws EFehler otherwise); set the row count first.
    void SetFixedRows(int anzahl);
    int FixedCols() const { return modell->FesteSpalten(); }
    void SetFixedCols(int anzahl);

    // -1 or 0 hides the column; reading a hidden column gives the value it was hidden with.
    int ColWidths(int spalte) const;
    void SetColWidths(int spalte, int breite);
    int DefaultColWidth() const;
    // Sets every visible column to this width.
    void SetDefaultColWidth(int breite);
    int DefaultRowHeight() const;
    // Sets every row and the header band to this height.
    void SetDefaultRowHeight(int hoehe);
    // Row 0 while it is fixed: the header band.
    int RowHeights(int zeile) const;
    void SetRowHeights(int zeile, int hoehe);
    int HeaderHeight() const { return kopfHoehe; }
    void SetHeaderHeight(int hoehe);
    // Alignment of the data cells' texts (left and vertically centred at first); a text of
    // several lines starts at the top.
    void SetAlignment(Qt::Alignment ausrichtung);
    Qt::Alignment Alignment() const { return ausrichtung; }

    // First data row in view (FixedRows when nothing is scrolled or there are no rows).
    int TopRow() const;
    void SetTopRow(int zeile);
    // Height of the data area in pixels divided by the default row height.
    int VisibleRowCount() const;
    // The data rows of which any part is in view, for rows of the default height: the first
    // of them (TopRow, or at the end of the list the row above it, which the view then shows
    // in part, as the last row ends at the bottom edge) and how many there are from it on,
    // counted as if such rows went on below the last one. Taken from the grid's size, also
    // while it is hidden; a horizontal scroll bar is counted as data area.
    int ErsteZeileImBlick() const;
    int ZeilenImBlick() const;
    // First column at the left edge of the view, at least FixedCols; FixedCols while the
    // view is not scrolled sideways (hiding columns does not move it then).
    int LeftCol() const;

    // The current cell; FixedRows and FixedCols when there is none. SetRow and SetCol move
    // it by code (without OnSelectCell), make it the whole selection and scroll it into
    // view; rows and columns outside the table or fixed are ignored.
    int Row() const;
    int Col() const;
    void SetRow(int zeile);
    void SetCol(int spalte);

    // Selection: whole rows or single cells; a contiguous range by Shift+click or drag;
    // rows apart from each other by Ctrl+click. Rewriting cell texts keeps the selection.
    void SetRowSelect(bool an);
    bool RowSelect() const;
    void SetRangeSelect(bool an);
    bool RangeSelect() const { return bereichsWahl; }
    void SetDisjunctRowSelect(bool an);
    bool DisjunctRowSelect() const { return getrennteWahl; }
    bool IsRowSelected(int zeile) const;
    // First and last selected row; the current row when nothing is selected.
    int SelectionTop() const;
    int SelectionBottom() const;
    // The selected cells' bounding rectangle (x = column, y = row); the current cell when
    // nothing is selected.
    QRect Selection() const;
    // Selects the cells from (links, oben) to (rechts, unten), clipped to the selectable
    // cells (whole rows with RowSelect), and makes (links, oben) the current cell; by code,
    // without OnSelectCell and without scrolling.
    void SetSelection(int links, int oben, int rechts, int unten);

    void SetEnabled(bool an) { setEnabled(an); }
    bool Enabled() const { return isEnabled(); }
    // Paints the grid anew (at the next paint).
    void Repaint();

    // Cells the user may not edit; the flag belongs to its row (see Rows above). Rows
    // emptied by ZeilenLeeren and Leeren lose their flags, SetCells keeps them.
    bool ReadOnly(int col, int row) const { return modell->NurLesen(col, row); }
    void SetReadOnly(int col, int row, bool an) { modell->SetzeNurLesen(col, row, an); }

    // Inserts empty rows before `zeile` (appends from RowCount on; never above the first
    // data row); the row count grows. The current cell and the selection keep their places.
    void InsertRows(int zeile, int anzahl = 1);
    // Removes data rows; the rows below move up, the row count shrinks. The current cell
    // stays with its row, or takes the place of its removed row.
    void RemoveRows(int zeile, int anzahl = 1);
    // The data row `von` takes the place `nach`; the rows between move by one, the current
    // cell and the selection with them. By code: OnRowMoved does not run.
    void MoveRow(int von, int nach);
    // Empties the texts and read-only flags of rows (row 0 too); the row count stays.
    void ZeilenLeeren(int zeile, int anzahl = 1);
    // Every row emptied as above.
    void Leeren();

    void SetEditing(bool an);
    bool Editing() const { return modell->Bearbeitbar(); }
    // Tab and Shift+Tab move between cells instead of leaving the grid.
    void SetTabs(bool an) { tabs = an; }
    bool Tabs() const { return tabs; }
    void SetRowMoving(bool an) { zeilenZiehen = an; }
    bool RowMoving() const { return zeilenZiehen; }
    void SetEditorArt(TEditorArt art) { editorArt = art; }
    TEditorArt EditorArt() const { return editorArt; }
    // A cell editor is open.
    bool EditorMode() const { return !offenerEditor.isNull(); }
    // Opens the editor on the current cell, with its text, where the user could.
    void EditorZeigen();
    // Commits an open editor and runs a pending OnEditCellDone now; for handlers that
    // read or change cells while the user may still be typing.
    void EditorUebernehmen();

    // Follows one data row through inserts, removals and moves of rows: Zeile() is where
    // that row stands now, -1 once it is gone (removed, or dropped by a smaller row count).
    class Zeilenmarke {
    public:
        Zeilenmarke(const TGitter& gitter, int zeile);
        int Zeile() const;

    private:
        const TGitter* gitter;
        QPersistentModelIndex index;
    };

    // Blocks OnTopLeftChanged while it lives, e.g. while a load changes the row count;
    // changes made meanwhile are not reported afterwards either.
    class TopLeftSperre {
    public:
        explicit TopLeftSperre(TGitter& gitter);
        ~TopLeftSperre();
        TopLeftSperre(const TopLeftSperre&) = delete;
        TopLeftSperre& operator=(const TopLeftSperre&) = delete;

    private:
        TGitter& gitter;
    };

    std::function<void()> OnTopLeftChanged;
    // Inside OnTopLeftChanged: whether the user's input moved the view (the wheel, a scroll
    // bar, a key in the grid) rather than a call of the program.
    bool TopLeftDurchEingabe() const { return topLeftDurchEingabe; }
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    // A double click on a data row (also on its fixed cells); not on the header band or
    // below the last row. With editing, the editor opens afterwards.
    std::function<void()> OnDblClick;
    std::function<void(int key, Qt::KeyboardModifiers modifiers, bool& handled)> OnKeyDown;
    std::function<void(QChar& key)> OnKeyPress;
    std::function<void(int key, Qt::KeyboardModifiers modifiers, bool& handled)> OnKeyUp;
    std::function<void(int col, int row, TEditorArt& art)> OnGetEditorType;
    std::function<void(int col, int row)> OnEditCellDone;
    std::function<void(int fromIndex, int toIndex)> OnRowMoved;

protected:
    // Called for every painted cell after its default drawing, clipped to the cell, with
    // the cell's font and text colour set.
    virtual void ZelleGezeichnet(QPainter& maler, int spalte, int zeile, const QRect& rechteck,
                                 TZellZustand zustand);
    // The text a data cell shows for its stored text.
    virtual QString AnzeigeText(int spalte, int zeile, const QString& text) const;
    // Colours of a data cell before it is drawn; selected cells keep the selection colours.
    virtual void ZellFarben(int spalte, int zeile, TZellZustand zustand, TZellFarbe& farbe);
    // A key of the grid itself (no editor open), after the hooks; true when it acted.
    virtual bool EigeneTaste(QKeyEvent* ereignis);
    // Keys the grid takes before a window's shortcut could.
    virtual bool WillTaste(const QKeyEvent* ereignis) const;
    TGridModell& Modell() const { return *modell; }

    bool event(QEvent* ereignis) override;
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) override;
    void scrollTo(const QModelIndex& index, ScrollHint hinweis = EnsureVisible) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void keyboardSearch(const QString&) override {}
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void mouseDoubleClickEvent(QMouseEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;
    void hideEvent(QHideEvent* ereignis) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hinweis) override;

private:
    class Maler;
    class KnopfWache;

    // Collects the scrolling of one operation into one top-left check at its end.
    class Aenderung {
    public:
        explicit Aenderung(TGitter& gitter);
        ~Aenderung();
        Aenderung(const Aenderung&) = delete;
        Aenderung& operator=(const Aenderung&) = delete;

    private:
        TGitter& gitter;
    };

    enum class Zeichen { Keins, Durch, Geschluckt, Ersetzt };

    void zelleMalen(QPainter& maler, int spalte, int zeile, const QRect& rechteck,
                    TZellZustand zustand);
    void auswahlArtSetzen();
    void geometrieJetzt();
    void topLeftPruefen();
    QPoint topLeftJetzt() const { return QPoint(LeftCol(), TopRow()); }
    bool darfWaehlen(const QModelIndex& ziel);
    bool druckErlaubt(const QMouseEvent& ereignis);
    int ersteWaehlbareSpalte() const;
    int letzteWaehlbareSpalte() const;
    void aktuellSetzen(int ansichtsZeile, int spalte);
    // The current cell and the selection (view rows) put back after rows moved beneath them.
    void stelleHalten(QPoint aktuell, const QList<QRect>& auswahl);

    bool tasteUnten(QKeyEvent* ereignis, bool vorabPruefung);
    bool tasteMelden(const std::function<void(int, Qt::KeyboardModifiers, bool&)>& hook,
                     const QKeyEvent* ereignis);
    Zeichen zeichenMelden(const QKeyEvent* ereignis, QChar& zeichen);
    void tabBewegen(bool vor);
    bool editorOeffnen(const std::optional<QString>& anfang);
    bool editorTaste(const QKeyEvent* ereignis) const;
    bool editorEreignis(QWidget* editor, QEvent* ereignis);
    bool editorTasteAusfuehren(QKeyEvent* ereignis);
    void editorSchliessen(bool uebernehmen);
    void fertigMelden();
    void zeilenZiehenBis(const QPoint& stelle);

    TGridModell* modell;
    QHash<int, int> verborgeneBreiten; // hidden column -> width it was hidden with
    int kopfHoehe = 0;
    Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter;
    bool bereichsWahl = false;
    bool getrennteWahl = false;
    QPoint letzteTopLeft;
    int sperren = 0;
    int aufgeschoben = 0;
    bool imTopLeftHandler = false;
    bool topLeftDurchEingabe = false;
    bool tasteLaeuft = false;  // the grid handles a key press
    QPoint balkenZiel{-1, -1}; // values a scroll bar action of the user is moving to
    bool tasteAktiv = false;
    bool druckAbgewiesen = false;
    QPersistentModelIndex letzteAbweisung;

    // The OnKeyDown answer for the key press under way, taken at its shortcut check.
    struct Vorab {
        bool gueltig = false;
        int taste = 0;
        Qt::KeyboardModifiers tasten;
        bool erledigt = false;
    } vorab;
    QChar ersatzZeichen; // character OnKeyPress put in place of the typed one

    bool tabs = false;
    bool zeilenZiehen = false;
    int ziehVon = -1; // view rows of a row drag under way
    int ziehNach = -1;

    TEditorArt editorArt = TEditorArt::Text;
    TEditorArt offeneArt = TEditorArt::Text;
    std::optional<QString> anfangsText;
    QPointer<QWidget> offenerEditor;
    bool editorNeu = false;
    bool imSchliessen = false;
    QPersistentModelIndex uebernommen; // cell the open editor has written into
    QPersistentModelIndex fertig;      // cell whose OnEditCellDone is due
    KnopfWache* wache = nullptr;
};

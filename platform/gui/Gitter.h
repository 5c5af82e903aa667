#pragma once

#include "platform/gui/GridModell.h"

#include <QPoint>
#include <QTableView>

#include <functional>

class QPainter;

// State of a cell handed to the drawing hooks.
struct TZellZustand {
    bool Ausgewaehlt = false; // part of the selection
    bool Fokus = false;       // the current cell of the focused grid
    bool Fest = false;        // fixed row or fixed column
};

// Common base of the string grid and the picture grid: a table view over the sparse cell
// store with the grid behaviour the windows rely on.
//
// Row numbers are always the grid's own: with one fixed row, row 0 is the header band
// (the horizontal header, which does not scroll) and data start at row 1; without it, data
// start at row 0. Fixed columns are drawn in button face and cannot be selected; they
// scroll with the others.
//
// Every hook runs behind the handler guard. OnSelectCell runs before the user moves the
// current cell (mouse press, also with Shift or Ctrl, drag, keys; the current cell follows
// the mouse) and may refuse the move; changes by code (SetRow, SetCol, row count changes)
// never run it. OnTopLeftChanged runs once per operation that changed TopRow or LeftCol
// (wheel step, key, scroll bar, SetTopRow, SetRow, a row count change; the thumb of the
// vertical scroll bar reports only when it is released); it does not run again while it
// runs, nor while a TopLeftSperre is alive.
class TGitter : public QTableView {
    Q_OBJECT

public:
    explicit TGitter(QWidget* owner = nullptr);

    int ColCount() const { return modell->Spalten(); }
    void SetColCount(int anzahl);
    int RowCount() const { return modell->Zeilen(); }
    // Shrinking drops the rows' cells, heights and selection; may move TopRow.
    void SetRowCount(int anzahl);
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

    // First data row in view (FixedRows when nothing is scrolled or there are no rows).
    int TopRow() const;
    void SetTopRow(int zeile);
    // Height of the data area in pixels divided by the default row height.
    int VisibleRowCount() const;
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

    void SetEnabled(bool an) { setEnabled(an); }
    bool Enabled() const { return isEnabled(); }
    // Paints the grid anew (at the next paint).
    void Repaint();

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
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    // A double click on a data row (also on its fixed cells); not on the header band or
    // below the last row.
    std::function<void()> OnDblClick;
    // Runs before the grid's own key handling; handled = true drops the key.
    std::function<void(int key, Qt::KeyboardModifiers modifiers, bool& handled)> OnKeyDown;

protected:
    // Called for every painted cell after its default drawing, clipped to the cell.
    virtual void ZelleGezeichnet(QPainter& maler, int spalte, int zeile, const QRect& rechteck,
                                 TZellZustand zustand);
    TGridModell& Modell() const { return *modell; }

    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) override;
    void scrollTo(const QModelIndex& index, ScrollHint hinweis = EnsureVisible) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void keyboardSearch(const QString&) override {}
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void mouseDoubleClickEvent(QMouseEvent* ereignis) override;

private:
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

    void zelleMalen(QPainter& maler, int spalte, int zeile, const QRect& rechteck,
                    TZellZustand zustand);
    void auswahlArtSetzen();
    void geometrieJetzt();
    void topLeftPruefen();
    QPoint topLeftJetzt() const { return QPoint(LeftCol(), TopRow()); }
    bool darfWaehlen(const QModelIndex& ziel);
    bool druckErlaubt(const QMouseEvent& ereignis);
    int ersteWaehlbareSpalte() const;
    void aktuellSetzen(int ansichtsZeile, int spalte);

    TGridModell* modell;
    QHash<int, int> verborgeneBreiten; // hidden column -> width it was hidden with
    int kopfHoehe = 0;
    bool bereichsWahl = false;
    bool getrennteWahl = false;
    QPoint letzteTopLeft;
    int sperren = 0;
    int aufgeschoben = 0;
    bool imTopLeftHandler = false;
    bool tasteAktiv = false;
    bool druckAbgewiesen = false;
    QPersistentModelIndex letzteAbweisung;
};

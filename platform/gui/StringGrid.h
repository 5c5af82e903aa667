#pragma once

#include "platform/gui/Farben.h"
#include "platform/gui/Gitter.h"

#include <QString>

#include <functional>

// The string grid of the windows: text cells [col][row] over the sparse store, with the
// grid behaviour of TGitter. Writing a cell repaints that cell only (nothing when it is out
// of view); row 0 texts of a grid with a fixed row are the header texts. A text may hold
// several lines (CR LF); the cell shows them from its top.
//
// Drawing of a data cell: OnGetCellColor sets its colours and weight, the grid draws
// background and text (FloatFormat applied), then OnDrawCell may paint over it.
//
// Clipboard: Ctrl+C copies the selected cells (the current cell when nothing is selected)
// as text, cells apart by Tab, rows ended by CR LF, a cell with Tab, line break or quote
// in quotes. Ctrl+V (with SetEditing) pastes such text, in the code page (characters it
// lacks become "?", as when typed), from the top left cell of the selection (with
// whole-row selection: the current column of its top row; the current cell when nothing is
// selected), rightwards over the visible columns and downwards, also beyond the selection;
// a single value with a selection of several cells fills every selected cell (with
// whole-row selection: the current column of every selected row). The paste never adds
// rows and never writes fixed, hidden or
// read-only cells. It writes all its cells first, then runs OnClipboardAfterPasteCell once
// per written cell in reading order, each with the row where that cell stands at that
// moment (earlier reactions may have inserted, removed or moved rows); a cell whose row has
// been removed meanwhile is not reported. OnClipboardAfterPaste runs once after the last of
// them, so a window can react to the paste as a whole.
class TStringGrid : public TGitter {
    Q_OBJECT

public:
    explicit TStringGrid(QWidget* owner = nullptr);

    // A read outside the table gives ""; a write outside it is ignored.
    QString Cells(int col, int row) const { return Modell().Text(col, row); }
    void SetCells(int col, int row, const QString& text) { Modell().SetzeText(col, row, text); }
    // Number of cells that hold a text.
    int BelegteZellen() const { return Modell().BelegteZellen(); }

    // Display of numbers: a printf form "%.Nf" ("%f" = six decimals); empty shows every text
    // as it stands. A text counts as a number when it is one in the workstation format with
    // a decimal separator ("2,5", "-0,125"); integers ("001", "100") and other texts show
    // as they stand. The rounding works on the decimal digits, halves away from zero.
    void SetFloatFormat(const QString& format);
    QString FloatFormat() const { return floatFormat; }
    // The colour OnDrawCell handlers paint unused cells with; silver at first.
    QColor DisabledFontColor() const { return gesperrtFarbe; }
    void SetDisabledFontColor(const QColor& farbe) { gesperrtFarbe = farbe; }

    void ZwischenablageKopieren() const;
    void ZwischenablageEinfuegen();

    // Writes the text with the top of its line at y (not the base line), in the painter's
    // font and pen.
    static void TextAus(QPainter& maler, int x, int y, const QString& text);
    static int TextBreite(const QPainter& maler, const QString& text);

    // Runs after the grid drew the cell itself (also for the header band, as row 0), for
    // the cells in view only; the painter is clipped to the cell and carries the cell's
    // font and text colour.
    std::function<void(QPainter&, int col, int row, const QRect&, TZellZustand)> OnDrawCell;
    // Before a data cell is drawn; the colours start as the grid's own (button face for
    // fixed cells). Selected cells keep the selection colours; the weight applies to all.
    std::function<void(int col, int row, TZellZustand, TZellFarbe&)> OnGetCellColor;
    // For every data cell with a text while FloatFormat is set: isFloat comes as the grid
    // judged the text, format as FloatFormat; an empty format shows the text as it stands.
    std::function<void(int col, int row, bool& isFloat, QString& format)> OnGetFloatFormat;
    // The text a data cell shows comes as FloatFormat made it and may be changed; the cell
    // keeps its own text (Cells, the clipboard and the editor see that one).
    std::function<void(int col, int row, QString& value)> OnGetDisplText;
    std::function<void(int col, int row, const QString& value)> OnClipboardAfterPasteCell;
    std::function<void()> OnClipboardAfterPaste;

protected:
    void ZelleGezeichnet(QPainter& maler, int spalte, int zeile, const QRect& rechteck,
                         TZellZustand zustand) override;
    QString AnzeigeText(int spalte, int zeile, const QString& text) const override;
    void ZellFarben(int spalte, int zeile, TZellZustand zustand, TZellFarbe& farbe) override;
    bool EigeneTaste(QKeyEvent* ereignis) override;
    bool WillTaste(const QKeyEvent* ereignis) const override;

private:
    QString ZahlAnzeigen(int spalte, int zeile, const QString& text) const;

    QString floatFormat;
    int floatStellen = -1; // decimals of floatFormat, -1 when it is no float form
    QColor gesperrtFarbe = QColor(192, 192, 192);
};

// The clipboard text of a block of cells and back: cells apart by Tab, rows ended by
// CR LF, a cell with Tab, CR, LF or a leading quote in quotes (inner quotes doubled). The
// reading takes LF or CR alone as row ends too and drops one final row end.
QString ZellenAlsText(const QList<QStringList>& zeilen);
QList<QStringList> TextAlsZellen(const QString& text);

// The decimal text with this many decimals, rounded on its digits (halves away from
// zero), in the workstation format; empty when the text is no decimal number of the
// workstation (digits, at most one separator, a leading minus).
QString ZahlMitStellen(const QString& text, int stellen);

/*
 * Implements the text grid on top of TGitter: display text with optional decimal rounding, hooks
 * for colours and drawing, and clipboard copy and paste in a tab-separated text form. Copy gathers
 * the selected cells into a block of rows, and ZellenAlsText turns that block into text. Paste
 * filters the clipboard text through the code page, parses it with TextAlsZellen, writes every
 * cell, and only then runs the paste handlers. Every user handler runs inside Schutz, so a handler
 * that throws shows its message and does not escape into the event loop.
 */
#include "platform/gui/StringGrid.h"

#include "platform/Cp1252.h"
#include "platform/gui/Schutz.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace {

// Decimals of a printf float form "%.Nf" or "%f"; -1 for anything else.
int stellenVon(const QString& format) {
    // "%f" means six decimals. The pattern accepts one or two digits, so "%.2f" gives 2 and
    // "%.123f" gives -1.
    if (format == QLatin1String("%f"))
        return 6;
    static const QRegularExpression muster(QStringLiteral("^%\\.(\\d{1,2})f$"));
    const auto treffer = muster.match(format);
    return treffer.hasMatch() ? treffer.captured(1).toInt() : -1;
}

// A quote is escaped only at the start of a cell, because TextAlsZellen opens a quoted section
// only at a cell's start. A quote inside a cell passes through as it stands.
bool braucheAnfuehrung(const QString& zelle) {
    return zelle.startsWith(u'"') || zelle.contains(u'\t') || zelle.contains(u'\r') ||
           zelle.contains(u'\n');
}

} // namespace

QString ZellenAlsText(const QList<QStringList>& zeilen) {
    QString text;
    // Every row ends with CR LF, including the last row. An empty block gives empty text, and a
    // row without cells gives a bare CR LF.
    for (const QStringList& zeile : zeilen) {
        for (qsizetype i = 0; i < zeile.size(); ++i) {
            if (i > 0)
                text += u'\t';
            const QString& zelle = zeile.at(i);
            // Inner quotes are doubled, so a cell holding "x becomes """x".
            if (braucheAnfuehrung(zelle))
                text += u'"' + QString(zelle).replace(u'"', QLatin1String("\"\"")) + u'"';
            else
                text += zelle;
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

QList<QStringList> TextAlsZellen(const QString& text) {
    QList<QStringList> zeilen;
    QStringList zeile;
    QString zelle;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // This flag lets a text without a final line break still yield its last row, while a trailing
    // line break adds no empty row.
    bool offen = false; // a row has begun
    while (i < n) {
        offen = true;
        // A quote opens a quoted section only when the cell is still empty; in a"b the quote is
        // plain text.
        if (text.at(i) == u'"' && zelle.isEmpty()) {
            // Quoted up to the quote that is not doubled; the rest up to the separator stays.
            for (++i; i < n; ++i) {
                if (text.at(i) == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        zelle += u'"';
                        ++i;
                        continue;
                    }
                    // Characters after the closing quote are appended until the next separator, so
                    // "ab"c reads as abc. A quote that is never closed runs to the end of the text
                    // and takes in tabs and line breaks.
                    ++i;
                    break;
                }
                zelle += text.at(i);
            }
            continue;
        }
        const QChar c = text.at(i++);
        if (c == u'\t') {
            zeile.append(zelle);
            zelle.clear();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF counts as a single row end, and CR or LF alone each end a row as well.
            if (c == u'\r' && i < n && text.at(i) == u'\n')
                ++i;
            zeile.append(zelle);
            zelle.clear();
            zeilen.append(zeile);
            zeile.clear();
            offen = false;
        } else {
            zelle += c;
        }
    }
    // Examples: "a\tb" gives one row [a, b], "a\r\n" gives [[a]], "" gives no rows, and "\r\n"
    // gives one row holding a single empty cell.
    if (offen) {
        zeile.append(zelle);
        zeilen.append(zeile);
    }
    return zeilen;
}

QString ZahlMitStellen(const QString& text, int stellen) {
    const QString trenner = QLocale().decimalPoint();
    // The locale's decimal separator is escaped into the pattern. With a comma locale, "1.5" does
    // not match and the result is empty.
    const QRegularExpression muster(
        QStringLiteral("^(-?)([0-9]*)(?:%1([0-9]*))?$").arg(QRegularExpression::escape(trenner)));
    const auto treffer = muster.match(text);
    // A text without any digit, such as "-" or the separator alone, is rejected.
    if (!treffer.hasMatch() || treffer.capturedLength(2) + treffer.capturedLength(3) == 0)
        return QString();
    QString ganz = treffer.captured(2);
    QString bruch = treffer.captured(3);
    // Only the first dropped digit decides the rounding: "2,345" at 2 decimals rounds up, while
    // "2,3449" is cut to "2,34".
    const bool aufrunden = bruch.size() > stellen && bruch.at(stellen) >= u'5';
    // The integer and fraction digits are joined into one string so the carry can run across the
    // separator. For "9,995" at 2 decimals, "999" rounds to "000", a 1 is prepended to give
    // "1000", and the result is "10,00".
    QString ziffern = (ganz.isEmpty() ? QStringLiteral("0") : ganz) +
                      bruch.left(stellen).leftJustified(stellen, u'0');
    if (aufrunden) {
        qsizetype i = ziffern.size() - 1;
        for (; i >= 0 && ziffern.at(i) == u'9'; --i)
            ziffern[i] = u'0';
        if (i < 0)
            ziffern.prepend(u'1');
        else
            ziffern[i] = QChar(ziffern.at(i).unicode() + 1);
    }
    ganz = ziffern.left(ziffern.size() - stellen);
    bruch = ziffern.right(stellen);
    // Leading zeros are removed but one digit is always kept: "007,5" becomes "7,5" and "0,5"
    // stays "0,5".
    while (ganz.size() > 1 && ganz.at(0) == u'0')
        ganz.remove(0, 1);
    // A result that rounds to zero carries no sign.
    const bool null =
        std::all_of(ziffern.begin(), ziffern.end(), [](QChar c) { return c == u'0'; });
    // "-0,004" at 2 decimals gives "0,00" without a minus sign.
    QString ergebnis = treffer.capturedLength(1) > 0 && !null ? QStringLiteral("-") : QString();
    ergebnis += ganz;
    // With 0 decimals no separator is written, so "2,5" gives "3".
    if (stellen > 0)
        ergebnis += trenner + bruch;
    return ergebnis;
}

TStringGrid::TStringGrid(QWidget* owner)
    : TGitter(owner) {}

void TStringGrid::SetFloatFormat(const QString& format) {
    floatFormat = format;
    floatStellen = stellenVon(format);
    Repaint();
}

// Model rows count only the non-fixed rows, so a model row z is grid row z + FixedRows().
void TStringGrid::ZwischenablageKopieren() const {
    const QItemSelectionModel* auswahl = selectionModel();
    const QModelIndex aktuell = currentIndex();
    QList<QStringList> block;
    if (auswahl->selection().isEmpty()) {
        if (aktuell.isValid())
            block.append({Cells(aktuell.column(), aktuell.row() + FixedRows())});
    } else {
        // Rows and columns that hold a selected cell; other cells of them copy empty.
        std::set<int> zeilen;
        std::set<int> spalten;
        // The block covers every row and column that holds a selected cell. Fixed columns and
        // hidden columns are left out, but rows are not filtered.
        for (const auto& bereich : auswahl->selection()) {
            for (int z = bereich.top(); z <= bereich.bottom(); ++z)
                zeilen.insert(z);
            for (int s = std::max(bereich.left(), FixedCols()); s <= bereich.right(); ++s) {
                if (!isColumnHidden(s))
                    spalten.insert(s);
            }
        }
        for (int z : zeilen) {
            QStringList zeile;
            for (int s : spalten) {
                const bool gewaehlt = auswahl->isSelected(model()->index(z, s));
                zeile.append(gewaehlt ? Cells(s, z + FixedRows()) : QString());
            }
            block.append(zeile);
        }
    }
    // With no selection and no valid current cell, the clipboard is left untouched.
    if (!block.isEmpty())
        QGuiApplication::clipboard()->setText(ZellenAlsText(block));
}

void TStringGrid::ZwischenablageEinfuegen() {
    // Paste works only while the grid is editable; copy has no such condition.
    if (!Editing())
        return;
    EditorUebernehmen();
    // Another program's text comes in the code page, as if it were typed.
    const QList<QStringList> block =
        TextAlsZellen(Cp1252::Filtern(QGuiApplication::clipboard()->text()));
    if (block.isEmpty())
        return;
    // Written cells are kept as persistent indexes, so their positions follow rows that later
    // handlers insert, remove or move.
    QList<QPair<QPersistentModelIndex, QString>> geschrieben;
    auto schreiben = [&](int ansichtsZeile, int spalte, const QString& wert) {
        const int zeile = ansichtsZeile + FixedRows();
        // A write outside the existing rows or columns, or into a fixed, hidden or read-only cell,
        // is dropped without notice. This is why a paste never adds rows.
        if (ansichtsZeile < 0 || zeile >= RowCount() || spalte < FixedCols() ||
            spalte >= ColCount() || isColumnHidden(spalte) || ReadOnly(spalte, zeile))
            return;
        SetCells(spalte, zeile, wert);
        geschrieben.append({QPersistentModelIndex(model()->index(ansichtsZeile, spalte)), wert});
    };
    QModelIndexList gewaehlt = selectionModel()->selectedIndexes();
    const QModelIndex aktuell = currentIndex();
    // With whole-row selection, only the selected cells in the current column are kept. Without a
    // valid current cell, no cells are kept.
    if (RowSelect()) {
        // Whole rows: one value goes down the current column of the selected rows.
        gewaehlt.removeIf([&](const QModelIndex& zelle) {
            return !aktuell.isValid() || zelle.column() != aktuell.column();
        });
    }
    // When a single value goes over several cells, the cells are first sorted into reading order
    // (rows, then columns), so the cell handlers run in that order.
    if (block.size() == 1 && block.first().size() == 1 && gewaehlt.size() > 1) {
        std::sort(gewaehlt.begin(), gewaehlt.end(), [](const QModelIndex& a, const QModelIndex& b) {
            return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
        });
        for (const QModelIndex& zelle : gewaehlt)
            schreiben(zelle.row(), zelle.column(), block.first().first());
    } else {
        // From the top left cell of what is highlighted (the current cell when nothing is),
        // wherever the current cell stands in it (Shift with the arrow keys or the mouse
        // leaves it at the far end); on from there as from a single cell.
        int oben = aktuell.row();
        int links = aktuell.column();
        if (!gewaehlt.isEmpty()) {
            oben = gewaehlt.first().row();
            links = gewaehlt.first().column();
            for (const QModelIndex& zelle : gewaehlt) {
                oben = std::min(oben, zelle.row());
                links = std::min(links, zelle.column());
            }
        }
        // This is reached when nothing is selected and there is no valid current cell; row and
        // column are then -1 and nothing is written.
        if (oben < 0 || links < 0)
            return;
        for (qsizetype i = 0; i < block.size(); ++i) {
            int spalte = links;
            for (const QString& wert : block.at(i)) {
                // Hidden columns are skipped. Pasting "a\tb" at column 2 with column 3 hidden
                // writes columns 2 and 4. Columns past ColCount are dropped by schreiben.
                while (spalte < ColCount() && isColumnHidden(spalte))
                    ++spalte;
                schreiben(oben + int(i), spalte++, wert);
            }
        }
    }
    // The handlers run only after every cell is written, so each handler sees the whole paste
    // already in the grid.
    for (const auto& eintrag : geschrieben) {
        const auto& zelle = eintrag.first;
        // Reported where the cell stands now; gone with its row, it is not.
        if (OnClipboardAfterPasteCell && zelle.isValid())
            Schutz([&] {
                OnClipboardAfterPasteCell(zelle.column(), zelle.row() + FixedRows(),
                                          eintrag.second);
            });
    }
    if (OnClipboardAfterPaste)
        Schutz([&] { OnClipboardAfterPaste(); });
}

// drawText places the text on its baseline, so the ascent is added to put the top of the line at
// y.
void TStringGrid::TextAus(QPainter& maler, int x, int y, const QString& text) {
    maler.drawText(QPoint(x, y + maler.fontMetrics().ascent()), text);
}

int TStringGrid::TextBreite(const QPainter& maler, const QString& text) {
    return maler.fontMetrics().horizontalAdvance(text);
}

void TStringGrid::ZelleGezeichnet(QPainter& maler, int spalte, int zeile, const QRect& rechteck,
                                  TZellZustand zustand) {
    if (OnDrawCell)
        Schutz([&] { OnDrawCell(maler, spalte, zeile, rechteck, zustand); });
}

QString TStringGrid::AnzeigeText(int spalte, int zeile, const QString& text) const {
    QString anzeige = ZahlAnzeigen(spalte, zeile, text);
    if (OnGetDisplText)
        Schutz([&] { OnGetDisplText(spalte, zeile, anzeige); });
    return anzeige;
}

QString TStringGrid::ZahlAnzeigen(int spalte, int zeile, const QString& text) const {
    if (text.isEmpty() || floatFormat.isEmpty())
        return text;
    // A number must contain the decimal separator, so "100" shows as it stands. ZahlMitStellen at
    // 0 decimals only tests that the text has the number form.
    bool zahl = text.contains(QLocale().decimalPoint()) && !ZahlMitStellen(text, 0).isEmpty();
    QString format = floatFormat;
    if (OnGetFloatFormat)
        Schutz([&] { OnGetFloatFormat(spalte, zeile, zahl, format); });
    // The cached decimal count is reused when the handler leaves the format unchanged. A changed
    // format is parsed again; an empty or non-float format gives -1, and the text is then shown
    // unchanged.
    const int stellen = format == floatFormat ? floatStellen : stellenVon(format);
    if (!zahl || stellen < 0)
        return text;
    const QString formatiert = ZahlMitStellen(text, stellen);
    return formatiert.isEmpty() ? text : formatiert;
}

void TStringGrid::ZellFarben(int spalte, int zeile, TZellZustand zustand, TZellFarbe& farbe) {
    if (OnGetCellColor)
        Schutz([&] { OnGetCellColor(spalte, zeile, zustand, farbe); });
}

// Returns true when the key was handled here. WillTaste checks the same conditions, so the two
// methods must change together.
bool TStringGrid::EigeneTaste(QKeyEvent* ereignis) {
    if (ereignis->matches(QKeySequence::Copy)) {
        ZwischenablageKopieren();
        return true;
    }
    if (Editing() && ereignis->matches(QKeySequence::Paste)) {
        ZwischenablageEinfuegen();
        return true;
    }
    return false;
}

bool TStringGrid::WillTaste(const QKeyEvent* ereignis) const {
    return ereignis->matches(QKeySequence::Copy) ||
           (Editing() && ereignis->matches(QKeySequence::Paste));
}

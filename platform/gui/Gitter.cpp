/*
 * Shows a TGridModell as a grid whose row numbers are view rows plus FixedRows(). The single
 * possible fixed row is drawn by the header band, and keyboard, mouse and tab moves steer the
 * current cell around the columns below FixedCols(). The Maler delegate paints cells through the
 * colour, text and drawing hooks and runs the one line-edit cell editor. A commit writes to the
 * model, and once the editor closes it leaves the cell in fertig, which fertigMelden reports as
 * OnEditCellDone at the next key, press, button or loop turn. Aenderung scopes hold the top-left
 * check until the outermost scope ends.
 */
#include "platform/gui/Gitter.h"

#include "platform/Fehler.h"
#include "platform/gui/Schutz.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

// Both '.' and ',' become the workstation's decimal separator, so "1.5" and "1,5" read the same.
// Thousands separators get no special treatment: "1,000.5" turns into two separators, which
// zahlMuster then rejects.
QString Zahleingabe(QString text) {
    const QString trenner = QLocale().decimalPoint();
    return text.replace(u'.', trenner).replace(u',', trenner);
}

namespace {

// Return on the main block and Enter on the keypad count alike.
bool istEnter(const QKeyEvent& ereignis) {
    return ereignis.key() == Qt::Key_Return || ereignis.key() == Qt::Key_Enter;
}

// Modifiers as the hooks see them: the keypad flag is none.
Qt::KeyboardModifiers ohneZiffernblock(const QKeyEvent& ereignis) {
    // Hooks and key checks compare modifiers without the keypad flag, so keypad Enter or keypad
    // digits match as if no modifier were held.
    return ereignis.modifiers() & ~Qt::KeypadModifier;
}

// What the number editor takes: digits, one decimal separator of the workstation and a
// leading minus.
QRegularExpression zahlMuster() {
    // The separator is escaped because '.' is special in a regular expression. Each digit run may
    // be empty, so partial input such as "", "-", "-." and "12." matches, while anchoredPattern
    // requires the whole text to match.
    const QString trenner = QRegularExpression::escape(QLocale().decimalPoint());
    return QRegularExpression(
        QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]*(%1[0-9]*)?").arg(trenner)));
}

// The number editor's rule for every way a text comes in (typed, pasted, dropped).
class ZahlPruefer : public QRegularExpressionValidator {
public:
    explicit ZahlPruefer(QObject* eltern)
        : QRegularExpressionValidator(zahlMuster(), eltern) {}

    // The separators are normalised first and written back into the text, so a pasted "3.5" in a
    // comma locale enters as "3,5" before the pattern decides.
    State validate(QString& text, int& stelle) const override {
        text = Zahleingabe(text);
        return QRegularExpressionValidator::validate(text, stelle);
    }
};

// Line breaks (CR LF, CR or LF) as the painter breaks lines.
QString mitZeilen(QString text) {
    // CR LF is replaced before single CR and LF; otherwise it would turn into two line separators.
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(u'\r', QChar::LineSeparator);
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

// The header band that shows the fixed row; its sections call the drawing hook as row 0.
class KopfBand : public QHeaderView {
public:
    KopfBand(QWidget* owner, std::function<void(QPainter&, int, const QRect&)> nachMalen)
        : QHeaderView(Qt::Horizontal, owner)
        , nachMalen(std::move(nachMalen)) {}

protected:
    // The hook draws over the header's own painting, receiving the section index as the column.
    void paintSection(QPainter* maler, const QRect& rechteck, int abschnitt) const override {
        QHeaderView::paintSection(maler, rechteck, abschnitt);
        nachMalen(*maler, abschnitt, rechteck);
    }

private:
    std::function<void(QPainter&, int, const QRect&)> nachMalen;
};

} // namespace

// Default cell drawing of the grid with its colours and texts, then the drawing hook; the
// cell editors and their keys.
class TGitter::Maler : public QStyledItemDelegate {
public:
    explicit Maler(TGitter& gitter)
        : QStyledItemDelegate(&gitter)
        , gitter(gitter) {}

    // Draws the styled item with the text and colours from initStyleOption. It then sets the font
    // and a pen in the cell's text colour, or in the highlight text colour when the cell is
    // selected, and calls the drawing hook with the grid row.
    void paint(QPainter* maler, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem zelle = option;
        initStyleOption(&zelle, index);
        const QWidget* widget = option.widget;
        QStyle* stil = widget ? widget->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &zelle, maler, widget);
        maler->setFont(zelle.font);
        maler->setPen(zelle.palette.color(
            zustand(zelle, index).Ausgewaehlt ? QPalette::HighlightedText : QPalette::Text));
        gitter.zelleMalen(*maler, index.column(), index.row() + gitter.FixedRows(), option.rect,
                          zustand(zelle, index));
    }

    // Only one editor is tracked. offenerEditor points at the newest editor, editorNeu lets
    // setEditorData fill it once, and a commit not yet turned into fertig is forgotten when a
    // fresh edit starts.
    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* feld = new QLineEdit(eltern);
        feld->setFrame(false);
        feld->setFont(gitter.font());
        // The grid's horizontal alignment is kept, with the text always centred vertically.
        feld->setAlignment((gitter.ausrichtung & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        // offeneArt was set by editorOeffnen just before the view asked for the editor.
        if (gitter.offeneArt == TEditorArt::Zahl)
            feld->setValidator(new ZahlPruefer(feld));
        gitter.offenerEditor = feld;
        gitter.editorNeu = true;
        gitter.uebernommen = QPersistentModelIndex();
        return feld;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // Only as it opens: a write by code into the edited cell keeps what the user types.
        auto* feld = qobject_cast<QLineEdit*>(editor);
        if (!feld || editor != gitter.offenerEditor || !gitter.editorNeu)
            return;
        gitter.editorNeu = false;
        // anfangsText holds the character that opened the editor; without it, the editor shows the
        // cell's edit-role text.
        feld->setText(gitter.anfangsText.value_or(index.data(Qt::EditRole).toString()));
    }

    // Writes into the grid model with the grid row number and ignores the model passed in. It then
    // marks the cell as committed, so that closeEditor can queue OnEditCellDone.
    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        auto* feld = qobject_cast<QLineEdit*>(editor);
        if (!feld || editor != gitter.offenerEditor)
            return;
        gitter.modell->SetzeText(index.column(), index.row() + gitter.FixedRows(), feld->text());
        gitter.uebernommen = index;
    }

    // The editor covers exactly the cell rectangle.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        editor->setGeometry(option.rect);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // The tracked pointer is cleared first, so nothing reaches an editor that is about to be
        // deleted.
        if (editor == gitter.offenerEditor) {
            gitter.offenerEditor = nullptr;
            // Gone with its row, not closed: nothing was committed.
            if (!gitter.imSchliessen)
                gitter.uebernommen = QPersistentModelIndex();
        }
        QStyledItemDelegate::destroyEditor(editor, index);
    }

protected:
    // The text comes from the grid model through AnzeigeText rather than from the model's display
    // role, and its CR/LF breaks become painter line breaks.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int spalte = index.column();
        const int zeile = index.row() + gitter.FixedRows();
        const QString text = gitter.AnzeigeText(spalte, zeile, gitter.modell->Text(spalte, zeile));
        option->text = mitZeilen(text);
        Qt::Alignment art = gitter.ausrichtung;
        // Multi-line text is aligned to the top, which keeps its first line at the cell's upper
        // edge.
        if (option->text.contains(QChar::LineSeparator))
            art = (art & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        option->displayAlignment = art;
        const TZellZustand z = zustand(*option, index);
        TZellFarbe farbe;
        // ZellFarben receives default colours and may change both colours and set bold. Fixed
        // cells start from the style's background brush and other cells from the palette's base
        // colour.
        farbe.Hintergrund =
            z.Fest ? option->backgroundBrush.color() : option->palette.base().color();
        farbe.Schrift = option->palette.text().color();
        gitter.ZellFarben(spalte, zeile, z, farbe);
        // Selected cells keep the selection colours; of the hook's choices, only bold applies to
        // them.
        if (!z.Ausgewaehlt) {
            option->backgroundBrush = farbe.Hintergrund;
            option->palette.setColor(QPalette::Text, farbe.Schrift);
        }
        option->font.setBold(farbe.Fett);
    }

    // The view installs the delegate as the event filter of each editor it creates. The base
    // delegate's own handling of Tab, Enter and Escape is not called here; editorEreignis decides
    // instead and may swallow the event.
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        auto* editor = qobject_cast<QWidget*>(objekt);
        return editor && gitter.editorEreignis(editor, ereignis);
    }

private:
    // Fest means the model gives the cell no selectable flag.
    static TZellZustand zustand(const QStyleOptionViewItem& option, const QModelIndex& index) {
        TZellZustand z;
        z.Ausgewaehlt = option.state.testFlag(QStyle::State_Selected);
        z.Fokus = option.state.testFlag(QStyle::State_HasFocus);
        z.Fest = !index.flags().testFlag(Qt::ItemIsSelectable);
        return z;
    }

    TGitter& gitter;
};

// Before a press, key or mnemonic in the grid's window: commits the open editor when it is
// meant for a button, and runs a pending edit-cell-done first.
class TGitter::KnopfWache : public QObject {
public:
    explicit KnopfWache(TGitter& gitter)
        : QObject(&gitter)
        , gitter(gitter) {
        // Filters every event of the application. The watcher exists only while editing is on (see
        // SetEditing), and the grid's destructor deletes it before its members go.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override {
        const auto typ = ereignis->type();
        // A blocked grid window is noted only while a commit started by this filter is running.
        if (typ == QEvent::WindowBlocked) {
            if (beobachtet && ziel == gitter.window())
                blockiert = true;
            return false;
        }
        // Only presses, double clicks, keys and shortcuts matter, and only while an editor is open
        // or an edit-cell-done report is pending.
        const bool maus = typ == QEvent::MouseButtonPress || typ == QEvent::MouseButtonDblClick;
        if (!maus && typ != QEvent::KeyPress && typ != QEvent::Shortcut)
            return false;
        if (!gitter.EditorMode() && !gitter.fertig.isValid())
            return false;
        auto* widget = qobject_cast<QWidget*>(ziel);
        // Targets in other windows pass untouched, for example a dialog opened by a hook.
        if (!widget || widget->window() != gitter.window())
            return false;
        auto* knopf = qobject_cast<QAbstractButton*>(widget);
        // A press on an enabled button commits the open editor, and that commit also reports the
        // pending done. Any other target only reports a pending done and leaves the editor open.
        const bool uebernehmen = knopf && knopf->isEnabled() && gitter.EditorMode();
        if (!uebernehmen && !gitter.fertig.isValid())
            return false;
        // beobachtet and blockiert catch a modal window opened by a hook during the commit, since
        // the grid's window then receives WindowBlocked.
        beobachtet = true;
        blockiert = false;
        if (uebernehmen)
            gitter.EditorUebernehmen();
        else
            gitter.fertigMelden();
        beobachtet = false;
        // A window opened meanwhile took the mouse: the press that led here is spent.
        return maus && blockiert;
    }

private:
    TGitter& gitter;
    bool beobachtet = false;
    bool blockiert = false;
};

TGitter::TGitter(QWidget* owner)
    : QTableView(owner)
    , modell(new TGridModell(this)) {
    // The header band paints the fixed row: the hook gets each column as row 0, marked as fixed.
    setHorizontalHeader(new KopfBand(this, [this](QPainter& maler, int spalte, const QRect& r) {
        TZellZustand zustand;
        zustand.Fest = true;
        zelleMalen(maler, spalte, 0, r, zustand);
    }));
    setModel(modell);
    setItemDelegate(new Maler(*this));
    // A double click on a column divider must not measure the whole column.
    disconnect(horizontalHeader(), SIGNAL(sectionHandleDoubleClicked(int)), this,
               SLOT(resizeColumnToContents(int)));
    disconnect(verticalHeader(), SIGNAL(sectionHandleDoubleClicked(int)), this,
               SLOT(resizeRowToContents(int)));

    // The header stands for the fixed row, not for column titles. Its sections neither react to
    // clicks nor highlight, and the band stays hidden until a fixed row exists.
    auto* kopf = horizontalHeader();
    kopf->setMinimumSectionSize(1);
    kopf->setSectionsClickable(false);
    kopf->setHighlightSections(false);
    kopf->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kopf->setSectionResizeMode(QHeaderView::Interactive);
    kopf->hide();
    // Rows change height only through SetRowHeights, because the user cannot drag them; columns
    // stay resizable by hand.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();

    setCornerButtonEnabled(false);
    // When tabs is set, Tab is handled in event() rather than by the view's own tab navigation.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    // Editors open only through editorOeffnen. Its AllEditTriggers forces editing despite this
    // setting.
    setEditTriggers(NoEditTriggers);
    // Scrolling per item keeps the scroll bar values equal to row and column counts, which TopRow
    // relies on.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerItem);
    // Without tracking, dragging the thumb changes the value, and so TopRow, only when the thumb
    // is released.
    verticalScrollBar()->setTracking(false);
    auswahlArtSetzen();
    // Any scroll value change may move the top-left cell. topLeftPruefen reports the move unless a
    // change scope is open.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { topLeftPruefen(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { topLeftPruefen(); });
    // The user's steps on a scroll bar (its arrows, page areas and thumb, the wheel on the
    // bar or the view) all run as an action just before the value changes.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { balkenZiel.ry() = verticalScrollBar()->sliderPosition(); });
    // balkenZiel records where a user action on a bar leads. topLeftPruefen compares it with the
    // new value to tell user scrolling from scrolling by code.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { balkenZiel.rx() = horizontalScrollBar()->sliderPosition(); });

    // Starts with 5 by 5 cells of 64 by 24 pixels. letzteTopLeft then starts from the resulting
    // top-left.
    SetColCount(5);
    SetRowCount(5);
    SetDefaultColWidth(64);
    SetDefaultRowHeight(24);
    letzteTopLeft = topLeftJetzt();
}

TGitter::~TGitter() {
    // Events of the widgets being destroyed must not reach the members that are gone.
    delete wache;
}

void TGitter::SetColCount(int anzahl) {
    Aenderung aenderung(*this);
    modell->SetzeSpalten(anzahl);
    // Remembered widths of hidden columns past the new count are dropped, so they cannot answer
    // ColWidths for a column added later.
    for (auto it = verborgeneBreiten.begin(); it != verborgeneBreiten.end();) {
        if (it.key() >= ColCount())
            it = verborgeneBreiten.erase(it);
        else
            ++it;
    }
    geometrieJetzt();
}

// Throws EFehler when the count exceeds HoechsteZeilen, before anything changes. A qint64 lets a
// count too large for int still be checked.
void TGitter::ZeilenzahlPruefen(qint64 anzahl) {
    if (anzahl > HoechsteZeilen)
        throw EFehler(QStringLiteral("Die Tabelle kann keine %1 Zeilen zeigen (höchstens %2).")
                          .arg(anzahl)
                          .arg(HoechsteZeilen));
}

void TGitter::SetRowCount(int anzahl) {
    ZeilenzahlPruefen(anzahl);
    Aenderung aenderung(*this);
    modell->SetzeZeilen(anzahl);
    // The header band, which shows the fixed row, is visible only while a fixed row exists.
    horizontalHeader()->setVisible(FixedRows() > 0);
    geometrieJetzt();
}

void TGitter::SetFixedRows(int anzahl) {
    Aenderung aenderung(*this);
    // Only 0 or 1 fixed rows are possible, and never more than there are rows; any other count
    // throws. The open Aenderung still checks the top-left as the exception leaves.
    if (anzahl < 0 || anzahl > 1 || anzahl > RowCount())
        throw EFehler(QStringLiteral("Ungültige Anzahl fester Zeilen: %1").arg(anzahl));
    modell->SetzeFesteZeilen(anzahl);
    horizontalHeader()->setVisible(anzahl > 0);
    geometrieJetzt();
}

void TGitter::SetFixedCols(int anzahl) {
    Aenderung aenderung(*this);
    modell->SetzeFesteSpalten(anzahl);
}

// Out-of-range columns give 0. A hidden column gives the width it was hidden with (0 or less), or
// -1 when no width was remembered for it.
int TGitter::ColWidths(int spalte) const {
    if (spalte < 0 || spalte >= ColCount())
        return 0;
    if (isColumnHidden(spalte))
        return verborgeneBreiten.value(spalte, -1);
    return columnWidth(spalte);
}

// A width of 0 or less hides the column and keeps the value for ColWidths, while a positive width
// shows it again. For example, SetColWidths(2, 0) makes ColWidths(2) give 0, and SetColWidths(2,
// 40) brings the column back at 40 pixels.
void TGitter::SetColWidths(int spalte, int breite) {
    Aenderung aenderung(*this);
    if (spalte < 0 || spalte >= ColCount())
        return;
    if (breite <= 0) {
        verborgeneBreiten.insert(spalte, breite);
        setColumnHidden(spalte, true);
    } else {
        verborgeneBreiten.remove(spalte);
        setColumnHidden(spalte, false);
        setColumnWidth(spalte, breite);
    }
    geometrieJetzt();
}

int TGitter::DefaultColWidth() const {
    return horizontalHeader()->defaultSectionSize();
}

void TGitter::SetDefaultColWidth(int breite) {
    Aenderung aenderung(*this);
    horizontalHeader()->setDefaultSectionSize(std::max(1, breite));
    geometrieJetzt();
}

int TGitter::DefaultRowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

// The default row height also sets the header band's height, so the fixed row matches the other
// rows. Heights below 1 become 1.
void TGitter::SetDefaultRowHeight(int hoehe) {
    Aenderung aenderung(*this);
    verticalHeader()->setDefaultSectionSize(std::max(1, hoehe));
    SetHeaderHeight(hoehe);
}

// The fixed row answers with the header band's height. Rows outside the grid answer with the
// default height.
int TGitter::RowHeights(int zeile) const {
    if (zeile >= 0 && zeile < FixedRows())
        return kopfHoehe;
    const int ansicht = zeile - FixedRows();
    if (ansicht < 0 || ansicht >= modell->rowCount())
        return DefaultRowHeight();
    return rowHeight(ansicht);
}

// Setting the fixed row's height resizes the header band. Rows out of range are ignored.
void TGitter::SetRowHeights(int zeile, int hoehe) {
    Aenderung aenderung(*this);
    if (zeile >= 0 && zeile < FixedRows()) {
        SetHeaderHeight(hoehe);
        return;
    }
    const int ansicht = zeile - FixedRows();
    if (ansicht < 0 || ansicht >= modell->rowCount())
        return;
    setRowHeight(ansicht, std::max(1, hoehe));
    geometrieJetzt();
}

void TGitter::SetHeaderHeight(int hoehe) {
    Aenderung aenderung(*this);
    kopfHoehe = std::max(1, hoehe);
    horizontalHeader()->setFixedHeight(kopfHoehe);
    geometrieJetzt();
}

// The scroll value counts view rows because scrolling is per item, so adding FixedRows gives the
// grid row. With one fixed row and the bar at 3, TopRow is 4.
int TGitter::TopRow() const {
    return verticalScrollBar()->value() + FixedRows();
}

// The layout is brought up to date first, so that the scroll range already covers rows just added.
// Targets inside the fixed rows clamp to 0, and the bar clamps values past its maximum.
void TGitter::SetTopRow(int zeile) {
    Aenderung aenderung(*this);
    geometrieJetzt();
    verticalScrollBar()->setValue(std::max(0, zeile - FixedRows()));
}

// Counts only whole rows of the default height: a 100-pixel viewport with 24-pixel rows gives 4.
int TGitter::VisibleRowCount() const {
    return viewport()->height() / std::max(1, DefaultRowHeight());
}

// rowAt(0) is -1 when no row lies at the top edge, as in an empty grid; TopRow answers then.
int TGitter::ErsteZeileImBlick() const {
    const int oben = rowAt(0);
    return oben < 0 ? TopRow() : oben + FixedRows();
}

int TGitter::ZeilenImBlick() const {
    const int hoehe = std::max(1, DefaultRowHeight());
    const int oben = rowAt(0);
    // The pixels of the first row above the view's edge count with it.
    const int verdeckt = oben < 0 ? 0 : -rowViewportPosition(oben);
    // Rounds up so a partly visible last row counts, and measures the area without scroll bars.
    // With 10 hidden pixels, a 100-pixel viewport and 24-pixel rows: (10 + 100 + 23) / 24 = 5.
    return std::max(0, verdeckt + maximumViewportSize().height() + hoehe - 1) / hoehe;
}

// At scroll position 0 the answer is FixedCols(). Otherwise it is the column at the left edge, but
// never a fixed column.
int TGitter::LeftCol() const {
    if (horizontalScrollBar()->value() == 0)
        return FixedCols();
    return std::max(columnAt(0), FixedCols());
}

// Without a current cell, Row gives the first scrollable row and Col the first non-fixed column.
int TGitter::Row() const {
    const QModelIndex aktuell = currentIndex();
    return aktuell.isValid() ? aktuell.row() + FixedRows() : FixedRows();
}

int TGitter::Col() const {
    const QModelIndex aktuell = currentIndex();
    return aktuell.isValid() ? aktuell.column() : FixedCols();
}

// Fixed or out-of-range rows are ignored. The column stays as it is, or without a current cell
// becomes the first visible non-fixed column.
void TGitter::SetRow(int zeile) {
    Aenderung aenderung(*this);
    if (zeile < FixedRows() || zeile >= RowCount())
        return;
    const QModelIndex aktuell = currentIndex();
    const int spalte = aktuell.isValid() ? aktuell.column() : ersteWaehlbareSpalte();
    aktuellSetzen(zeile - FixedRows(), spalte);
}

// Without a current cell the column is set in the first row; in an empty grid nothing happens.
void TGitter::SetCol(int spalte) {
    Aenderung aenderung(*this);
    if (spalte < FixedCols() || spalte >= ColCount())
        return;
    const QModelIndex aktuell = currentIndex();
    if (aktuell.isValid())
        aktuellSetzen(aktuell.row(), spalte);
    else if (modell->rowCount() > 0)
        aktuellSetzen(0, spalte);
}

void TGitter::SetRowSelect(bool an) {
    setSelectionBehavior(an ? SelectRows : SelectItems);
}

bool TGitter::RowSelect() const {
    return selectionBehavior() == SelectRows;
}

void TGitter::SetRangeSelect(bool an) {
    bereichsWahl = an;
    auswahlArtSetzen();
}

void TGitter::SetDisjunctRowSelect(bool an) {
    getrennteWahl = an;
    auswahlArtSetzen();
}

// Fixed and out-of-range rows count as unselected. Any selected cell of the row counts as a
// selection of the row.
bool TGitter::IsRowSelected(int zeile) const {
    const int ansicht = zeile - FixedRows();
    if (ansicht < 0 || ansicht >= modell->rowCount())
        return false;
    return selectionModel()->rowIntersectsSelection(ansicht, QModelIndex());
}

// With no selection the current row stands in. Otherwise the result is the smallest top of all
// ranges, in grid rows; SelectionBottom works the same way with the largest bottom.
int TGitter::SelectionTop() const {
    const QItemSelection auswahl = selectionModel()->selection();
    if (auswahl.isEmpty())
        return Row();
    int oben = auswahl.first().top();
    for (const auto& bereich : auswahl)
        oben = std::min(oben, bereich.top());
    return oben + FixedRows();
}

int TGitter::SelectionBottom() const {
    const QItemSelection auswahl = selectionModel()->selection();
    if (auswahl.isEmpty())
        return Row();
    int unten = auswahl.first().bottom();
    for (const auto& bereich : auswahl)
        unten = std::max(unten, bereich.bottom());
    return unten + FixedRows();
}

// The header band is repainted as well, because it holds the fixed row's drawing.
void TGitter::Repaint() {
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

// The alignment is read at painting and at editor creation, so an editor that is already open
// keeps its old alignment.
void TGitter::SetAlignment(Qt::Alignment art) {
    ausrichtung = art;
    viewport()->update();
}

// The result is in grid coordinates, with x the column and y the grid row. With no selection, or
// one that lies only in fixed columns, it is the current cell as 1 by 1.
QRect TGitter::Selection() const {
    const QItemSelection auswahl = selectionModel()->selection();
    if (auswahl.isEmpty())
        return QRect(Col(), Row(), 1, 1);
    // Whole rows reach into the fixed columns, which are never selected.
    QRect bereich;
    // The ranges are joined into their bounding rectangle, so disjunct rows give one rectangle
    // that spans all of them.
    for (const auto& teil : auswahl) {
        const int links = std::max(teil.left(), FixedCols());
        if (links <= teil.right())
            bereich |= QRect(QPoint(links, teil.top()), QPoint(teil.right(), teil.bottom()));
    }
    if (bereich.isNull())
        return QRect(Col(), Row(), 1, 1);
    return bereich.translated(0, FixedRows());
}

// Corners may come in any order. The rectangle is clipped to the non-fixed cells and dropped when
// nothing remains. For example, (3, 5, 1, 2) with one fixed row and one fixed column selects
// columns 1 to 3 and grid rows 2 to 5, which are view rows 1 to 4.
void TGitter::SetSelection(int links, int oben, int rechts, int unten) {
    if (links > rechts)
        std::swap(links, rechts);
    if (oben > unten)
        std::swap(oben, unten);
    links = std::max(links, FixedCols());
    rechts = std::min(rechts, ColCount() - 1);
    oben = std::max(oben, FixedRows()) - FixedRows();
    unten = std::min(unten, RowCount() - 1) - FixedRows();
    if (links > rechts || oben > unten)
        return;
    QItemSelectionModel::SelectionFlags art = QItemSelectionModel::ClearAndSelect;
    if (RowSelect())
        art |= QItemSelectionModel::Rows;
    // The current cell moves to the top-left corner without touching the selection, and the next
    // call replaces the selection.
    selectionModel()->setCurrentIndex(modell->index(oben, links), QItemSelectionModel::NoUpdate);
    selectionModel()->select(
        QItemSelection(modell->index(oben, links), modell->index(unten, rechts)), art);
}

void TGitter::InsertRows(int zeile, int anzahl) {
    Aenderung aenderung(*this);
    // The current cell and the selection are places of the grid: they keep their rows while
    // the rows move down beneath them. An open editor goes with its cell instead.
    const QModelIndex aktuell = currentIndex();
    // With an editor open, the view's index tracking moves the edit along with its cell, so
    // nothing is restored.
    const bool halten = aktuell.isValid() && !EditorMode();
    const QPoint stelle(aktuell.column(), aktuell.row());
    // The ranges are copied as plain numbers, because the selection model shifts its own ranges
    // along with the inserted rows.
    QList<QRect> auswahl;
    for (const QItemSelectionRange& bereich : selectionModel()->selection())
        auswahl << QRect(QPoint(bereich.left(), bereich.top()),
                         QPoint(bereich.right(), bereich.bottom()));
    modell->ZeilenEinfuegen(zeile, anzahl);
    if (halten)
        stelleHalten(stelle, auswahl);
    geometrieJetzt();
}

void TGitter::RemoveRows(int zeile, int anzahl) {
    Aenderung aenderung(*this);
    // The current cell and the selection stay with their rows. When the current cell's row
    // goes, the row that moves up into the gap takes its place (the last row when none
    // follows), and it alone is selected; an edit in that row goes with the row.
    const QModelIndex aktuell = currentIndex();
    // erste and ende bound the removed range in view rows, clipped to the non-fixed rows; a
    // negative count removes nothing. For example, row 3, count 2 and one fixed row remove view
    // rows 2 and 3.
    const int erste = std::max(zeile, FixedRows()) - FixedRows();
    const int ende = std::min(zeile + std::max(anzahl, 0), RowCount()) - FixedRows();
    const bool weg = aktuell.isValid() && aktuell.row() >= erste && aktuell.row() < ende;
    const int spalte = aktuell.column();
    // Without scrolling: the rows moved, the view did not.
    const bool rollen = hasAutoScroll();
    setAutoScroll(false);
    modell->ZeilenEntfernen(zeile, anzahl);
    // If the removal leaves the grid empty, no new current cell is set.
    if (weg && modell->rowCount() > 0) {
        QItemSelectionModel::SelectionFlags art = QItemSelectionModel::ClearAndSelect;
        if (RowSelect())
            art |= QItemSelectionModel::Rows;
        selectionModel()->setCurrentIndex(
            modell->index(std::min(erste, modell->rowCount() - 1), spalte), art);
    }
    setAutoScroll(rollen);
    geometrieJetzt();
}

void TGitter::MoveRow(int von, int nach) {
    modell->ZeileVerschieben(von, nach);
}

void TGitter::ZeilenLeeren(int zeile, int anzahl) {
    modell->ZeilenLeeren(zeile, anzahl);
}

void TGitter::Leeren() {
    modell->ZeilenLeeren(0, RowCount());
}

// Switching editing off commits an open editor first. The button watcher exists only while editing
// is on, because it filters every event of the application.
void TGitter::SetEditing(bool an) {
    if (!an)
        editorSchliessen(true);
    modell->SetzeBearbeitbar(an);
    if (an && !wache)
        wache = new KnopfWache(*this);
    if (!an && wache) {
        delete wache;
        wache = nullptr;
    }
}

void TGitter::EditorZeigen() {
    editorOeffnen(std::nullopt);
}

// Closing the editor queues a done report, and fertigMelden then reports it at once. The queued
// call later finds fertig empty and does nothing.
void TGitter::EditorUebernehmen() {
    editorSchliessen(true);
    fertigMelden();
}

// Holds a persistent index on column 0, so Zeile() follows the row through insertions, removals
// and moves. A fixed or out-of-range row gives an empty mark, and a removed row gives -1.
TGitter::Zeilenmarke::Zeilenmarke(const TGitter& gitter, int zeile)
    : gitter(&gitter) {
    if (zeile >= gitter.FixedRows() && zeile < gitter.RowCount())
        index = QPersistentModelIndex(gitter.modell->index(zeile - gitter.FixedRows(), 0));
}

int TGitter::Zeilenmarke::Zeile() const {
    return index.isValid() ? index.row() + gitter->FixedRows() : -1;
}

// While any lock lives, top-left moves are recorded but not reported. At its end the current
// top-left counts as already seen, so moves made under the lock are never reported later.
TGitter::TopLeftSperre::TopLeftSperre(TGitter& gitter)
    : gitter(gitter) {
    ++gitter.sperren;
}

TGitter::TopLeftSperre::~TopLeftSperre() {
    gitter.geometrieJetzt();
    gitter.letzteTopLeft = gitter.topLeftJetzt();
    // The count goes down last, so scroll changes caused by the geometry update above still find
    // the lock held.
    --gitter.sperren;
}

// Nested scopes count up, and only the end of the outermost one checks the top-left. A method that
// changes several things therefore reports at most one move.
TGitter::Aenderung::Aenderung(TGitter& gitter)
    : gitter(gitter) {
    ++gitter.aufgeschoben;
}

TGitter::Aenderung::~Aenderung() {
    if (--gitter.aufgeschoben == 0)
        gitter.topLeftPruefen();
}

// The default hooks draw nothing, leave the text and colours unchanged, take no key and claim no
// shortcut.
void TGitter::ZelleGezeichnet(QPainter&, int, int, const QRect&, TZellZustand) {}

QString TGitter::AnzeigeText(int, int, const QString& text) const {
    return text;
}

void TGitter::ZellFarben(int, int, TZellZustand, TZellFarbe&) {}

bool TGitter::EigeneTaste(QKeyEvent*) {
    return false;
}

bool TGitter::WillTaste(const QKeyEvent*) const {
    return false;
}

// Key events are handled here before QTableView sees them. While the grid is disabled they pass on
// unchanged.
bool TGitter::event(QEvent* ereignis) {
    const auto typ = ereignis->type();
    const bool istTaste =
        typ == QEvent::ShortcutOverride || typ == QEvent::KeyPress || typ == QEvent::KeyRelease;
    if (!istTaste || !isEnabled())
        return QTableView::event(ereignis);
    auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (EditorMode()) {
        // Passed on by the open editor, which had the key first.
        if (typ == QEvent::ShortcutOverride) {
            taste->ignore();
            return false;
        }
        // Presses and releases that reach the grid while an editor is open are swallowed, so the
        // view cannot navigate under the edit.
        taste->accept();
        return true;
    }
    // A release goes to OnKeyUp first, and the view sees it only when the hook leaves it
    // unhandled.
    if (typ == QEvent::KeyRelease) {
        if (!tasteMelden(OnKeyUp, taste))
            return QTableView::event(ereignis);
        taste->accept();
        return true;
    }
    // A pending OnEditCellDone runs before the key's own hooks.
    fertigMelden();
    // At the shortcut check OnKeyDown runs, with the result remembered for the press, and
    // WillTaste may claim the key. Accepting the override delivers the key as a press instead of
    // letting a window shortcut take it.
    if (typ == QEvent::ShortcutOverride) {
        if (!tasteUnten(taste, true) && !WillTaste(taste))
            return QTableView::event(ereignis);
        taste->accept();
        return true;
    }
    // tasteUnten reuses the result from the shortcut check, so OnKeyDown does not run twice for
    // one press.
    if (tasteUnten(taste, false)) {
        taste->accept();
        return true;
    }
    // The grid's own shortcuts (copy, paste) act on the key itself, not on its character.
    QChar zeichen;
    const Zeichen art = WillTaste(taste) ? Zeichen::Keins : zeichenMelden(taste, zeichen);
    if (art == Zeichen::Geschluckt) {
        taste->accept();
        return true;
    }
    // With tabs on, Tab and Shift+Tab move between cells; with Ctrl or Alt held they go on to the
    // view.
    const bool tab = taste->key() == Qt::Key_Tab || taste->key() == Qt::Key_Backtab;
    if (tabs && tab && !(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        tabBewegen(taste->key() == Qt::Key_Tab && !(taste->modifiers() & Qt::ShiftModifier));
        taste->accept();
        return true;
    }
    // A character that OnKeyPress replaced is parked for keyPressEvent, which opens the editor
    // with it instead of the typed one. It is cleared right after.
    ersatzZeichen = art == Zeichen::Ersetzt ? zeichen : QChar();
    const bool ergebnis = QTableView::event(ereignis);
    ersatzZeichen = QChar();
    return ergebnis;
}

// A move that lands in a fixed column goes back to the current column, or to the first visible
// non-fixed column. During a key press OnSelectCell may refuse the target, and the current cell
// then stays.
QModelIndex TGitter::moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) {
    QModelIndex ziel = QTableView::moveCursor(aktion, tasten);
    if (ziel.isValid() && ziel.column() < FixedCols()) {
        const QModelIndex aktuell = currentIndex();
        const int spalte = aktuell.isValid() && aktuell.column() >= FixedCols()
                               ? aktuell.column()
                               : ersteWaehlbareSpalte();
        ziel = spalte < 0 ? QModelIndex() : modell->index(ziel.row(), spalte);
    }
    if (!tasteAktiv || !ziel.isValid() || ziel == currentIndex())
        return ziel;
    return darfWaehlen(ziel) ? ziel : currentIndex();
}

void TGitter::scrollTo(const QModelIndex& index, ScrollHint hinweis) {
    // The view scrolls only to visible columns; a current cell in a hidden column still
    // brings its row into view.
    if (index.isValid() && isColumnHidden(index.column())) {
        // The leftmost column in view stands in for the hidden one, so only the vertical position
        // changes.
        int ersatz = columnAt(0);
        if (ersatz < 0)
            ersatz = ersteWaehlbareSpalte();
        if (ersatz >= 0)
            QTableView::scrollTo(modell->index(index.row(), ersatz), hinweis);
        return;
    }
    QTableView::scrollTo(index, hinweis);
}

// tasteLaeuft marks scroll moves caused here as input for OnTopLeftChanged. The rollback resets it
// on every return.
void TGitter::keyPressEvent(QKeyEvent* ereignis) {
    const QScopedValueRollback<bool> taste(tasteLaeuft, true);
    Aenderung aenderung(*this);
    if (Editing()) {
        const auto tasten = ohneZiffernblock(*ereignis);
        // With editing on, Enter or F2 without modifiers opens the editor on the current cell.
        // Where it cannot open, the key goes on to the hooks and the view.
        if ((istEnter(*ereignis) || ereignis->key() == Qt::Key_F2) && tasten == Qt::NoModifier &&
            editorOeffnen(std::nullopt)) {
            ereignis->accept();
            return;
        }
        // A printable character without Ctrl or Alt opens the editor, with that character (or
        // OnKeyPress's replacement for it) as the starting text.
        const QString text = ersatzZeichen.isNull() ? ereignis->text() : QString(ersatzZeichen);
        const bool zeichen = !text.isEmpty() && text.at(0).isPrint() &&
                             !(tasten & (Qt::ControlModifier | Qt::AltModifier));
        if (zeichen && editorOeffnen(text)) {
            ereignis->accept();
            return;
        }
    }
    // EigeneTaste gets the key before the view does.
    if (EigeneTaste(ereignis)) {
        ereignis->accept();
        return;
    }
    // tasteAktiv lets moveCursor ask OnSelectCell for key moves only.
    tasteAktiv = true;
    QTableView::keyPressEvent(ereignis);
    tasteAktiv = false;
}

// A pending done report runs first. With row dragging on, a left press in a fixed column starts a
// row drag instead of a selection.
void TGitter::mousePressEvent(QMouseEvent* ereignis) {
    Aenderung aenderung(*this);
    fertigMelden();
    // Each new press asks again about a cell that was refused during the previous drag.
    letzteAbweisung = QPersistentModelIndex();
    const QModelIndex ziel = indexAt(ereignis->position().toPoint());
    if (zeilenZiehen && ereignis->button() == Qt::LeftButton && ziel.isValid() &&
        ziel.column() < FixedCols()) {
        ziehVon = ziehNach = ziel.row();
        ereignis->accept();
        return;
    }
    // A refused press is swallowed together with its moves and its release. This covers presses
    // with any button but the left, in a fixed column, and on cells OnSelectCell refuses.
    druckAbgewiesen = !druckErlaubt(*ereignis);
    if (druckAbgewiesen) {
        ereignis->accept();
        return;
    }
    QTableView::mousePressEvent(ereignis);
}

void TGitter::mouseMoveEvent(QMouseEvent* ereignis) {
    if (ziehVon >= 0) {
        zeilenZiehenBis(ereignis->position().toPoint());
        ereignis->accept();
        return;
    }
    if (druckAbgewiesen) {
        ereignis->accept();
        return;
    }
    // While a selection is dragged, each new cell is asked once. Fixed columns are refused without
    // asking, and a refused cell is remembered, so further moves over it do not ask OnSelectCell
    // again.
    if (ereignis->buttons().testFlag(Qt::LeftButton)) {
        const QModelIndex ziel = indexAt(ereignis->position().toPoint());
        if (ziel.isValid() && ziel != currentIndex()) {
            const bool abgewiesen =
                ziel.column() < FixedCols() || ziel == letzteAbweisung || !darfWaehlen(ziel);
            if (abgewiesen) {
                letzteAbweisung = ziel;
                ereignis->accept();
                return;
            }
        }
    }
    QTableView::mouseMoveEvent(ereignis);
}

// A finished row drag moves the row in the model in grid rows and reports OnRowMoved. Dropping the
// row onto its own place does nothing.
void TGitter::mouseReleaseEvent(QMouseEvent* ereignis) {
    if (ziehVon >= 0) {
        zeilenZiehenBis(ereignis->position().toPoint());
        const int von = ziehVon + FixedRows();
        const int nach = ziehNach + FixedRows();
        ziehVon = ziehNach = -1;
        viewport()->update();
        ereignis->accept();
        if (von == nach)
            return;
        modell->ZeileVerschieben(von, nach);
        if (OnRowMoved)
            Schutz([&] { OnRowMoved(von, nach); });
        return;
    }
    if (druckAbgewiesen) {
        druckAbgewiesen = false;
        ereignis->accept();
        return;
    }
    QTableView::mouseReleaseEvent(ereignis);
}

void TGitter::mouseDoubleClickEvent(QMouseEvent* ereignis) {
    // The view's own double-click handling is never called.
    ereignis->accept();
    const QModelIndex ziel = indexAt(ereignis->position().toPoint());
    if (ereignis->button() != Qt::LeftButton || !ziel.isValid())
        return;
    if (ziel != currentIndex()) {
        // No press came before on this cell: the double click selects it first.
        QMouseEvent druck(QEvent::MouseButtonPress, ereignis->position(), ereignis->scenePosition(),
                          ereignis->globalPosition(), ereignis->button(), ereignis->buttons(),
                          ereignis->modifiers());
        mousePressEvent(&druck);
    }
    if (OnDblClick)
        Schutz(OnDblClick);
    // Opens only where the click left the grid as it was (no other window took over).
    if (Editing() && currentIndex() == ziel && isActiveWindow())
        editorOeffnen(std::nullopt);
}

void TGitter::paintEvent(QPaintEvent* ereignis) {
    QTableView::paintEvent(ereignis);
    if (ziehVon < 0 || ziehNach < 0)
        return;
    // Where the dragged row will stand: above the target row, or below it when moving down.
    int y = rowViewportPosition(ziehNach);
    if (ziehNach > ziehVon)
        y += rowHeight(ziehNach);
    QPainter maler(viewport());
    // A 2-pixel line in the text colour, centred on the row boundary.
    maler.fillRect(QRect(0, y - 1, viewport()->width(), 2), palette().color(QPalette::Text));
}

void TGitter::hideEvent(QHideEvent* ereignis) {
    if (!ereignis->spontaneous()) {
        // The window closes: nothing of the edit runs any more. The grid alone goes (a
        // page of a notebook): the edit stays.
        const bool fensterZu = !window()->isVisible();
        // When only the grid hides, the edit is committed. When the window closes, the edit is
        // dropped and a pending done report is discarded with it.
        editorSchliessen(!fensterZu);
        if (fensterZu)
            fertig = QPersistentModelIndex();
    }
    QTableView::hideEvent(ereignis);
}

// The hint becomes NoHint, so the view never moves to another cell or opens the next editor on its
// own. imSchliessen tells destroyEditor that this is a close, which keeps the commit mark.
void TGitter::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint) {
    const bool unserer = editor && editor == offenerEditor;
    imSchliessen = true;
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    imSchliessen = false;
    if (!unserer)
        return;
    offenerEditor = nullptr;
    // A close without a commit, as with Escape, gives no done report.
    if (!uebernommen.isValid())
        return;
    fertig = uebernommen;
    uebernommen = QPersistentModelIndex();
    // Runs at the next safe point: a key or press on the grid or a button, or from the loop.
    QMetaObject::invokeMethod(
        this, [this] { fertigMelden(); }, Qt::QueuedConnection);
}

// save and restore, together with the clip, keep the hook's drawing and pen changes inside its
// cell.
void TGitter::zelleMalen(QPainter& maler, int spalte, int zeile, const QRect& rechteck,
                         TZellZustand zustand) {
    maler.save();
    maler.setClipRect(rechteck, Qt::IntersectClip);
    ZelleGezeichnet(maler, spalte, zeile, rechteck, zustand);
    maler.restore();
}

// Disjunct row selection takes precedence over range selection. With neither, only one cell (or
// one row, under row selection) can be selected.
void TGitter::auswahlArtSetzen() {
    if (getrennteWahl)
        setSelectionMode(ExtendedSelection);
    else if (bereichsWahl)
        setSelectionMode(ContiguousSelection);
    else
        setSelectionMode(SingleSelection);
}

void TGitter::geometrieJetzt() {
    // Scroll ranges follow model changes at once, so TopRow moves (and is reported or
    // blocked) inside the call that caused it, not later from the event loop.
    executeDelayedItemsLayout();
    updateGeometries();
}

// Runs after every scroll change and at the end of each outermost Aenderung. balken is true when a
// bar's value equals where the last user action on it led, so the move counts as input; the target
// is reset every time.
void TGitter::topLeftPruefen() {
    if (aufgeschoben > 0)
        return;
    const bool balken = balkenZiel.y() == verticalScrollBar()->value() ||
                        balkenZiel.x() == horizontalScrollBar()->value();
    balkenZiel = QPoint(-1, -1);
    const QPoint jetzt = topLeftJetzt();
    if (jetzt == letzteTopLeft)
        return;
    letzteTopLeft = jetzt;
    // The move is recorded even when it is not reported: under a lock, inside the handler itself,
    // or when there is no handler.
    if (sperren > 0 || imTopLeftHandler || !OnTopLeftChanged)
        return;
    // imTopLeftHandler keeps a scroll made by the handler from being reported again while the
    // handler runs.
    imTopLeftHandler = true;
    topLeftDurchEingabe = balken || tasteLaeuft;
    Schutz(OnTopLeftChanged);
    topLeftDurchEingabe = false;
    imTopLeftHandler = false;
}

// Without a hook every cell is allowed. A hook that does not run to its end refuses the cell.
bool TGitter::darfWaehlen(const QModelIndex& ziel) {
    if (!OnSelectCell)
        return true;
    bool erlaubt = true;
    bool durchgelaufen = false;
    Schutz([&] {
        OnSelectCell(ziel.column(), ziel.row() + FixedRows(), erlaubt);
        durchgelaufen = true;
    });
    return durchgelaufen && erlaubt;
}

bool TGitter::druckErlaubt(const QMouseEvent& ereignis) {
    if (ereignis.button() != Qt::LeftButton)
        return false;
    const QModelIndex ziel = indexAt(ereignis.position().toPoint());
    if (!ziel.isValid() || ziel.column() < FixedCols())
        return false;
    // Also for the current cell: the keyboard may have made it current without the hook.
    return darfWaehlen(ziel);
}

// Both searches give -1 when every non-fixed column is hidden or no such column exists.
int TGitter::ersteWaehlbareSpalte() const {
    for (int spalte = FixedCols(); spalte < ColCount(); ++spalte) {
        if (!isColumnHidden(spalte))
            return spalte;
    }
    return -1;
}

int TGitter::letzteWaehlbareSpalte() const {
    for (int spalte = ColCount() - 1; spalte >= FixedCols(); --spalte) {
        if (!isColumnHidden(spalte))
            return spalte;
    }
    return -1;
}

void TGitter::stelleHalten(QPoint aktuell, const QList<QRect>& auswahl) {
    QItemSelection bereiche;
    for (const QRect& bereich : auswahl)
        bereiche.select(modell->index(bereich.top(), bereich.left()),
                        modell->index(bereich.bottom(), bereich.right()));
    // Without scrolling: the rows moved, the view did not.
    const bool rollen = hasAutoScroll();
    setAutoScroll(false);
    // The current cell is restored without touching the selection. The selection is then replaced
    // by the saved ranges at their old rows.
    selectionModel()->setCurrentIndex(modell->index(aktuell.y(), aktuell.x()),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(bereiche, QItemSelectionModel::ClearAndSelect);
    setAutoScroll(rollen);
}

// A negative column falls back to the first non-fixed column, even a hidden one, and with no such
// column nothing changes. The cell becomes current and is selected alone (its whole row under row
// selection), then scrolled into view.
void TGitter::aktuellSetzen(int ansichtsZeile, int spalte) {
    if (spalte < 0)
        spalte = FixedCols() < ColCount() ? FixedCols() : -1;
    if (spalte < 0)
        return;
    const QModelIndex ziel = modell->index(ansichtsZeile, spalte);
    QItemSelectionModel::SelectionFlags art = QItemSelectionModel::ClearAndSelect;
    if (RowSelect())
        art |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(ziel, art);
    scrollTo(ziel);
}

bool TGitter::tasteUnten(QKeyEvent* ereignis, bool vorabPruefung) {
    // One key press runs OnKeyDown once, at its shortcut check when there is one.
    const bool gemerkt =
        vorab.gueltig && vorab.taste == ereignis->key() && vorab.tasten == ereignis->modifiers();
    const bool erledigt = gemerkt ? vorab.erledigt : tasteMelden(OnKeyDown, ereignis);
    // The remembered result matches by key and modifiers, and the press that follows uses it up.
    if (vorabPruefung)
        vorab = Vorab{true, ereignis->key(), ereignis->modifiers(), erledigt};
    else
        vorab.gueltig = false;
    return erledigt;
}

// Keypad Enter is reported as Return, and the modifiers go without the keypad flag. A hook that
// does not run to its end counts as having handled the key.
bool TGitter::tasteMelden(const std::function<void(int, Qt::KeyboardModifiers, bool&)>& hook,
                          const QKeyEvent* ereignis) {
    if (!hook)
        return false;
    const int taste = ereignis->key() == Qt::Key_Enter ? int(Qt::Key_Return) : ereignis->key();
    bool erledigt = false;
    bool durchgelaufen = false;
    Schutz([&] {
        hook(taste, ohneZiffernblock(*ereignis), erledigt);
        durchgelaufen = true;
    });
    return erledigt || !durchgelaufen;
}

// Enter gives character 13, while DEL (127) and keys without text give none. OnKeyPress may change
// the character (Ersetzt), clear it (Geschluckt) or leave it (Durch); a hook that fails also
// swallows it.
TGitter::Zeichen TGitter::zeichenMelden(const QKeyEvent* ereignis, QChar& zeichen) {
    if (istEnter(*ereignis))
        zeichen = QChar(13);
    else if (!ereignis->text().isEmpty() && ereignis->text().at(0) != QChar(127))
        zeichen = ereignis->text().at(0);
    else
        return Zeichen::Keins;
    if (!OnKeyPress)
        return Zeichen::Durch;
    const QChar getippt = zeichen;
    bool durchgelaufen = false;
    Schutz([&] {
        OnKeyPress(zeichen);
        durchgelaufen = true;
    });
    if (!durchgelaufen || zeichen.isNull())
        return Zeichen::Geschluckt;
    return zeichen == getippt ? Zeichen::Durch : Zeichen::Ersetzt;
}

// Hidden columns are skipped. Past the last column the move wraps to the first visible non-fixed
// column of the next row, and before the first to the last of the previous row. At the grid's
// first or last cell nothing moves, and OnSelectCell may refuse the target.
void TGitter::tabBewegen(bool vor) {
    Aenderung aenderung(*this);
    const QModelIndex aktuell = currentIndex();
    int zeile = aktuell.isValid() ? aktuell.row() : 0;
    // Without a current cell the start lies just outside the non-fixed columns. The first step
    // then lands on FixedCols() going forward, or on ColCount() - 1 going backward.
    int spalte = aktuell.isValid() ? aktuell.column() : (vor ? FixedCols() - 1 : ColCount());
    do
        spalte += vor ? 1 : -1;
    while (spalte >= FixedCols() && spalte < ColCount() && isColumnHidden(spalte));
    if (spalte < FixedCols() || spalte >= ColCount()) {
        zeile += vor ? 1 : -1;
        spalte = vor ? ersteWaehlbareSpalte() : letzteWaehlbareSpalte();
    }
    if (zeile < 0 || zeile >= modell->rowCount() || spalte < 0)
        return;
    const QModelIndex ziel = modell->index(zeile, spalte);
    if (darfWaehlen(ziel))
        aktuellSetzen(zeile, spalte);
}

// Returns true when the key that asked for the editor is used up: either the editor opened, or the
// number editor refused the character and it was dropped. Nothing opens when an editor is already
// open, the grid is disabled, the cell is hidden or not editable, or OnGetEditorType fails.
bool TGitter::editorOeffnen(const std::optional<QString>& anfang) {
    const QModelIndex index = currentIndex();
    if (EditorMode() || !isEnabled() || !index.isValid() || isColumnHidden(index.column()) ||
        !index.flags().testFlag(Qt::ItemIsEditable))
        return false;
    TEditorArt art = editorArt;
    if (OnGetEditorType) {
        bool durchgelaufen = false;
        Schutz([&] {
            OnGetEditorType(index.column(), index.row() + FixedRows(), art);
            durchgelaufen = true;
        });
        if (!durchgelaufen)
            return false;
    }
    std::optional<QString> text = anfang;
    // For a number editor the opening character is normalised and checked. '5', '-' and ',' open
    // the editor; 'a' does not.
    if (text && art == TEditorArt::Zahl) {
        text = Zahleingabe(*text);
        if (!zahlMuster().match(*text).hasMatch())
            return true; // a character the number editor would not take: dropped
    }
    scrollTo(index);
    offeneArt = art;
    // setEditorData reads anfangsText during edit(). Clearing it right after makes later opens
    // start from the cell text.
    anfangsText = text;
    const bool offen = edit(index, AllEditTriggers, nullptr);
    anfangsText.reset();
    // The view selects the whole text of a line editor: the caret goes to its end instead.
    if (auto* feld = qobject_cast<QLineEdit*>(offenerEditor.data())) {
        feld->deselect();
        feld->end(false);
    }
    return offen;
}

// These are the keys the open editor hands to the grid. Claiming them at the shortcut check keeps
// window shortcuts from taking them away.
bool TGitter::editorTaste(const QKeyEvent* ereignis) const {
    switch (ereignis->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// Events of any editor other than the open one pass unchanged.
bool TGitter::editorEreignis(QWidget* editor, QEvent* ereignis) {
    if (editor != offenerEditor)
        return false;
    switch (ereignis->type()) {
    case QEvent::ShortcutOverride: {
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        if (!tasteUnten(taste, true) && !editorTaste(taste))
            return false;
        taste->accept();
        return true;
    }
    case QEvent::KeyPress: {
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        // The key is accepted first. When OnKeyDown handles it, the key is swallowed before the
        // editor sees it.
        taste->accept();
        if (tasteUnten(taste, false))
            return true;
        QChar zeichen;
        switch (zeichenMelden(taste, zeichen)) {
        case Zeichen::Geschluckt:
            return true;
        case Zeichen::Ersetzt:
            // A replacement character is typed into the line edit here. A replacement of 13 is not
            // inserted, and the original key then goes on as below.
            if (auto* feld = qobject_cast<QLineEdit*>(editor); feld && zeichen != QChar(13)) {
                feld->insert(QString(zeichen));
                return true;
            }
            break;
        default:
            break;
        }
        // A hook that closed the editor took the key with it.
        return !EditorMode() || editorTasteAusfuehren(taste);
    }
    case QEvent::KeyRelease: {
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        if (!tasteMelden(OnKeyUp, taste))
            return false;
        taste->accept();
        return true;
    }
    case QEvent::FocusOut: {
        // Another window or a popup (a menu of the editor) keeps the edit; the focus on
        // another control of the window commits it.
        const auto grund = static_cast<QFocusEvent*>(ereignis)->reason();
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
            return false;
        QWidget* neu = QApplication::focusWidget();
        if (neu && (neu == editor || editor->isAncestorOf(neu)))
            return false;
        editorSchliessen(true);
        return false;
    }
    default:
        return false;
    }
}

// Enter commits; Escape closes without a commit. Tab commits and then moves a cell (tabs on) or to
// the next control. Up, Down and the page keys commit and then act as a fresh press on the grid.
// Any other key is ignored and returns false, so the line edit handles it.
bool TGitter::editorTasteAusfuehren(QKeyEvent* taste) {
    const auto tasten = ohneZiffernblock(*taste);
    switch (taste->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EditorUebernehmen();
        return true;
    case Qt::Key_Escape:
        editorSchliessen(false);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool vor = taste->key() == Qt::Key_Tab && !(tasten & Qt::ShiftModifier);
        EditorUebernehmen();
        if (tabs)
            tabBewegen(vor);
        else
            focusNextPrevChild(vor);
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        EditorUebernehmen();
        // The repeated press carries the key and modifiers but no text, so keyPressEvent cannot
        // take it as a character that starts an edit.
        QKeyEvent weiter(QEvent::KeyPress, taste->key(), taste->modifiers());
        keyPressEvent(&weiter);
        return true;
    }
    default:
        break;
    }
    taste->ignore();
    return false;
}

// Without an open editor nothing happens. commitData goes through setModelData, which marks the
// cell for the done report.
void TGitter::editorSchliessen(bool uebernehmen) {
    QWidget* editor = offenerEditor;
    if (!editor)
        return;
    if (uebernehmen)
        commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// A mark whose row was removed is simply cleared. fertig is emptied before the hook runs, so a
// nested call from a key or press inside the hook cannot report the same cell twice.
void TGitter::fertigMelden() {
    if (!fertig.isValid()) {
        fertig = QPersistentModelIndex();
        return;
    }
    const int spalte = fertig.column();
    const int zeile = fertig.row() + FixedRows();
    fertig = QPersistentModelIndex();
    if (OnEditCellDone)
        Schutz([&] { OnEditCellDone(spalte, zeile); });
}

void TGitter::zeilenZiehenBis(const QPoint& stelle) {
    Aenderung aenderung(*this);
    // Beyond the top or bottom edge the view scrolls one row per mouse move.
    auto* balken = verticalScrollBar();
    if (stelle.y() < 0)
        balken->setValue(balken->value() - 1);
    else if (stelle.y() >= viewport()->height())
        balken->setValue(balken->value() + 1);
    // The point is clamped into the viewport, so the row at the edge becomes the target; below the
    // last row, the last row is the target.
    const int y = std::clamp(stelle.y(), 0, viewport()->height() - 1);
    int zeile = rowAt(y);
    if (zeile < 0)
        zeile = modell->rowCount() - 1;
    if (zeile >= 0)
        ziehNach = zeile;
    viewport()->update();
}

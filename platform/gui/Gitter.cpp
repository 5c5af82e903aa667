#include "platform/gui/Gitter.h"

#include "platform/Fehler.h"
#include "platform/gui/Schutz.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

using TNachMalen = std::function<void(QPainter&, const QModelIndex&, const QRect&, TZellZustand)>;

// Default cell drawing of the grid, then the grid's drawing hook.
class ZellenMaler : public QStyledItemDelegate {
public:
    ZellenMaler(QObject* owner, TNachMalen nachMalen)
        : QStyledItemDelegate(owner)
        , nachMalen(std::move(nachMalen)) {}

    void paint(QPainter* maler, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(maler, option, index);
        TZellZustand zustand;
        zustand.Ausgewaehlt = option.state.testFlag(QStyle::State_Selected);
        zustand.Fokus = option.state.testFlag(QStyle::State_HasFocus);
        zustand.Fest = !index.flags().testFlag(Qt::ItemIsSelectable);
        nachMalen(*maler, index, option.rect, zustand);
    }

private:
    TNachMalen nachMalen;
};

// The header band that shows the fixed row; its sections call the drawing hook as row 0.
class KopfBand : public QHeaderView {
public:
    KopfBand(QWidget* owner, std::function<void(QPainter&, int, const QRect&)> nachMalen)
        : QHeaderView(Qt::Horizontal, owner)
        , nachMalen(std::move(nachMalen)) {}

protected:
    void paintSection(QPainter* maler, const QRect& rechteck, int abschnitt) const override {
        QHeaderView::paintSection(maler, rechteck, abschnitt);
        nachMalen(*maler, abschnitt, rechteck);
    }

private:
    std::function<void(QPainter&, int, const QRect&)> nachMalen;
};

} // namespace

TGitter::TGitter(QWidget* owner)
    : QTableView(owner)
    , modell(new TGridModell(this)) {
    setHorizontalHeader(new KopfBand(this, [this](QPainter& maler, int spalte, const QRect& r) {
        TZellZustand zustand;
        zustand.Fest = true;
        zelleMalen(maler, spalte, 0, r, zustand);
    }));
    setModel(modell);
    setItemDelegate(new ZellenMaler(
        this, [this](QPainter& maler, const QModelIndex& index, const QRect& r, TZellZustand z) {
            zelleMalen(maler, index.column(), index.row() + FixedRows(), r, z);
        }));
    // A double click on a column divider must not measure the whole column.
    disconnect(horizontalHeader(), SIGNAL(sectionHandleDoubleClicked(int)), this,
               SLOT(resizeColumnToContents(int)));
    disconnect(verticalHeader(), SIGNAL(sectionHandleDoubleClicked(int)), this,
               SLOT(resizeRowToContents(int)));

    auto* kopf = horizontalHeader();
    kopf->setMinimumSectionSize(1);
    kopf->setSectionsClickable(false);
    kopf->setHighlightSections(false);
    kopf->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kopf->setSectionResizeMode(QHeaderView::Interactive);
    kopf->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();

    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(NoEditTriggers);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerItem);
    verticalScrollBar()->setTracking(false);
    auswahlArtSetzen();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { topLeftPruefen(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { topLeftPruefen(); });

    SetColCount(5);
    SetRowCount(5);
    SetDefaultColWidth(64);
    SetDefaultRowHeight(24);
    letzteTopLeft = topLeftJetzt();
}

void TGitter::SetColCount(int anzahl) {
    Aenderung aenderung(*this);
    modell->SetzeSpalten(anzahl);
    for (auto it = verborgeneBreiten.begin(); it != verborgeneBreiten.end();) {
        if (it.key() >= ColCount())
            it = verborgeneBreiten.erase(it);
        else
            ++it;
    }
    geometrieJetzt();
}

void TGitter::SetRowCount(int anzahl) {
    Aenderung aenderung(*this);
    modell->SetzeZeilen(anzahl);
    horizontalHeader()->setVisible(FixedRows() > 0);
    geometrieJetzt();
}

void TGitter::SetFixedRows(int anzahl) {
    Aenderung aenderung(*this);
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

int TGitter::ColWidths(int spalte) const {
    if (spalte < 0 || spalte >= ColCount())
        return 0;
    if (isColumnHidden(spalte))
        return verborgeneBreiten.value(spalte, -1);
    return columnWidth(spalte);
}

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

void TGitter::SetDefaultRowHeight(int hoehe) {
    Aenderung aenderung(*this);
    verticalHeader()->setDefaultSectionSize(std::max(1, hoehe));
    SetHeaderHeight(hoehe);
}

int TGitter::RowHeights(int zeile) const {
    if (zeile >= 0 && zeile < FixedRows())
        return kopfHoehe;
    const int ansicht = zeile - FixedRows();
    if (ansicht < 0 || ansicht >= modell->rowCount())
        return DefaultRowHeight();
    return rowHeight(ansicht);
}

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

int TGitter::TopRow() const {
    return verticalScrollBar()->value() + FixedRows();
}

void TGitter::SetTopRow(int zeile) {
    Aenderung aenderung(*this);
    geometrieJetzt();
    verticalScrollBar()->setValue(std::max(0, zeile - FixedRows()));
}

int TGitter::VisibleRowCount() const {
    return viewport()->height() / std::max(1, DefaultRowHeight());
}

int TGitter::LeftCol() const {
    if (horizontalScrollBar()->value() == 0)
        return FixedCols();
    return std::max(columnAt(0), FixedCols());
}

int TGitter::Row() const {
    const QModelIndex aktuell = currentIndex();
    return aktuell.isValid() ? aktuell.row() + FixedRows() : FixedRows();
}

int TGitter::Col() const {
    const QModelIndex aktuell = currentIndex();
    return aktuell.isValid() ? aktuell.column() : FixedCols();
}

void TGitter::SetRow(int zeile) {
    Aenderung aenderung(*this);
    if (zeile < FixedRows() || zeile >= RowCount())
        return;
    const QModelIndex aktuell = currentIndex();
    const int spalte = aktuell.isValid() ? aktuell.column() : ersteWaehlbareSpalte();
    aktuellSetzen(zeile - FixedRows(), spalte);
}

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

bool TGitter::IsRowSelected(int zeile) const {
    const int ansicht = zeile - FixedRows();
    if (ansicht < 0 || ansicht >= modell->rowCount())
        return false;
    return selectionModel()->rowIntersectsSelection(ansicht, QModelIndex());
}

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

void TGitter::Repaint() {
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

TGitter::TopLeftSperre::TopLeftSperre(TGitter& gitter)
    : gitter(gitter) {
    ++gitter.sperren;
}

TGitter::TopLeftSperre::~TopLeftSperre() {
    gitter.geometrieJetzt();
    gitter.letzteTopLeft = gitter.topLeftJetzt();
    --gitter.sperren;
}

TGitter::Aenderung::Aenderung(TGitter& gitter)
    : gitter(gitter) {
    ++gitter.aufgeschoben;
}

TGitter::Aenderung::~Aenderung() {
    if (--gitter.aufgeschoben == 0)
        gitter.topLeftPruefen();
}

void TGitter::ZelleGezeichnet(QPainter&, int, int, const QRect&, TZellZustand) {}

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
        int ersatz = columnAt(0);
        if (ersatz < 0)
            ersatz = ersteWaehlbareSpalte();
        if (ersatz >= 0)
            QTableView::scrollTo(modell->index(index.row(), ersatz), hinweis);
        return;
    }
    QTableView::scrollTo(index, hinweis);
}

void TGitter::keyPressEvent(QKeyEvent* ereignis) {
    if (OnKeyDown) {
        bool erledigt = false;
        bool durchgelaufen = false;
        Schutz([&] {
            OnKeyDown(ereignis->key(), ereignis->modifiers(), erledigt);
            durchgelaufen = true;
        });
        if (erledigt || !durchgelaufen) {
            ereignis->accept();
            return;
        }
    }
    Aenderung aenderung(*this);
    tasteAktiv = true;
    QTableView::keyPressEvent(ereignis);
    tasteAktiv = false;
}

void TGitter::mousePressEvent(QMouseEvent* ereignis) {
    Aenderung aenderung(*this);
    letzteAbweisung = QPersistentModelIndex();
    druckAbgewiesen = !druckErlaubt(*ereignis);
    if (druckAbgewiesen) {
        ereignis->accept();
        return;
    }
    QTableView::mousePressEvent(ereignis);
}

void TGitter::mouseMoveEvent(QMouseEvent* ereignis) {
    if (druckAbgewiesen) {
        ereignis->accept();
        return;
    }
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

void TGitter::mouseReleaseEvent(QMouseEvent* ereignis) {
    if (druckAbgewiesen) {
        druckAbgewiesen = false;
        ereignis->accept();
        return;
    }
    QTableView::mouseReleaseEvent(ereignis);
}

void TGitter::mouseDoubleClickEvent(QMouseEvent* ereignis) {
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
}

void TGitter::zelleMalen(QPainter& maler, int spalte, int zeile, const QRect& rechteck,
                         TZellZustand zustand) {
    maler.save();
    maler.setClipRect(rechteck, Qt::IntersectClip);
    ZelleGezeichnet(maler, spalte, zeile, rechteck, zustand);
    maler.restore();
}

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

void TGitter::topLeftPruefen() {
    if (aufgeschoben > 0)
        return;
    const QPoint jetzt = topLeftJetzt();
    if (jetzt == letzteTopLeft)
        return;
    letzteTopLeft = jetzt;
    if (sperren > 0 || imTopLeftHandler || !OnTopLeftChanged)
        return;
    imTopLeftHandler = true;
    Schutz(OnTopLeftChanged);
    imTopLeftHandler = false;
}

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
    return ziel == currentIndex() || darfWaehlen(ziel);
}

int TGitter::ersteWaehlbareSpalte() const {
    for (int spalte = FixedCols(); spalte < ColCount(); ++spalte) {
        if (!isColumnHidden(spalte))
            return spalte;
    }
    return -1;
}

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

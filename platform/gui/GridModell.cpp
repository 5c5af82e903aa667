/*
 * Keeps a grid's texts and read-only flags in a map from grid row to a per-row record, and shows
 * the rows below the fixed rows to Qt views as a flat table. A record that ends up empty is
 * erased, so the map holds only rows with content. Every change to the shape of the grid updates
 * the counts and the map between the matching begin and end calls, so views never see counts and
 * data that disagree. A change to a cell emits dataChanged, or headerDataChanged when it falls in
 * the fixed row. zeilenVersetzen renumbers map keys for insert, remove and move, and
 * zeilenGeaendert reports a span of grid rows, split between the header and the data rows.
 */
#include "platform/gui/GridModell.h"

#include "platform/gui/Farben.h"

#include <algorithm>
#include <climits>
#include <vector>

TGridModell::TGridModell(QObject* owner)
    : QAbstractTableModel(owner) {}

void TGridModell::SetzeSpalten(int anzahl) {
    anzahl = std::max(0, anzahl);
    if (anzahl == spalten)
        return;
    if (anzahl > spalten) {
        // View columns are grid columns, with no offset for fixed columns, so the new columns are
        // spalten..anzahl-1.
        beginInsertColumns(QModelIndex(), spalten, anzahl - 1);
        spalten = anzahl;
        endInsertColumns();
        return;
    }
    beginRemoveColumns(QModelIndex(), anzahl, spalten - 1);
    // Each record drops the columns at or above the new count; a record left with neither texts
    // nor flags is erased.
    for (auto it = daten.begin(); it != daten.end();) {
        auto& zeile = it->second;
        zeile.texte.removeIf([anzahl](const auto& zelle) { return zelle.key() >= anzahl; });
        zeile.nurLesen.removeIf([anzahl](int spalte) { return spalte >= anzahl; });
        it = zeile.leer() ? daten.erase(it) : std::next(it);
    }
    spalten = anzahl;
    // Keeps festeSpalten no larger than the column count.
    festeSpalten = std::min(festeSpalten, anzahl);
    endRemoveColumns();
}

void TGridModell::SetzeZeilen(int anzahl) {
    anzahl = std::max(0, anzahl);
    // Lowering the fixed rows first keeps ansichtsZeilen from going negative when the grid shrinks
    // below them.
    if (anzahl < festeZeilen)
        SetzeFesteZeilen(anzahl);
    if (anzahl == zeilen)
        return;
    // Counts in view rows: with 1 fixed row, going from 10 to 20 rows gives alt 9 and neu 19, so
    // view rows 9..18 are inserted.
    const int alt = ansichtsZeilen();
    const int neu = anzahl - festeZeilen;
    if (neu > alt) {
        beginInsertRows(QModelIndex(), alt, neu - 1);
        zeilen = anzahl;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), neu, alt - 1);
        zeilen = anzahl;
        // Records of rows at or beyond the new count go with them.
        daten.erase(daten.lower_bound(anzahl), daten.end());
        endRemoveRows();
    }
}

void TGridModell::SetzeFesteZeilen(int anzahl) {
    if (anzahl == festeZeilen)
        return;
    // Row 0 moves between the header and the first view row; its cells stay.
    if (anzahl > festeZeilen) {
        // The grid's row count stays; going from 0 to 1 fixed row turns view row 0 into the header
        // (one view row removed), and going back inserts it.
        beginRemoveRows(QModelIndex(), 0, anzahl - festeZeilen - 1);
        festeZeilen = anzahl;
        endRemoveRows();
    } else {
        beginInsertRows(QModelIndex(), 0, festeZeilen - anzahl - 1);
        festeZeilen = anzahl;
        endInsertRows();
    }
    // The header reads row 0 only while there is a fixed row, so all its sections change.
    if (spalten > 0)
        emit headerDataChanged(Qt::Horizontal, 0, spalten - 1);
}

void TGridModell::SetzeFesteSpalten(int anzahl) {
    anzahl = std::clamp(anzahl, 0, spalten);
    if (anzahl == festeSpalten)
        return;
    // Only the columns between the old and new count change background: going from 1 to 3
    // refreshes columns 1..2.
    const int erste = std::min(anzahl, festeSpalten);
    const int letzte = std::max(anzahl, festeSpalten) - 1;
    festeSpalten = anzahl;
    if (ansichtsZeilen() > 0)
        emit dataChanged(index(0, erste), index(ansichtsZeilen() - 1, letzte));
}

QString TGridModell::Text(int spalte, int zeile) const {
    if (spalte < 0 || spalte >= spalten || zeile < 0 || zeile >= zeilen)
        return QString();
    const auto it = daten.find(zeile);
    return it == daten.end() ? QString() : it->second.texte.value(spalte);
}

void TGridModell::SetzeText(int spalte, int zeile, const QString& text) {
    if (spalte < 0 || spalte >= spalten || zeile < 0 || zeile >= zeilen)
        return;
    auto it = daten.find(zeile);
    if (it == daten.end()) {
        // Clearing a cell in a row without a record changes nothing, and no record is made.
        if (text.isEmpty())
            return;
        it = daten.emplace(zeile, TZeile()).first;
    }
    auto& texte = it->second.texte;
    const auto stelle = texte.constFind(spalte);
    // An unchanged text, or an empty text for a cell that holds none, emits nothing.
    if (stelle != texte.constEnd() ? *stelle == text : text.isEmpty())
        return;
    if (text.isEmpty())
        texte.remove(spalte);
    else
        texte.insert(spalte, text);
    if (it->second.leer())
        daten.erase(it);
    // With at most one fixed row, this is row 0, which the header shows.
    if (zeile < festeZeilen) {
        emit headerDataChanged(Qt::Horizontal, spalte, spalte);
    } else {
        const QModelIndex zelle = index(zeile - festeZeilen, spalte);
        emit dataChanged(zelle, zelle, {Qt::DisplayRole});
    }
}

// Counts stored texts only; empty texts are never stored, and read-only flags are not counted.
int TGridModell::BelegteZellen() const {
    int anzahl = 0;
    for (const auto& [nummer, zeile] : daten)
        anzahl += static_cast<int>(zeile.texte.size());
    return anzahl;
}

// No range check: outside the table no record exists, so the result is false.
bool TGridModell::NurLesen(int spalte, int zeile) const {
    const auto it = daten.find(zeile);
    return it != daten.end() && it->second.nurLesen.contains(spalte);
}

void TGridModell::SetzeNurLesen(int spalte, int zeile, bool an) {
    if (spalte < 0 || spalte >= spalten || zeile < 0 || zeile >= zeilen)
        return;
    if (an) {
        // operator[] creates the record if needed; no signal is sent, and flags() picks the change
        // up the next time it is asked.
        daten[zeile].nurLesen.insert(spalte);
        return;
    }
    const auto it = daten.find(zeile);
    if (it == daten.end())
        return;
    it->second.nurLesen.remove(spalte);
    if (it->second.leer())
        daten.erase(it);
}

void TGridModell::ZeilenEinfuegen(int zeile, int anzahl) {
    if (anzahl <= 0)
        return;
    // Clamped to the data rows: with 1 fixed row and 5 rows, 0 becomes 1 and 9 becomes 5 (append).
    zeile = std::clamp(zeile, festeZeilen, zeilen);
    beginInsertRows(QModelIndex(), zeile - festeZeilen, zeile - festeZeilen + anzahl - 1);
    // Records from `zeile` on move down by `anzahl` before the count grows, inside the insert
    // notification.
    zeilenVersetzen(zeile, INT_MAX, anzahl);
    zeilen += anzahl;
    endInsertRows();
}

void TGridModell::ZeilenEntfernen(int zeile, int anzahl) {
    // Clipped to the data rows: with 1 fixed row, zeile 0 and anzahl 3 remove grid rows 1..2.
    const int erste = std::max(zeile, festeZeilen);
    const int ende = std::min(zeile + std::max(anzahl, 0), zeilen);
    if (erste >= ende)
        return;
    beginRemoveRows(QModelIndex(), erste - festeZeilen, ende - festeZeilen - 1);
    daten.erase(daten.lower_bound(erste), daten.lower_bound(ende));
    // The rows below move up by the number removed (erste - ende is negative).
    zeilenVersetzen(ende, INT_MAX, erste - ende);
    zeilen -= ende - erste;
    endRemoveRows();
}

void TGridModell::ZeileVerschieben(int von, int nach) {
    if (von == nach || std::min(von, nach) < festeZeilen || std::max(von, nach) >= zeilen)
        return;
    // Qt counts the destination before the move: one further down when moving down.
    const int ziel = (nach > von ? nach + 1 : nach) - festeZeilen;
    if (!beginMoveRows(QModelIndex(), von - festeZeilen, von - festeZeilen, QModelIndex(), ziel))
        return;
    // The moved row's record is taken out before the others are renumbered, so its key cannot
    // clash with theirs; it may be empty when that row had no record.
    auto knoten = daten.extract(von);
    if (nach > von)
        zeilenVersetzen(von + 1, nach + 1, -1);
    else
        zeilenVersetzen(nach, von, 1);
    if (!knoten.empty()) {
        knoten.key() = nach;
        daten.insert(std::move(knoten));
    }
    endMoveRows();
}

void TGridModell::ZeilenLeeren(int zeile, int anzahl) {
    // Starts at 0, so the fixed row can be cleared too.
    const int erste = std::max(zeile, 0);
    const int ende = std::min(zeile + std::max(anzahl, 0), zeilen);
    if (erste >= ende)
        return;
    daten.erase(daten.lower_bound(erste), daten.lower_bound(ende));
    // The row count stays, so views only get change signals.
    zeilenGeaendert(erste, ende - 1);
}

int TGridModell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : ansichtsZeilen();
}

int TGridModell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : spalten;
}

QVariant TGridModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid())
        return QVariant();
    if (rolle == Qt::DisplayRole || rolle == Qt::EditRole)
        return Text(index.column(), index.row() + festeZeilen);
    if (rolle == Qt::BackgroundRole && index.column() < festeSpalten)
        return clBtnFace();
    return QVariant();
}

QVariant TGridModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    // Only the horizontal header has texts, read from grid row 0; the vertical header stays empty.
    if (richtung == Qt::Horizontal && rolle == Qt::DisplayRole && festeZeilen > 0)
        return Text(abschnitt, 0);
    return QVariant();
}

Qt::ItemFlags TGridModell::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Fixed columns are enabled only: never selectable or editable.
    if (index.column() < festeSpalten)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags art = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (bearbeitbar && !NurLesen(index.column(), index.row() + festeZeilen))
        art |= Qt::ItemIsEditable;
    return art;
}

void TGridModell::zeilenVersetzen(int abZeile, int bisVor, int um) {
    // Taken out first, so that no new row number meets one that has not moved yet.
    std::vector<decltype(daten)::node_type> knoten;
    // The span is [abZeile, bisVor); callers pass INT_MAX for "to the end".
    for (auto it = daten.lower_bound(abZeile); it != daten.end() && it->first < bisVor;)
        knoten.push_back(daten.extract(it++));
    for (auto& k : knoten) {
        k.key() += um;
        daten.insert(std::move(k));
    }
}

void TGridModell::zeilenGeaendert(int erste, int letzte) {
    if (spalten == 0)
        return;
    if (erste < festeZeilen)
        emit headerDataChanged(Qt::Horizontal, 0, spalten - 1);
    // With 1 fixed row, grid rows 0..3 refresh the header and view rows 0..2.
    const int von = std::max(erste, festeZeilen) - festeZeilen;
    const int bis = letzte - festeZeilen;
    if (von <= bis)
        emit dataChanged(index(von, 0), index(bis, spalten - 1));
}

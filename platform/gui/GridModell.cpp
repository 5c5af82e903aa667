#include "platform/gui/GridModell.h"

#include "platform/gui/Farben.h"

#include <algorithm>

TGridModell::TGridModell(QObject* owner)
    : QAbstractTableModel(owner) {}

void TGridModell::SetzeSpalten(int anzahl) {
    anzahl = std::max(0, anzahl);
    if (anzahl == spalten)
        return;
    if (anzahl > spalten) {
        beginInsertColumns(QModelIndex(), spalten, anzahl - 1);
        zellen.resize(anzahl);
        spalten = anzahl;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), anzahl, spalten - 1);
        zellen.resize(anzahl);
        spalten = anzahl;
        festeSpalten = std::min(festeSpalten, anzahl);
        endRemoveColumns();
    }
}

void TGridModell::SetzeZeilen(int anzahl) {
    anzahl = std::max(0, anzahl);
    if (anzahl < festeZeilen)
        SetzeFesteZeilen(anzahl);
    if (anzahl == zeilen)
        return;
    const int alt = ansichtsZeilen();
    const int neu = anzahl - festeZeilen;
    if (neu > alt) {
        beginInsertRows(QModelIndex(), alt, neu - 1);
        zeilen = anzahl;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), neu, alt - 1);
        zeilen = anzahl;
        zeilenKuerzen(anzahl);
        endRemoveRows();
    }
}

void TGridModell::SetzeFesteZeilen(int anzahl) {
    if (anzahl == festeZeilen)
        return;
    // Row 0 moves between the header and the first view row; its cells stay.
    if (anzahl > festeZeilen) {
        beginRemoveRows(QModelIndex(), 0, anzahl - festeZeilen - 1);
        festeZeilen = anzahl;
        endRemoveRows();
    } else {
        beginInsertRows(QModelIndex(), 0, festeZeilen - anzahl - 1);
        festeZeilen = anzahl;
        endInsertRows();
    }
    if (spalten > 0)
        emit headerDataChanged(Qt::Horizontal, 0, spalten - 1);
}

void TGridModell::SetzeFesteSpalten(int anzahl) {
    anzahl = std::clamp(anzahl, 0, spalten);
    if (anzahl == festeSpalten)
        return;
    const int erste = std::min(anzahl, festeSpalten);
    const int letzte = std::max(anzahl, festeSpalten) - 1;
    festeSpalten = anzahl;
    if (ansichtsZeilen() > 0)
        emit dataChanged(index(0, erste), index(ansichtsZeilen() - 1, letzte));
}

QString TGridModell::Text(int spalte, int zeile) const {
    if (spalte < 0 || spalte >= spalten || zeile < 0 || zeile >= zeilen)
        return QString();
    return zellen[spalte].value(zeile);
}

void TGridModell::SetzeText(int spalte, int zeile, const QString& text) {
    if (spalte < 0 || spalte >= spalten || zeile < 0 || zeile >= zeilen)
        return;
    auto& spaltenZellen = zellen[spalte];
    const auto stelle = spaltenZellen.constFind(zeile);
    const bool vorhanden = stelle != spaltenZellen.constEnd();
    if (vorhanden ? *stelle == text : text.isEmpty())
        return;
    if (text.isEmpty())
        spaltenZellen.remove(zeile);
    else
        spaltenZellen.insert(zeile, text);
    if (zeile < festeZeilen) {
        emit headerDataChanged(Qt::Horizontal, spalte, spalte);
    } else {
        const QModelIndex zelle = index(zeile - festeZeilen, spalte);
        emit dataChanged(zelle, zelle, {Qt::DisplayRole});
    }
}

int TGridModell::BelegteZellen() const {
    int anzahl = 0;
    for (const auto& spalte : zellen)
        anzahl += static_cast<int>(spalte.size());
    return anzahl;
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
    if (richtung == Qt::Horizontal && rolle == Qt::DisplayRole && festeZeilen > 0)
        return Text(abschnitt, 0);
    return QVariant();
}

Qt::ItemFlags TGridModell::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() < festeSpalten)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TGridModell::zeilenKuerzen(int anzahl) {
    for (auto& spalte : zellen) {
        for (auto it = spalte.begin(); it != spalte.end();) {
            if (it.key() >= anzahl)
                it = spalte.erase(it);
            else
                ++it;
        }
    }
}

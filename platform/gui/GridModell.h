#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>

// Sparse cell store of the grids. Cells are addressed [col][row] in the grid's own row
// numbers: row 0 is the fixed row when there is one, data start below it. Only non-empty
// cells take memory, so a row count of 100,000 costs nothing.
//
// The view sees the data rows only (view row = grid row - fixed rows); the fixed row is
// shown by the horizontal header, which reads its texts through headerData().
class TGridModell : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TGridModell(QObject* owner = nullptr);

    int Spalten() const { return spalten; }
    int Zeilen() const { return zeilen; }
    int FesteZeilen() const { return festeZeilen; }
    int FesteSpalten() const { return festeSpalten; }

    // Shrinking drops the cells of the rows or columns that go.
    void SetzeSpalten(int anzahl);
    void SetzeZeilen(int anzahl);
    // 0 or 1, at most the row count; the caller checks.
    void SetzeFesteZeilen(int anzahl);
    void SetzeFesteSpalten(int anzahl);

    // A read outside the table gives ""; a write outside it is ignored.
    QString Text(int spalte, int zeile) const;
    void SetzeText(int spalte, int zeile, const QString& text);
    int BelegteZellen() const;

    int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
    int columnCount(const QModelIndex& eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int ansichtsZeilen() const { return zeilen - festeZeilen; }
    void zeilenKuerzen(int anzahl);

    QList<QHash<int, QString>> zellen; // one map per column: row -> text
    int spalten = 0;
    int zeilen = 0;
    int festeZeilen = 0;
    int festeSpalten = 0;
};

#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QString>

#include <map>

// Sparse cell store of the grids. Cells are addressed [col][row] in the grid's own row
// numbers: row 0 is the fixed row when there is one, data start below it. Only rows that
// hold a text or a read-only flag take memory, so a row count of 100,000 costs nothing.
// Texts and read-only flags belong to their row: inserting, removing and moving rows move
// them along; new rows have none.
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
    // Cells of data rows and columns may be edited (unless read-only).
    void SetzeBearbeitbar(bool an) { bearbeitbar = an; }
    bool Bearbeitbar() const { return bearbeitbar; }

    // A read outside the table gives ""; a write outside it is ignored.
    QString Text(int spalte, int zeile) const;
    void SetzeText(int spalte, int zeile, const QString& text);
    int BelegteZellen() const;
    bool NurLesen(int spalte, int zeile) const;
    void SetzeNurLesen(int spalte, int zeile, bool an);

    // Inserts empty rows before row `zeile` (at the end from the row count on, never above
    // the first data row); the rows from there move down.
    void ZeilenEinfuegen(int zeile, int anzahl);
    // Removes data rows with their cells and flags; the rows below move up.
    void ZeilenEntfernen(int zeile, int anzahl);
    // The data row `von` takes the place `nach`; the rows between move by one.
    void ZeileVerschieben(int von, int nach);
    // Empties texts and flags of rows (also the fixed row); the row count stays.
    void ZeilenLeeren(int zeile, int anzahl);

    int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
    int columnCount(const QModelIndex& eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct TZeile {
        QHash<int, QString> texte; // column -> text
        QSet<int> nurLesen;        // columns set read-only
        bool leer() const { return texte.isEmpty() && nurLesen.isEmpty(); }
    };

    int ansichtsZeilen() const { return zeilen - festeZeilen; }
    void zeilenVersetzen(int abZeile, int bisVor, int um);
    void zeilenGeaendert(int erste, int letzte);

    std::map<int, TZeile> daten; // row -> its cells
    int spalten = 0;
    int zeilen = 0;
    int festeZeilen = 0;
    int festeSpalten = 0;
    bool bearbeitbar = false;
};

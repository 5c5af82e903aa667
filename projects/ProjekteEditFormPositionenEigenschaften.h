#pragma once

#include "articles/EigenschaftenDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

class TStringGrid;

// The option dialog of the project editor's positions: the shared option dialog with a hidden
// table of the article's option definitions (6 columns, 200 rows, one definition a row from
// row 0 on, field n in column n), which its callers fill before they add the rows.
//
// Callers (pricing a position, configuring it, the multi-entry dialog): DefinitionenLaden
// with the position's definitions; when it gives rows, preset them if wanted
// (WerteVorgeben), ShowModal, then read OkPressed where it matters and the values
// (WerteZeilen). Rows and table keep their content until the next loading. A definition's
// choices, name and kind reach its row trimmed, and its values carry the trimmed name.
class TProjekteEditFormPositionenEigenschaften : public TEigenschaftenDialog {
    Q_OBJECT

public:
    static constexpr int DefinitionsZeilen = 200;

    explicit TProjekteEditFormPositionenEigenschaften(QWidget* owner = nullptr);

    TStringGrid* ArtikelEigenschaftenStringGrid;

    // Empties every row of the definition table (so nothing of an earlier article with more
    // definitions stays behind), then removes every option row.
    void ClearPropertyRows();

    // Clears the dialog, stores the definitions (entity-encoded as a position holds them)
    // into the table and, when the first definition has a name, adds an option row for
    // every named definition, at most 100. Returns the table rows that received an option
    // row, in slot order; none means there is nothing to ask.
    QList<int> DefinitionenLaden(const QString& eigenschaften);
    // Shows saved values (lines name TAB value; a line without a tab is ignored): each
    // definition whose name in lower case is a line's name shows that line's value.
    void WerteVorgeben(const QList<int>& zeilen, const QString& werte);
    // The chosen value of each of those table rows as a line: the name in lower case, TAB,
    // the text of its option row (also when empty).
    QStringList WerteZeilen(const QList<int>& zeilen) const;
};

extern TProjekteEditFormPositionenEigenschaften* ProjekteEditFormPositionenEigenschaften;

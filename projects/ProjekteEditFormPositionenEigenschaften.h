#pragma once

#include "articles/EigenschaftenDialog.h"

class TStringGrid;

// The option dialog of the project editor's positions: the shared option dialog with a hidden
// table of the article's option definitions (6 columns, 200 rows, one definition a row from
// row 0 on, field n in column n), which its callers fill before they add the rows.
class TProjekteEditFormPositionenEigenschaften : public TEigenschaftenDialog {
    Q_OBJECT

public:
    static constexpr int DefinitionsZeilen = 200;

    explicit TProjekteEditFormPositionenEigenschaften(QWidget* owner = nullptr);

    TStringGrid* ArtikelEigenschaftenStringGrid;

    // Empties every row of the definition table (so nothing of an earlier article with more
    // definitions stays behind), then removes every option row.
    void ClearPropertyRows();
};

extern TProjekteEditFormPositionenEigenschaften* ProjekteEditFormPositionenEigenschaften;

#pragma once

#include "articles/EigenschaftenDialog.h"

// The option dialog of the article detail window's price calculation; a definition's cells
// reach its row as stored.
class TArtikelEditFormEigenschaften : public TEigenschaftenDialog {
    Q_OBJECT

public:
    explicit TArtikelEditFormEigenschaften(QWidget* owner = nullptr);
};

extern TArtikelEditFormEigenschaften* ArtikelEditFormEigenschaften;

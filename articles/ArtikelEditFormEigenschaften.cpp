/*
 * Holds the global dialog pointer and builds the dialog at 603 by 412 with two button captions.
 */
#include "articles/ArtikelEditFormEigenschaften.h"

TArtikelEditFormEigenschaften* ArtikelEditFormEigenschaften = nullptr;

TArtikelEditFormEigenschaften::TArtikelEditFormEigenschaften(QWidget* owner)
    : TEigenschaftenDialog(QSize(603, 412), "OK", "Abbrechnen", false, owner) {}

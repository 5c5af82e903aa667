#include "projects/ProjekteEditFormPositionenEigenschaften.h"

#include "platform/gui/StringGrid.h"

TProjekteEditFormPositionenEigenschaften* ProjekteEditFormPositionenEigenschaften = nullptr;

TProjekteEditFormPositionenEigenschaften::TProjekteEditFormPositionenEigenschaften(QWidget* owner)
    : TEigenschaftenDialog(QSize(607, 411), "&OK", "&Abbrechnen", owner) {
    ArtikelEigenschaftenStringGrid = new TStringGrid(this);
    ArtikelEigenschaftenStringGrid->setObjectName("ArtikelEigenschaftenStringGrid");
    ArtikelEigenschaftenStringGrid->SetColCount(6);
    ArtikelEigenschaftenStringGrid->SetRowCount(DefinitionsZeilen);
    ArtikelEigenschaftenStringGrid->SetFixedCols(0);
    ArtikelEigenschaftenStringGrid->SetFixedRows(0);
    ArtikelEigenschaftenStringGrid->setGeometry(40, 126, 599, 218);
    ArtikelEigenschaftenStringGrid->hide();
}

void TProjekteEditFormPositionenEigenschaften::ClearPropertyRows() {
    ArtikelEigenschaftenStringGrid->Leeren();
    TEigenschaftenDialog::ClearPropertyRows();
}

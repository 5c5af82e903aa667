/*
 * Keeps an article's option definitions in a hidden table behind the shared option dialog and
 * builds option rows from them. DefinitionenLaden must run first: it clears the table and the
 * rows, fills the table and returns the table rows that got option rows. WerteVorgeben and
 * WerteZeilen take that list, and WerteVorgeben pairs its k-th entry with the k-th combo box.
 */
#include "projects/ProjekteEditFormPositionenEigenschaften.h"

#include "frame/DatenModul.h"
#include "frame/Entitaeten.h"
#include "frame/Zahlen.h"
#include "platform/gui/StringGrid.h"

TProjekteEditFormPositionenEigenschaften* ProjekteEditFormPositionenEigenschaften = nullptr;

TProjekteEditFormPositionenEigenschaften::TProjekteEditFormPositionenEigenschaften(QWidget* owner)
    : TEigenschaftenDialog(QSize(607, 411), "&OK", "&Abbrechnen", true, owner) {
    ArtikelEigenschaftenStringGrid = new TStringGrid(this);
    ArtikelEigenschaftenStringGrid->setObjectName("ArtikelEigenschaftenStringGrid");
    ArtikelEigenschaftenStringGrid->SetColCount(6);
    // DefinitionenLaden passes rows 0 to DefinitionsZeilen - 1 as the range to fill.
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

QList<int>
TProjekteEditFormPositionenEigenschaften::DefinitionenLaden(const QString& eigenschaften) {
    TStringGrid& tabelle = *ArtikelEigenschaftenStringGrid;
    ClearPropertyRows();
    DefinitionenEintragen(tabelle, DecodeEntities(eigenschaften), 0, DefinitionsZeilen - 1);
    // An unnamed first definition (column 1 of row 0) counts as no options at all, so no row is
    // added and the caller has nothing to ask.
    if (Trimmen(tabelle.Cells(1, 0)).isEmpty())
        return {};
    return DefinitionenHinzufuegen(tabelle, 0, DefinitionsZeilen - 1);
}

void TProjekteEditFormPositionenEigenschaften::WerteVorgeben(const QList<int>& zeilen,
                                                             const QString& werte) {
    const TStringGrid& tabelle = *ArtikelEigenschaftenStringGrid;
    for (const TEigenschaftsWert& wert : TEigenschaftsWert::ZeilenLesen(werte)) {
        // The loop stops at the first slot without a combo box, so later slots are not preset even
        // when they are in the list.
        for (int k = 0; k < zeilen.size() && k < Plaetze && PropertyCombos[k]; ++k) {
            if (TEigenschaftsWert::Aus(Optionsname(tabelle, zeilen[k]), {}).Name == wert.Name)
                DatenModul->SelectComboText(PropertyCombos[k], wert.Wert);
        }
    }
}

QStringList TProjekteEditFormPositionenEigenschaften::WerteZeilen(const QList<int>& zeilen) const {
    QStringList werte;
    for (const TEigenschaftsWert& wert : GewaehlteWerte(*ArtikelEigenschaftenStringGrid, zeilen))
        werte << wert.Zeile();
    return werte;
}

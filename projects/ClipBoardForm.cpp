/*
 * Defines the global pointer to the position clipboard window, null at first. It builds the
 * window's grid with the position layout's column and row counts and without fixed rows or
 * columns.
 */
#include "projects/ClipBoardForm.h"

#include "platform/gui/StringGrid.h"
#include "projects/Positionsablage.h"

TClipBoardForm* ClipBoardForm = nullptr;

TClipBoardForm::TClipBoardForm(QWidget* owner)
    : TForm(owner) {
    setWindowTitle("ClipBoardForm");
    PositionenStringGrid = new TStringGrid(this);
    PositionenStringGrid->setObjectName("PositionenStringGrid");
    PositionenStringGrid->SetColCount(Positionsablage::Spalten);
    PositionenStringGrid->SetRowCount(Positionsablage::Zeilen);
    PositionenStringGrid->SetFixedRows(0);
    PositionenStringGrid->SetFixedCols(0);
}

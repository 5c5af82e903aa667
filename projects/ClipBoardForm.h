#pragma once

#include "platform/gui/Formular.h"

class TStringGrid;

// The holder of the position clipboard: a window that is never shown, created at program
// start and alive until its end, so that copied positions stay while projects are closed and
// opened. PositionenStringGrid holds them (layout: projects/Positionsablage.h); before the
// first copy it has 1000 empty rows.
class TClipBoardForm : public TForm {
    Q_OBJECT

public:
    explicit TClipBoardForm(QWidget* owner = nullptr);

    TStringGrid* PositionenStringGrid;
};

extern TClipBoardForm* ClipBoardForm;

#pragma once

#include "platform/gui/Formular.h"

class QPlainTextEdit;
class TButton;

// The text dialog of the project editor: the text of a text position in a memo of several
// lines. The caller fills the memo (or empties it), shows the dialog modally and takes the
// memo's text only when OkPressed is set; every other way out (the cancel button, the close
// box, the window manager) leaves it false. The memo keeps its text between showings.
// "Text Löschen" empties the memo and gives it the keyboard focus again.
class TProjekteEditFormPositionenText : public TForm {
    Q_OBJECT

public:
    explicit TProjekteEditFormPositionenText(QWidget* owner = nullptr);

    QPlainTextEdit* ZellentextMemo;
    TButton* OKButton;
    TButton* LoeschenButton;
    TButton* AbbrechenButton;
    bool OkPressed = false;

    void OKButtonClick();
    void AbbrechenButtonClick();
    void LoeschenButtonClick();

    // The memo's text as the program keeps texts: lines apart by CR LF, no break after the
    // last; and the memo filled from such a text.
    QString Zellentext() const;
    void SetZellentext(const QString& text);

protected:
    void FormShow() override;
};

extern TProjekteEditFormPositionenText* ProjekteEditFormPositionenText;

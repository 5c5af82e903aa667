#pragma once

#include "platform/gui/Formular.h"

class QPlainTextEdit;
class TButton;

// The modal window in which the answer check shows the text of an unusable answer.
class TFehlermeldungForm : public TForm {
    Q_OBJECT

public:
    explicit TFehlermeldungForm(QWidget* owner = nullptr);

    QPlainTextEdit* FehlermeldungMemo;
    TButton* OKButton;

    void OKButtonClick();
};

extern TFehlermeldungForm* FehlermeldungForm;

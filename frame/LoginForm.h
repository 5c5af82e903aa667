/*
 * Declares the login dialog; LoginOK turns true only after the server's access test answered OK,
 * and while it is false, closing the dialog ends the program.
 */
#pragma once

#include "platform/gui/Formular.h"

class QGroupBox;
class QLineEdit;
class TButton;
class TTimer;

// The modal login dialog: customer number and password, tested against the back end.
class TLoginForm : public TForm {
    Q_OBJECT

public:
    explicit TLoginForm(QWidget* owner = nullptr);

    QGroupBox* GroupBox1;
    QLineEdit* BenutzerEdit;
    QGroupBox* GroupBox2;
    QLineEdit* PasswortEdit;
    TButton* LoginButton;
    TButton* SchliessenButton;
    TTimer* LoginTimer;

    bool LoginOK = false;

    void LoginButtonClick();
    // Returns true when it consumed the key, which happens only for 13.
    bool PasswortEditKeyPress(int zeichen);
    void LoginTimerTimer();
    void SchliessenButtonClick();

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};

extern TLoginForm* LoginForm;

#pragma once

#include "platform/gui/Formular.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TButton;

// The modal dialog that creates a new project on the back end: project type, commission
// and delivery; the clerk name comes from the main window's settings tab.
class TProjekteErstellenForm : public TForm {
    Q_OBJECT

public:
    explicit TProjekteErstellenForm(QWidget* owner = nullptr);

    QLabel* Label1;
    QComboBox* ProjektComboBox;
    QLabel* Label4;
    QLineEdit* KomissionEdit;
    QLabel* Label6;
    QComboBox* LieferartComboBox;
    TButton* OKButton;
    TButton* AbbrechenButton;

    void OKButtonClick();
    void AbbrechenButtonClick();

protected:
    void FormShow() override;

private:
    void ProjektOeffnen(int projektId);
};

extern TProjekteErstellenForm* ProjekteErstellenForm;

/*
 * Builds a fixed-size dialog holding a read-only text area and, below it, an OK button of the same
 * width whose click closes the window.
 */
#include "frame/FehlermeldungForm.h"

#include "platform/gui/Knopf.h"
#include "platform/gui/Schutz.h"

#include <QPlainTextEdit>

TFehlermeldungForm* FehlermeldungForm = nullptr;

TFehlermeldungForm::TFehlermeldungForm(QWidget* owner)
    : TForm(owner) {
    setWindowTitle("Fehlermeldung");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(814, 442);
    QFont schrift("Tahoma");
    schrift.setPixelSize(11);
    setFont(schrift);
    EscapeSchliesst = true;

    FehlermeldungMemo = new QPlainTextEdit("FehlermeldungMemo", this);
    FehlermeldungMemo->setObjectName("FehlermeldungMemo");
    FehlermeldungMemo->setReadOnly(true);
    FehlermeldungMemo->setGeometry(8, 8, 801, 397);

    OKButton = new TButton("OK", this);
    OKButton->setObjectName("OKButton");
    // The button starts at y 411, below the text area that ends at 405, and ends at 436 inside the
    // fixed height of 442.
    OKButton->setGeometry(9, 411, 800, 25);
    connect(OKButton, &QPushButton::clicked, this, [this] { Schutz([this] { OKButtonClick(); }); });
}

void TFehlermeldungForm::OKButtonClick() {
    Close();
}

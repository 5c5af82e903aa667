#include "platform/gui/Formular.h"

#include "platform/gui/Dialoge.h"
#include "platform/gui/Eingabefilter.h"
#include "platform/gui/Fenstertitel.h"
#include "platform/gui/Oeffner.h"
#include "platform/gui/Schutz.h"
#include "platform/gui/Tasten.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>

TForm::TForm(QWidget* owner)
    : QDialog(owner) {
    setModal(true);
    EingabefilterEinrichten();
}

int TForm::ShowModal() {
    // Shown already, or still inside its showing (a handler that ran meanwhile asks again):
    // the window stays as it is, and the request gives no result.
    if (isVisible())
        return 0;
    ModalResult = 0;
    Dialoge::FensterGezeigt(windowTitle());
    DemOeffnerZuordnen(this);
    if (windowTitle().isEmpty())
        setWindowTitle(AngezeigterTitel({}));
    exec();
    return ModalResult;
}

void TForm::Close() {
    // Once per showing: a second Close() of the same showing, or one of a hidden window,
    // does nothing.
    if (schliesstGerade || !offen)
        return;
    offen = false;
    schliesstGerade = true;
    Schutz([this] { FormClose(); });
    if (zeigtGerade) {
        // Closed while it is being shown (a handler ran during a download of FormShow): the
        // modal loop has not started yet and would wait for a hidden window. It ends as soon
        // as it runs.
        QMetaObject::invokeMethod(
            this, [this] { QDialog::done(ModalResult); }, Qt::QueuedConnection);
    } else {
        QDialog::done(ModalResult);
    }
    schliesstGerade = false;
}

void TForm::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    if (ereignis->spontaneous())
        return;
    offen = true;
    zeigtGerade = true;
    Schutz([this] { FormShow(); });
    zeigtGerade = false;
}

void TForm::closeEvent(QCloseEvent* ereignis) {
    ereignis->ignore();
    Close();
}

void TForm::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->key() == Qt::Key_Escape && !EscapeSchliesst) {
        ereignis->accept();
        return;
    }
    // Enter belongs to the focused control, never to a default button of the dialog.
    if (IstEnter(ereignis)) {
        ereignis->accept();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void TForm::reject() {
    if (EscapeSchliesst)
        Close();
}

void TForm::accept() {
    Close();
}

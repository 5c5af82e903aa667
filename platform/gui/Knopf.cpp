/*
 * Turns off default-button behaviour and makes an Enter key, as IstEnter judges it, click the
 * focused button.
 */
#include "platform/gui/Knopf.h"

#include "platform/gui/Tasten.h"

#include <QKeyEvent>

TButton::TButton(const QString& caption, QWidget* owner)
    : QPushButton(caption, owner) {
    setAutoDefault(false);
    setDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* ereignis) {
    if (IstEnter(ereignis)) {
        ereignis->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(ereignis);
}

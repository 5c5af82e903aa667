#include "platform/gui/Knopf.h"

#include <QKeyEvent>

TButton::TButton(const QString& caption, QWidget* owner)
    : QPushButton(caption, owner) {
    setAutoDefault(false);
    setDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* ereignis) {
    const int taste = ereignis->key();
    if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && ereignis->modifiers() == 0) {
        ereignis->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(ereignis);
}

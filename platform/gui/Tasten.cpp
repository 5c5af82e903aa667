/*
 * Tells whether a key is plain Enter: Return, or Enter on the keypad. Any modifier other than the
 * keypad modifier makes it a different key.
 */
#include "platform/gui/Tasten.h"

#include <QKeyEvent>

bool IstEnter(int taste, Qt::KeyboardModifiers modifikatoren) {
    if (taste != Qt::Key_Return && taste != Qt::Key_Enter)
        return false;
    return (modifikatoren & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier;
}

bool IstEnter(const QKeyEvent* ereignis) {
    return IstEnter(ereignis->key(), ereignis->modifiers());
}

/*
 * Sets and clears Qt's application-wide override cursor; Standard pops every pushed level, so
 * repeated starts never pile up.
 */
#include "platform/gui/Cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace Cursor {

void AnwendungStartet() {
    Standard();
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
}

void Standard() {
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace Cursor

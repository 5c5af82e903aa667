#include "welt/Systemeingabe.h"

#include <QWidget>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <chrono>
#include <thread>

namespace {

// The window once the window system has given it its size: a window larger than the screen
// is made smaller (and laid out anew) only after it was shown.
QWindow* eingerichtet(QWidget* widget) {
    QWidget* oben = widget->window();
    // One whose size does not settle is taken as it stands.
    static_cast<void>(QTest::qWaitFor(
        [oben] { return oben->geometry() == oben->windowHandle()->geometry(); }, 2000));
    return oben->windowHandle();
}

} // namespace

TSystemeingabe::TSystemeingabe(QWidget* widget, QPoint punkt)
    : fenster(eingerichtet(widget))
    , lokal(widget->mapTo(widget->window(), punkt))
    , global(widget->mapToGlobal(punkt)) {}

void TSystemeingabe::Klick() const {
    Taste(Qt::LeftButton, QEvent::MouseButtonPress);
    Taste(Qt::NoButton, QEvent::MouseButtonRelease);
}

// Two clicks in quick succession: Qt makes the second press a double click.
void TSystemeingabe::Doppelklick() const {
    Klick();
    Klick();
}

void TSystemeingabe::RadAb() const {
    QWindowSystemInterface::handleWheelEvent(fenster, lokal, global, QPoint(), QPoint(0, -120),
                                             Qt::NoModifier, Qt::NoScrollPhase,
                                             Qt::MouseEventNotSynthesized);
}

void TSystemeingabe::RadAb(int anzahl, int pause, int abstand) const {
    for (int i = 0; i < anzahl; ++i) {
        if (i > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(i == 1 ? pause : abstand));
        RadAb();
    }
}

void TSystemeingabe::Taste(Qt::MouseButtons gedrueckt, QEvent::Type art) const {
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        fenster, lokal, global, gedrueckt, Qt::LeftButton, art, Qt::NoModifier,
        Qt::MouseEventNotSynthesized);
}

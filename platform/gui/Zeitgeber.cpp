/*
 * Wraps a precise QTimer that is a member of the object. Each timeout runs the stored handler
 * inside Schutz, and SetEnabled starts or stops the timer.
 */
#include "platform/gui/Zeitgeber.h"

#include "platform/gui/Schutz.h"

TTimer::TTimer(QObject* owner, int interval, std::function<void()> onTimer)
    : QObject(owner)
    , handler(std::move(onTimer)) {
    timer.setInterval(interval);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, [this] { Schutz(handler); });
}

void TTimer::SetEnabled(bool an) {
    if (an)
        timer.start();
    else
        timer.stop();
}

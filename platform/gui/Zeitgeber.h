#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A timer as the windows use it: disabled at start, fires every interval while enabled;
// the one-shot timers of the program disable it first thing in their handler. The
// handler runs behind the handler guard.
class TTimer : public QObject {
    Q_OBJECT

public:
    TTimer(QObject* owner, int interval, std::function<void()> onTimer);

    void SetEnabled(bool an);
    bool Enabled() const { return timer.isActive(); }
    int Interval() const { return timer.interval(); }

private:
    QTimer timer;
    std::function<void()> handler;
};

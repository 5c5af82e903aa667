#pragma once

#include <QFile>

// The resident memory of this process in KiB (0 where /proc cannot be read).
inline long ResidentKiB() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const auto teile = statm.readAll().split(' ');
    return teile.size() > 1 ? teile[1].toLong() * 4 : 0;
}

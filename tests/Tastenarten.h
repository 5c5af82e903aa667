#pragma once

#include <QtTest>

namespace Tastenarten {

// A test table of the keys that count as Enter and of two that do not: columns "taste"
// (Qt::Key), "modifikatoren" (Qt::KeyboardModifiers) and "enter" (whether it is Enter).
inline void Enter() {
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("modifikatoren");
    QTest::addColumn<bool>("enter");
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("Enter des Ziffernblocks")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Umschalt+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Strg+Enter des Ziffernblocks")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier | Qt::ControlModifier) << false;
}

} // namespace Tastenarten

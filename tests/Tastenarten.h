#pragma once

#include <QtTest>

namespace Tastenarten {

// A test table of the keys that count as Enter and of two that do not: columns "taste"
// (Qt::Key), "modifikatoren" (Qt::KeyboardModifiers) and "enter" (whether it is Enter).
// A test function reads its row with EnterArt().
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

struct TEnterArt {
    Qt::Key Taste;
    Qt::KeyboardModifiers Modifikatoren;
    bool IstEnter;
};

inline TEnterArt EnterArt() {
    QFETCH(int, taste);
    QFETCH(int, modifikatoren);
    QFETCH(bool, enter);
    return {Qt::Key(taste), Qt::KeyboardModifiers(modifikatoren), enter};
}

} // namespace Tastenarten

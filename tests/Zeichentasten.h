#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <QtTest>

// Types the text into the widget (null: into the widget that has the focus at each key, as
// the keyboard does), each character as the window system delivers a key: its text and the key
// code of its upper case (a character outside the basic plane, an emoji, is one key).
inline void ZeichenTippen(QWidget* ziel, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype laenge = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString zeichen = text.mid(i, laenge);
        i += laenge - 1;
        const char32_t punkt = zeichen.toUcs4().value(0);
        const int taste = punkt < 0x10000 ? QChar(char16_t(punkt)).toUpper().unicode() : punkt;
        QTest::sendKeyEvent(QTest::Click, ziel ? ziel : QApplication::focusWidget(), Qt::Key(taste),
                            zeichen, Qt::NoModifier);
    }
}

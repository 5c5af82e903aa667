#pragma once

#include <Qt>

class QKeyEvent;

// Enter as the program's windows take it: Return on the main keys or Enter on the keypad
// (which X11 sends with the keypad modifier), with no other modifier. Shift+Enter,
// Ctrl+Enter and the like are other keys.
bool IstEnter(int taste, Qt::KeyboardModifiers modifikatoren);
bool IstEnter(const QKeyEvent* ereignis);

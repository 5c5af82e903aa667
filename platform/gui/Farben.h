#pragma once

#include <QColor>

// Colours as the program's data carry them: a platform colour value 0x00BBGGRR (red in the
// lowest byte, so 255 is red). System colour values (0xFF000000 or 0x80000000 plus the
// system index) of the four colours below map to them; other system colours give the
// window text colour.
QColor PlattformFarbe(int wert);

// Fixed stand-ins for the system colours the windows paint with.
QColor clActiveCaption();
QColor clWindow();
QColor clWindowText();
QColor clBtnFace();

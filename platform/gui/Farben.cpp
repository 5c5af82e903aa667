/*
 * Maps a colour value of the program's data to a QColor. A top byte of 0xFF or 0x80 picks a fixed
 * system colour by the low byte, and an unknown index gives black; any other value is split into
 * colour bytes.
 */
#include "platform/gui/Farben.h"

#include <cstdint>

namespace {

QColor systemFarbe(int index) {
    switch (index) {
    case 2:
        return clActiveCaption();
    case 5:
        return clWindow();
    case 8:
        return clWindowText();
    case 15:
        return clBtnFace();
    default:
        return clWindowText();
    }
}

} // namespace

QColor PlattformFarbe(int wert) {
    const auto bits = static_cast<std::uint32_t>(wert);
    const std::uint32_t art = bits >> 24;
    if (art == 0xFF || art == 0x80)
        return systemFarbe(static_cast<int>(bits & 0xFF));
    // Red comes from the lowest byte, green from the next and blue from the third, and the top
    // byte is ignored. For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

QColor clActiveCaption() {
    return QColor(153, 180, 209);
}

QColor clWindow() {
    return QColor(255, 255, 255);
}

QColor clWindowText() {
    return QColor(0, 0, 0);
}

QColor clBtnFace() {
    return QColor(240, 240, 240);
}

/*
 * Replaces an empty window title with a single zero-width space.
 */
#include "platform/gui/Fenstertitel.h"

namespace {

constexpr char16_t nullbreit = 0x200B;

} // namespace

QString AngezeigterTitel(const QString& titel) {
    return titel.isEmpty() ? QString(QChar(nullbreit)) : titel;
}

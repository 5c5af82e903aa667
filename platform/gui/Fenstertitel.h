#pragma once

#include <QString>

// The title to give a window so that its title bar shows `titel`. Qt puts the program's
// name into the title bar of a window whose title is empty; an empty title therefore becomes
// a zero-width space, which a window manager shows as nothing. Every other title stays as it
// stands.
QString AngezeigterTitel(const QString& titel);

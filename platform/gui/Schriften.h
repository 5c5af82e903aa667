#pragma once

#include <QStringList>

// The windows and report templates are laid out for Tahoma. Debian's package fonts-wine
// ships a Tahoma and a Tahoma Bold made to Tahoma's metrics, which the system's font
// configuration does not know. SchriftenEinrichten() registers both files as application
// fonts, so that "Tahoma" means them; where a file is missing, Tahoma falls back to the
// system's font as before. Called once at the start of every program (and by whatever draws
// with Tahoma without one); later calls change nothing. Needs the application object.
// Returns the number of font files registered by this call.
int SchriftenEinrichten();

// The same with the folders searched for the two files given (the first folder holding a
// file wins).
int SchriftenEinrichten(const QStringList& ordner);

// The folders searched by default: where fonts-wine puts the files.
QStringList StandardSchriftordner();

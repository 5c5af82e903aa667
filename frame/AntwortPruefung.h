#pragma once

#include "platform/XmlDokument.h"

#include <QString>

// Outcome of the check of a server answer: whether the caller must stop, and whether the
// error window is to be shown with which text.
struct TPruefErgebnis {
    bool Unbrauchbar = false;
    bool FensterZeigen = false;
    QString Text;
};

// Checks the header record (child 0 of the root) of an answer. Empty or blank answers are
// unusable without a message; an unreadable answer shows itself without prefix; a header
// without "Fehler" shows "XML Fehler : " + answer; "Fehler" 0 is usable; any other
// "Fehler" shows the header's "Fehlermeldung", or "XML Fehler : " + answer without one.
// A non-blank answer is given to the document as it stands (untrimmed) and stays there
// until the next check; a blank one leaves the document untouched.
TPruefErgebnis AntwortPruefen(const QString& antwort, TXMLDocument& dokument);

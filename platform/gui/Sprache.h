#pragma once

class QLocale;

// Qt's own texts (the file dialogs, the standard buttons, the edit menus of the fields) in the
// language of the locale: Qt's translation for it from Qt's translations folder, in place of
// the one set up before. Where Qt has none for that language they stay English. Both programs
// set up the system's language when they start (TAnwendung). True when a translation was
// installed.
bool QtSpracheEinrichten(const QLocale& sprache);

#pragma once

#include <QString>

// This workstation's name as the system reports it: the host name up to its first ".", in
// the code page, as reported (no change of case), at most 15 characters. A longer name
// becomes its first 10 characters + "~" + 4 upper-case hex digits (the first two bytes of
// SHA-256 over the UTF-8 of the whole name), so two long names with the same beginning
// still differ. "UNBEKANNT" when the system reports no name.
QString Rechnername();

// The same rule applied to a given host name.
QString RechnernameAus(const QString& hostname);

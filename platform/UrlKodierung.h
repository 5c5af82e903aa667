#pragma once

#include <QString>

// Encodes a complete request address: scheme, host and port stay as written; path and query
// are percent-encoded from their UTF-8 bytes (a blank becomes "%20"). "/", "?", "&", "=" and
// the unreserved characters A-Z a-z 0-9 "-" "." "_" "~" stay; everything else is encoded,
// "%" included, so a value that already holds "%41" arrives as the three characters "%41".
QString AdresseKodieren(const QString& adresse);

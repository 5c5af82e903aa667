#pragma once

#include <QString>

// The second layer of entities that free texts carry between client and server. Each
// conversion is a fixed sequence of replacements; every step replaces all occurrences
// left to right without overlaps and works on the result of the steps before it.
// Line breaks inside texts are CR LF.

// For texts sent to the server.
QString EncodeEntities(const QString& text);
// For received texts shown with their line breaks.
QString DecodeEntities(const QString& text);
// For received texts shown in one line of a list: breaks become blanks.
QString DecodeEntitiesOneLine(const QString& text);

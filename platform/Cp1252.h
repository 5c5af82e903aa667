#pragma once

#include <QByteArray>
#include <QString>

// The program's 8-bit code page, Windows-1252. Texts live as QString; wherever they cross
// into bytes (files, answer bodies) or must be representable in the code page, they go
// through these functions. Characters the code page lacks become "?".
namespace Cp1252 {

QString ZuText(const QByteArray& bytes);
QByteArray ZuBytes(const QString& text);
// The text as it looks after a round trip through the code page.
QString Filtern(const QString& text);
// The same in place, without a copy of a text that is not shared.
void FilternImText(QString& text);
// Whether the code page holds the character (never a surrogate, half of a character outside
// the basic plane).
bool Darstellbar(QChar zeichen);

} // namespace Cp1252

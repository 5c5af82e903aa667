#include "platform/Cp1252.h"

#include <array>

namespace {

// Bytes 0x80 to 0x9F; the five codes Windows leaves unassigned map to the C1 control
// characters of the same value, in both directions.
constexpr std::array<char16_t, 32> obereZeichen = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte for a character, or -1 when the code page lacks it.
int byteFuer(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (obereZeichen[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

namespace Cp1252 {

QString ZuText(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        text.append(u >= 0x80 && u < 0xA0 ? QChar(obereZeichen[u - 0x80]) : QChar(u));
    }
    return text;
}

QByteArray ZuBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A character outside the basic plane is one "?", not two.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        const int b = byteFuer(c);
        bytes.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return bytes;
}

QString Filtern(const QString& text) {
    QString gefiltert = text;
    FilternImText(gefiltert);
    return gefiltert;
}

bool Darstellbar(QChar zeichen) {
    return byteFuer(zeichen.unicode()) >= 0;
}

void FilternImText(QString& text) {
    const qsizetype laenge = text.size();
    qsizetype i = 0;
    while (i < laenge && byteFuer(text.at(i).unicode()) >= 0)
        ++i;
    if (i == laenge)
        return;
    QChar* zeichen = text.data();
    qsizetype ziel = i;
    for (; i < laenge; ++i) {
        const char16_t c = zeichen[i].unicode();
        // A character outside the basic plane is one "?", not two.
        if (QChar::isHighSurrogate(c) && i + 1 < laenge &&
            QChar::isLowSurrogate(zeichen[i + 1].unicode()))
            ++i;
        zeichen[ziel++] = byteFuer(c) < 0 ? QChar(u'?') : QChar(c);
    }
    text.truncate(ziel);
}

} // namespace Cp1252

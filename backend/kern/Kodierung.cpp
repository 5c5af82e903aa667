/*
 * Implements the transport codecs: percent, form, base64 and hex decoding, percent and hex
 * encoding, a strict UTF-8 check and UTF-8 to Windows-1252 conversion. Utf8Laenge is the shared
 * validator: IstUtf8 walks the text with it, and ZuCp1252 uses its result to choose between
 * decoding a code point with Utf8Wert and writing "?".
 */
#include "backend/kern/Kodierung.h"

#include <array>
#include <cstdint>

namespace {

// -1 marks a non-hex character; callers test for a negative result.
int HexWert(char zeichen) {
    if (zeichen >= '0' && zeichen <= '9')
        return zeichen - '0';
    if (zeichen >= 'a' && zeichen <= 'f')
        return zeichen - 'a' + 10;
    if (zeichen >= 'A' && zeichen <= 'F')
        return zeichen - 'A' + 10;
    return -1;
}

bool IstUngeschuetzt(unsigned char zeichen) {
    return (zeichen >= 'A' && zeichen <= 'Z') || (zeichen >= 'a' && zeichen <= 'z') ||
           (zeichen >= '0' && zeichen <= '9') || zeichen == '-' || zeichen == '.' ||
           zeichen == '_' || zeichen == '~';
}

// Standard alphabet only; "=" gives -1, and padding is handled by Base64Dekodieren before this is
// called.
int Base64Wert(char zeichen) {
    if (zeichen >= 'A' && zeichen <= 'Z')
        return zeichen - 'A';
    if (zeichen >= 'a' && zeichen <= 'z')
        return zeichen - 'a' + 26;
    if (zeichen >= '0' && zeichen <= '9')
        return zeichen - '0' + 52;
    if (zeichen == '+')
        return 62;
    if (zeichen == '/')
        return 63;
    return -1;
}

// Length of the UTF-8 sequence that starts at bytes[pos], or 0 when it is malformed.
std::size_t Utf8Laenge(std::string_view bytes, std::size_t pos) {
    const auto b0 = static_cast<unsigned char>(bytes[pos]);
    if (b0 < 0x80)
        return 1;
    // The lead byte fixes the length; 0xC0 and 0xC1 could only start overlong two-byte forms and
    // continuation bytes cannot lead, so both give 0, and leads above 0xF4 would exceed U+10FFFF.
    std::size_t laenge = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
    if (laenge == 0 || b0 > 0xF4 || pos + laenge > bytes.size())
        return 0;
    // 0x7F >> laenge keeps the payload bits of the lead byte: for a three-byte lead 0xE4 the mask
    // is 0x0F and 0x04 remains.
    std::uint32_t wert = b0 & (0x7F >> laenge);
    for (std::size_t i = 1; i < laenge; ++i) {
        const auto b = static_cast<unsigned char>(bytes[pos + i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        wert = (wert << 6) | (b & 0x3F);
    }
    // The smallest code point per length rejects overlong forms: E0 80 80 decodes to 0, below
    // 0x800, and is refused; surrogates D800 to DFFF are refused too.
    static constexpr std::array<std::uint32_t, 5> kleinster{0, 0, 0x80, 0x800, 0x10000};
    if (wert < kleinster[laenge] || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF))
        return 0;
    return laenge;
}

// The code point of a well-formed sequence of that length.
std::uint32_t Utf8Wert(std::string_view bytes, std::size_t pos, std::size_t laenge) {
    // Does no checks of its own; callers pass only a length that Utf8Laenge returned for this
    // position.
    auto wert = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[pos]));
    if (laenge == 1)
        return wert;
    wert &= 0x7Fu >> laenge;
    for (std::size_t i = 1; i < laenge; ++i)
        wert = (wert << 6) | (static_cast<unsigned char>(bytes[pos + i]) & 0x3Fu);
    return wert;
}

// Bytes 0x80 to 0x9F of Windows-1252; the five codes it leaves unassigned stand for the C1
// control characters of the same value.
constexpr std::array<std::uint32_t, 32> obereZeichen{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF keep their value as the byte; anything else is
// searched in obereZeichen, where index i stands for byte 0x80 + i, and a miss gives "?".
char Cp1252Byte(std::uint32_t zeichen) {
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return static_cast<char>(zeichen);
    for (std::size_t i = 0; i < obereZeichen.size(); ++i) {
        if (obereZeichen[i] == zeichen)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

namespace Kodierung {

std::string ProzentDekodieren(std::string_view text) {
    std::string ergebnis;
    ergebnis.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" without two hex digits after it, or too near the end, is copied as it is: "%4G"
        // stays "%4G".
        if (text[i] == '%' && i + 2 < text.size() && HexWert(text[i + 1]) >= 0 &&
            HexWert(text[i + 2]) >= 0) {
            ergebnis += static_cast<char>(HexWert(text[i + 1]) * 16 + HexWert(text[i + 2]));
            // The decoded byte is not looked at again, so "%2541" becomes "%41", not "A".
            i += 2;
        } else {
            ergebnis += text[i];
        }
    }
    return ergebnis;
}

std::string FormularDekodieren(std::string_view text) {
    std::string mitBlanks(text);
    for (auto& zeichen : mitBlanks) {
        if (zeichen == '+')
            zeichen = ' ';
    }
    // "+" is replaced before percent decoding, so an encoded plus survives: "a+%2B" becomes "a +".
    return ProzentDekodieren(mitBlanks);
}

std::string ProzentKodieren(std::string_view bytes) {
    static constexpr char ziffern[] = "0123456789ABCDEF";
    std::string ergebnis;
    for (const char zeichen : bytes) {
        const auto b = static_cast<unsigned char>(zeichen);
        if (IstUngeschuetzt(b)) {
            ergebnis += zeichen;
        } else {
            ergebnis += '%';
            // High nibble, then low nibble: a blank (0x20) becomes "%20".
            ergebnis += ziffern[b >> 4];
            ergebnis += ziffern[b & 0x0F];
        }
    }
    return ergebnis;
}

std::optional<std::string> Base64Dekodieren(std::string_view text) {
    // Unpadded lengths are refused; an empty text decodes to an empty string.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string ergebnis;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool letzter = i + 4 == text.size();
        // Padding is counted only in the last quad; an "=" anywhere else reaches Base64Wert, gets
        // -1 and makes the result nullopt.
        const int fuell = letzter ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        std::uint32_t block = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            // Padded positions add zero bits to the 24-bit block: "TQ==" gives fuell 2, block
            // 0x4D0000, and the single byte 0x4D.
            const int wert = j >= 4 - static_cast<std::size_t>(fuell) ? 0 : Base64Wert(text[i + j]);
            if (wert < 0)
                return std::nullopt;
            block = (block << 6) | static_cast<std::uint32_t>(wert);
        }
        ergebnis += static_cast<char>(block >> 16);
        // Two pad characters keep one byte of the block, one keeps two, none keeps all three.
        if (fuell < 2)
            ergebnis += static_cast<char>((block >> 8) & 0xFF);
        if (fuell < 1)
            ergebnis += static_cast<char>(block & 0xFF);
    }
    return ergebnis;
}

std::string Hex(std::string_view bytes) {
    static constexpr char ziffern[] = "0123456789abcdef";
    std::string ergebnis;
    for (const char zeichen : bytes) {
        const auto b = static_cast<unsigned char>(zeichen);
        ergebnis += ziffern[b >> 4];
        ergebnis += ziffern[b & 0x0F];
    }
    return ergebnis;
}

std::optional<std::string> HexDekodieren(std::string_view text) {
    // HexWert accepts both cases, so "4D" and "4d" decode alike.
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string ergebnis;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hoch = HexWert(text[i]);
        const int tief = HexWert(text[i + 1]);
        if (hoch < 0 || tief < 0)
            return std::nullopt;
        ergebnis += static_cast<char>(hoch * 16 + tief);
    }
    return ergebnis;
}

bool IstUtf8(std::string_view bytes) {
    // Stops at the first malformed sequence; an empty text counts as UTF-8.
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t laenge = Utf8Laenge(bytes, pos);
        if (laenge == 0)
            return false;
        pos += laenge;
    }
    return true;
}

std::string ZuCp1252(std::string_view utf8) {
    std::string ergebnis;
    ergebnis.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t laenge = Utf8Laenge(utf8, pos);
        // A malformed byte becomes one "?" and the scan moves on by one byte, so the bytes after
        // it are examined afresh: "\xC3A" gives "?A".
        ergebnis += laenge == 0 ? '?' : Cp1252Byte(Utf8Wert(utf8, pos, laenge));
        pos += laenge == 0 ? 1 : laenge;
    }
    return ergebnis;
}

} // namespace Kodierung

/*
 * Reads a stored ListenCode into option definitions. The text is entity-decoded and cut into lines
 * by Zeilen. Felder then walks each line with one position that the helpers advance. Lesen keeps
 * fields 1 to 3 of each line, trimmed, and never uses field 0.
 */
#include "backend/skripte/artikel/Optionsdefinitionen.h"

#include "backend/kern/Entitaeten.h"

namespace {

// Every byte up to the blank counts, so tab and all control characters are blanks. The unsigned
// cast keeps UTF-8 bytes from 0x80 up out of it, since those are negative as char.
bool Leer(char zeichen) {
    return static_cast<unsigned char>(zeichen) <= ' ';
}

// Moves `pos` past blanks and control characters.
void Ueberspringen(std::string_view zeile, std::size_t& pos) {
    while (pos < zeile.size() && Leer(zeile[pos]))
        ++pos;
}

std::string Getrimmt(std::string_view text) {
    std::size_t anfang = 0;
    std::size_t ende = text.size();
    while (anfang < ende && Leer(text[anfang]))
        ++anfang;
    while (ende > anfang && Leer(text[ende - 1]))
        --ende;
    return std::string(text.substr(anfang, ende - anfang));
}

// A field in double quotes from `pos` (on the opening quote); `pos` moves behind it.
std::string InAnfuehrung(std::string_view zeile, std::size_t& pos) {
    std::string feld;
    // Starts one past the opening quote. A line that ends before a closing quote gives everything
    // up to its end.
    for (++pos; pos < zeile.size(); ++pos) {
        if (zeile[pos] != '"') {
            feld += zeile[pos];
        } else if (pos + 1 < zeile.size() && zeile[pos + 1] == '"') {
            feld += '"';
            ++pos;
        } else {
            ++pos;
            break;
        }
    }
    return feld;
}

std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        const std::size_t ende = text.find_first_of("\r\n", anfang);
        if (ende == std::string::npos) {
            zeilen.push_back(text.substr(anfang));
            break;
        }
        zeilen.push_back(text.substr(anfang, ende - anfang));
        // A "\r\n" pair counts as one break, and a lone "\r" or "\n" counts as one too. So
        // "a\r\nb\n" gives two lines, while "a\n\nb" keeps an empty middle line.
        anfang = ende + (text.compare(ende, 2, "\r\n") == 0 ? 2 : 1);
    }
    return zeilen;
}

} // namespace

namespace Optionsdefinitionen {

std::vector<std::string> Felder(std::string_view zeile) {
    std::vector<std::string> felder;
    std::size_t pos = 0;
    Ueberspringen(zeile, pos);
    while (pos < zeile.size()) {
        if (zeile[pos] == '"') {
            felder.push_back(InAnfuehrung(zeile, pos));
        } else {
            // A comma at the current position ends this field at once, so ",a" gives an empty
            // field and then "a".
            const std::size_t anfang = pos;
            while (pos < zeile.size() && !Leer(zeile[pos]) && zeile[pos] != ',')
                ++pos;
            felder.emplace_back(zeile.substr(anfang, pos - anfang));
        }
        Ueberspringen(zeile, pos);
        // Without a comma the next field still starts after the blanks, so "a b" gives two fields.
        // A comma followed by blanks at the end adds no empty field.
        if (pos < zeile.size() && zeile[pos] == ',') {
            // A comma at the very end leaves one more, empty field.
            if (++pos == zeile.size())
                felder.emplace_back();
            Ueberspringen(zeile, pos);
        }
    }
    return felder;
}

std::vector<TOptionsdefinition> Lesen(std::string_view listencode) {
    std::vector<TOptionsdefinition> definitionen;
    for (const auto& zeile : Zeilen(Entitaeten::Dekodieren(listencode))) {
        const auto felder = Felder(zeile);
        const auto feld = [&](std::size_t n) {
            return n < felder.size() ? Getrimmt(felder[n]) : std::string();
        };
        // Every line gives one definition, even an empty line, whose Name is then empty.
        definitionen.push_back({feld(1), feld(2), feld(3)});
    }
    return definitionen;
}

} // namespace Optionsdefinitionen

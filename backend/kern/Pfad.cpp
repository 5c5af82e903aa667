/*
 * Normalises request paths by decoding them once and collapsing slashes, and rejects paths unfit
 * for a lookup.
 */
#include "backend/kern/Pfad.h"

#include "backend/kern/Kodierung.h"

namespace Pfad {

std::string Normalisieren(std::string_view roh) {
    const std::string dekodiert = Kodierung::ProzentDekodieren(roh);
    std::string ergebnis = "/";
    for (const char zeichen : dekodiert) {
        // A "/" is kept only after a non-slash, and the result starts with "/": "//programm//x"
        // becomes "/programm/x", "update/a" becomes "/update/a". Decoding comes first, so "%2F"
        // collapses too.
        if (zeichen != '/' || ergebnis.back() != '/')
            ergebnis += zeichen;
    }
    return ergebnis;
}

bool Zulaessig(std::string_view pfad) {
    if (pfad.find("..") != std::string_view::npos || pfad.find('\\') != std::string_view::npos)
        return false;
    for (const char zeichen : pfad) {
        const auto b = static_cast<unsigned char>(zeichen);
        if (b < 0x20 || b == 0x7F)
            return false;
    }
    return Kodierung::IstUtf8(pfad);
}

} // namespace Pfad

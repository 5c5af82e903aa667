#include "backend/kern/Formular.h"

#include "backend/kern/Kodierung.h"

namespace Formular {

std::vector<TFeld> Zerlegen(std::string_view text) {
    std::vector<TFeld> felder;
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        std::size_t ende = text.find('&', anfang);
        if (ende == std::string_view::npos)
            ende = text.size();
        const std::string_view teil = text.substr(anfang, ende - anfang);
        if (!teil.empty()) {
            const std::size_t gleich = teil.find('=');
            felder.push_back({Kodierung::FormularDekodieren(teil.substr(0, gleich)),
                              gleich == std::string_view::npos
                                  ? std::string()
                                  : Kodierung::FormularDekodieren(teil.substr(gleich + 1))});
        }
        anfang = ende + 1;
    }
    return felder;
}

std::string FuerProtokoll(const std::vector<TFeld>& felder) {
    std::string ergebnis;
    for (const auto& feld : felder) {
        if (!ergebnis.empty())
            ergebnis += '\n';
        ergebnis += Kodierung::ProzentKodieren(feld.Name);
        ergebnis += '=';
        ergebnis += Kodierung::ProzentKodieren(feld.Wert);
    }
    return ergebnis;
}

} // namespace Formular

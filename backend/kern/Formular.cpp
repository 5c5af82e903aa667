/*
 * Splits form bodies and query strings into decoded name/value fields and renders fields as log
 * text. Zerlegen decodes each part with Kodierung::FormularDekodieren, and FuerProtokoll shortens
 * each name and value with Kurz before percent-encoding it.
 */
#include "backend/kern/Formular.h"

#include "backend/kern/BackendFehler.h"
#include "backend/kern/Kodierung.h"

namespace {

// Returns the text itself when short enough, otherwise a view into puffer, valid only until puffer
// is next assigned; FuerProtokoll appends each result before the next call. The cut moves back
// over continuation bytes (10xxxxxx) so it falls before a character's lead byte.
std::string_view Kurz(std::string_view text, std::string& puffer) {
    if (text.size() <= Formular::Auszug)
        return text;
    std::size_t ende = Formular::Auszug;
    while (ende > 0 && (static_cast<unsigned char>(text[ende]) & 0xC0) == 0x80)
        --ende;
    puffer.assign(text.substr(0, ende)).append("…");
    return puffer;
}

} // namespace

namespace Formular {

std::vector<TFeld> Zerlegen(std::string_view text) {
    std::vector<TFeld> felder;
    std::size_t anfang = 0;
    // The "<=" lets the part after the last "&" be handled: "a=1&b" yields "a=1" and "b"; a
    // trailing "&" leaves an empty part that is skipped.
    while (anfang <= text.size()) {
        std::size_t ende = text.find('&', anfang);
        if (ende == std::string_view::npos)
            ende = text.size();
        const std::string_view teil = text.substr(anfang, ende - anfang);
        if (!teil.empty()) {
            // Tested before the push, so exactly HoechsteFelder fields pass and the next one
            // throws.
            if (felder.size() == HoechsteFelder)
                throw EUnannehmbar(413, "Die Anfrage hat zu viele Felder.");
            // Only the first "=" splits: "a=b=c" gives name "a" and value "b=c".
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
    std::string puffer;
    for (const auto& feld : felder) {
        if (!ergebnis.empty())
            ergebnis += '\n';
        ergebnis += Kodierung::ProzentKodieren(Kurz(feld.Name, puffer));
        ergebnis += '=';
        ergebnis += Kodierung::ProzentKodieren(Kurz(feld.Wert, puffer));
    }
    return ergebnis;
}

} // namespace Formular

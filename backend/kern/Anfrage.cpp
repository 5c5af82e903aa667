/*
 * Gives a request's fields a case-insensitive name lookup: Indexieren maps each lower-cased name
 * to its list and position once, and Feld and Wert then answer from that map. The index must be
 * rebuilt whenever a field list changes.
 */
#include "backend/kern/Anfrage.h"

namespace {

std::string Klein(std::string_view text) {
    std::string ergebnis(text);
    for (auto& zeichen : ergebnis) {
        // Only ASCII letters change; the bytes of UTF-8 umlauts stay as they are.
        if (zeichen >= 'A' && zeichen <= 'Z')
            zeichen = static_cast<char>(zeichen - 'A' + 'a');
    }
    return ergebnis;
}

} // namespace

void TAnfrage::Indexieren() {
    index.clear();
    // try_emplace keeps the first entry of a name, and form fields go in first, so form "Name=a"
    // with query "name=b" makes Feld("NAME") return "a".
    for (std::size_t i = 0; i < Formularfelder.size(); ++i)
        index.try_emplace(Klein(Formularfelder[i].Name), true, i);
    for (std::size_t i = 0; i < QueryFelder.size(); ++i)
        index.try_emplace(Klein(QueryFelder[i].Name), false, i);
}

const std::string* TAnfrage::Feld(std::string_view name) const {
    const auto treffer = index.find(Klein(name));
    if (treffer == index.end())
        return nullptr;
    const auto [formular, pos] = treffer->second;
    return formular ? &Formularfelder[pos].Wert : &QueryFelder[pos].Wert;
}

std::string TAnfrage::Wert(std::string_view name) const {
    const std::string* wert = Feld(name);
    return wert ? *wert : std::string();
}

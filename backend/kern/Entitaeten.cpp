/*
 * Applies the client's entity encoding and decoding as a chain of whole-text substitutions. Each
 * pass runs over the output of the previous one, so the order of the pairs in each table decides
 * the result.
 */
#include "backend/kern/Entitaeten.h"

#include <array>
#include <utility>

namespace {

// Replaces occurrences left to right; the search resumes after each match, so text inserted by the
// replacement is never searched again.
std::string Ersetzen(std::string_view text, std::string_view muster, std::string_view ersatz) {
    std::string ergebnis;
    std::size_t anfang = 0;
    for (std::size_t pos = text.find(muster); pos != std::string_view::npos;
         pos = text.find(muster, anfang)) {
        ergebnis.append(text.substr(anfang, pos - anfang)).append(ersatz);
        anfang = pos + muster.size();
    }
    ergebnis.append(text.substr(anfang));
    return ergebnis;
}

} // namespace

namespace Entitaeten {

std::string Kodieren(std::string_view text) {
    // "&" goes first so that the "&" written by later steps is not escaped again: "<" becomes
    // "&lt;", not "&amp;lt;".
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> schritte{{
        {"&", "&amp;"},
        {"\r\n", "&lt;br&gt;"},
        {"\xE2\x82\xAC", "&euro;"},
        {"\"", "&quot;"},
        {"'", "&apos;"},
        {"<", "&lt;"},
        {">", "&gt;"},
    }};
    std::string ergebnis(text);
    for (const auto& [muster, ersatz] : schritte)
        ergebnis = Ersetzen(ergebnis, muster, ersatz);
    return ergebnis;
}

std::string Dekodieren(std::string_view text) {
    // Both line-break forms are turned into CR LF before "&lt;" and "&gt;" are undone; done the
    // other way round, "&lt;br&gt;" would end as a literal "<br>".
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> schritte{{
        {"<br>", "\r\n"},
        {"&lt;br&gt;", "\r\n"},
        {"&euro;", "\xE2\x82\xAC"},
        {"&quot;", "\""},
        {"&amp;", "&"},
        {"&apos;", "'"},
        {"&lt;", "<"},
        {"&gt;", ">"},
        {"&#36;", "$"},
    }};
    std::string ergebnis(text);
    for (const auto& [muster, ersatz] : schritte)
        ergebnis = Ersetzen(ergebnis, muster, ersatz);
    return ergebnis;
}

} // namespace Entitaeten

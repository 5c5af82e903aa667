/*
 * Builds the search form of texts in two matching ways: in C++ for a search term, and as nested
 * SQL replace() and lower() expressions for stored columns. Replacement lists are applied in list
 * order, each step on the result of the one before. Gefaltet joins the decoding steps, ASCII
 * lowering and the Latin-1 capital steps into a chain of expressions; NummerSql uses 12 decoding
 * steps, giving 2 expressions plus lower plus 4 Latin-1 expressions, 7 in all.
 */
#include "backend/speicher/Suchtext.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using TSchritte = std::vector<std::pair<std::string, std::string>>;

// The client's one-line decoding of a list description, then its full decoding.
const TSchritte einzeilig{{"\n", " "},         {"\r", ""},      {"<br>", " "}, {"&euro;", "\u20AC"},
                          {"&lt;br&gt;", " "}, {"&apos;", "'"}, {"&amp;", "&"}};
const TSchritte dekodieren{{"<br>", "\r\n"}, {"&lt;br&gt;", "\r\n"}, {"&euro;", "\u20AC"},
                           {"&quot;", "\""}, {"&amp;", "&"},         {"&apos;", "'"},
                           {"&lt;", "<"},    {"&gt;", ">"},          {"&#36;", "$"}};
// "\r\n" comes first so that a CRLF becomes one blank, not two.
const TSchritte umbrueche{{"\r\n", " "}, {"\r", " "}, {"\n", " "}};

bool IstLatin1Grossbuchstabe(unsigned char zweites) {
    // U+00C0 to U+00DE without U+00D7 (the multiplication sign), as C3 80 to C3 9E.
    return zweites >= 0x80 && zweites <= 0x9E && zweites != 0x97;
}

// Latin-1 capitals and their small letters, in UTF-8.
TSchritte Latin1Falten() {
    TSchritte schritte;
    // From 0x80 to 0x9E there are 31 second bytes; dropping 0x97 leaves 30 steps, for example C3
    // 84 "Ä" to C3 A4 "ä".
    for (unsigned char zweites = 0x80; zweites <= 0x9E; ++zweites) {
        if (IstLatin1Grossbuchstabe(zweites))
            schritte.push_back({std::string{'\xC3', static_cast<char>(zweites)},
                                std::string{'\xC3', static_cast<char>(zweites + 0x20)}});
    }
    return schritte;
}

// A text as an SQL string literal; the texts here hold no NUL.
std::string Literal(const std::string& text) {
    // Line-break patterns become char() calls, so the literal holds no raw control characters.
    if (text == "\r")
        return "char(13)";
    if (text == "\n")
        return "char(10)";
    if (text == "\r\n")
        return "char(13, 10)";
    std::string literal = "'";
    for (const char zeichen : text)
        literal += zeichen == '\'' ? std::string("''") : std::string(1, zeichen);
    return literal + "'";
}

// With 8 steps per expression, 30 Latin-1 steps give 4 expressions of 8, 8, 8 and 6.
constexpr std::size_t schritteJeAusdruck = 8;

// The replacements as expressions over `spalte`, a few nested in each.
std::vector<std::string> Ausdruecke(std::string_view spalte, const TSchritte& schritte) {
    std::vector<std::string> ausdruecke;
    for (std::size_t i = 0; i < schritte.size(); ++i) {
        // Each new expression starts from the bare column name; the caller puts the previous
        // expression's result in its place.
        if (i % schritteJeAusdruck == 0)
            ausdruecke.emplace_back(spalte);
        const auto& [muster, ersatz] = schritte[i];
        ausdruecke.back() =
            "replace(" + ausdruecke.back() + ", " + Literal(muster) + ", " + Literal(ersatz) + ")";
    }
    return ausdruecke;
}

TSchritte Verbunden(std::initializer_list<const TSchritte*> teile) {
    TSchritte schritte;
    for (const auto* teil : teile)
        schritte.insert(schritte.end(), teil->begin(), teil->end());
    return schritte;
}

std::vector<std::string> Gefaltet(std::string_view spalte, const TSchritte& vorher) {
    auto ausdruecke = Ausdruecke(spalte, vorher);
    // SQLite's built-in lower() folds only ASCII, which is why the Latin-1 steps follow it.
    ausdruecke.push_back("lower(" + std::string(spalte) + ")");
    const auto latin1 = Ausdruecke(spalte, Latin1Falten());
    ausdruecke.insert(ausdruecke.end(), latin1.begin(), latin1.end());
    return ausdruecke;
}

} // namespace

namespace Suchtext {

std::string Falten(std::string_view text) {
    std::string ergebnis(text);
    for (std::size_t i = 0; i < ergebnis.size(); ++i) {
        auto& zeichen = ergebnis[i];
        if (zeichen >= 'A' && zeichen <= 'Z')
            zeichen = static_cast<char>(zeichen - 'A' + 'a');
        // The ASCII letters are lowered first; a lowered letter is never the C3 lead byte, and the
        // raised continuation byte (A0 to BE) is no ASCII capital, so neither step changes a byte
        // twice.
        const bool latin1 = zeichen == '\xC3' && i + 1 < ergebnis.size() &&
                            IstLatin1Grossbuchstabe(static_cast<unsigned char>(ergebnis[i + 1]));
        if (latin1)
            ergebnis[i + 1] = static_cast<char>(ergebnis[i + 1] + 0x20);
    }
    return ergebnis;
}

std::string Muster(std::string_view begriff) {
    std::string muster;
    for (const char zeichen : Falten(begriff)) {
        // "a_b" becomes "a\_b", so "_" matches only itself; "%" passes through unchanged.
        if (zeichen == '\\' || zeichen == '_')
            muster += '\\';
        muster += zeichen;
    }
    return muster;
}

std::vector<std::string> NummerSql(std::string_view spalte) {
    return Gefaltet(spalte, Verbunden({&dekodieren, &umbrueche}));
}

std::vector<std::string> BeschreibungSql(std::string_view spalte) {
    // Descriptions first run the one-line steps, so "<br>" becomes a blank before the full
    // decoding would turn it into a line break.
    return Gefaltet(spalte, Verbunden({&einzeilig, &dekodieren, &umbrueche}));
}

} // namespace Suchtext

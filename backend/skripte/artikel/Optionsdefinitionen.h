#pragma once

#include <string>
#include <string_view>
#include <vector>

// One line of an article's "ListenCode" as the client reads it: a comma text whose field 1 is
// the option's name, field 2 its kind and field 3 its choices.
struct TOptionsdefinition {
    std::string Name; // trimmed; empty for a line without a name
    std::string Art;
    std::string Auswahl;
};

namespace Optionsdefinitionen {

// The definitions of a stored (entity-encoded) "ListenCode", one per line; a line break at the
// very end adds none.
std::vector<TOptionsdefinition> Lesen(std::string_view listencode);
// The fields of one comma-text line: blanks and control characters before a field are
// skipped; a field in double quotes runs to the closing quote ("" inside stands for one);
// any other field ends at a comma, a blank or a control character; a comma at the very end
// adds an empty field.
std::vector<std::string> Felder(std::string_view zeile);

} // namespace Optionsdefinitionen

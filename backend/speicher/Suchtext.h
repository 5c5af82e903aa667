#pragma once

#include <string>
#include <string_view>
#include <vector>

// The form in which the article search compares texts: the text as the list shows it (entity
// layer decoded, line breaks as blanks), with capitals folded to small letters. Folding covers
// A-Z and the Latin-1 capitals "À" to "Þ" (umlauts included); other scripts compare as they
// stand. The database keeps this form of every article in `artikel_suche` (see ArtikelSchema),
// and the search term is folded the same way here.
namespace Suchtext {

// UTF-8 text with the capitals above folded.
std::string Falten(std::string_view text);
// The search term as a pattern for `LIKE ? ESCAPE '\'`: folded, "\" and "_" escaped, so that
// "%" is the only wildcard. No "%" is added: a whole article number matches only itself.
std::string Muster(std::string_view begriff);

// SQL expressions (built-in functions only, so that triggers run on any connection) that make
// the search form of a stored article number or entity-encoded description in `spalte`, each
// applied to the result of the one before. Several short ones, since SQLite's parser allows
// only a limited depth of nested calls.
std::vector<std::string> NummerSql(std::string_view spalte);
std::vector<std::string> BeschreibungSql(std::string_view spalte);

} // namespace Suchtext

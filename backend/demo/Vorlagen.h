#pragma once

#include <string>

// The back end's own report templates "angebot.fr3" and "bestellung.fr3" in the ".fr3" XML
// form the client's report engine reads: an A4 page with the bands report title, header
// (reprinted on every page), master data over "ArtikelfrxDBDataset1", summary and page
// footer; text and line objects; [Dataset."Field"] expressions, [Page#], [TotalPages#],
// [Date]; HTML tags on in the line texts. Pure layout: no script, no pictures, no external
// files.
namespace Vorlagen {

std::string Angebot();
// Titled "Bestellung", with the note that the order is binding.
std::string Bestellung();

} // namespace Vorlagen

#pragma once

#include <string>

// The back end's own report templates "angebot.fr3" and "bestellung.fr3" in the ".fr3" XML
// form the client's report engine reads: an A4 page with the bands page header (the
// letterhead on every page, before the title), report title (addresses and head data),
// header (reprinted on every page), master data over "ArtikelfrxDBDataset1", footer after
// the positions, summary with the total on the last page and page footer ("Seite x von y");
// text, line and shape objects with fills, frames, gaps, line spacing and word wrap;
// [Dataset."Field"] expressions, [Page#], [TotalPages#], [Date]; HTML tags on in the line
// texts. Pure layout: no script, no pictures, no external files.
namespace Vorlagen {

std::string Angebot();
// Titled "Bestellung", with the note that the order is binding.
std::string Bestellung();

} // namespace Vorlagen

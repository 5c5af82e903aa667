#pragma once

#include <string>

class TDatenbank;

// The delivery addresses (ids in this order on a new database):
//   "10001": 1 "Wohnbau Lindner GmbH", Bielefeld, "Deutschland"; 2 "Alpenblick Bau GmbH",
//            Salzburg, "Österreich", with the "Ortsteil" "  Liefering  " padded with blanks;
//            3 the two-line name "Schulte & Partner Immobilien" / "Baustelle Lindenhof";
//   "10002": 4 "Hafenkante Projekt GmbH", Hamburg; "10003" none.
// Names, countries and telephone numbers are stored entity-encoded, street, postcode, town
// and district as they stand (they hold nothing entity-like).
namespace Adressdemo {

// Inside the caller's transaction; the customers exist already.
void Anlegen(TDatenbank& db);
// The delivery address text that the editor makes of the address (name, street, an empty
// line, postcode and town with the trimmed district, the country unless "Deutschland"),
// entity-encoded as a project keeps it.
std::string Lieferanschrift(TDatenbank& db, long long adresse);

} // namespace Adressdemo

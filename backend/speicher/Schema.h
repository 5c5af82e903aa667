#pragma once

class TDatenbank;

// The tables of the back end. Money, quantities and sizes are exact decimals kept as integer
// hundredths; dates are ISO texts (yyyy-mm-dd) so that their order is chronological.
namespace Schema {

// Schema version written into a new database (PRAGMA user_version). 4: the demo data hold
// delivery addresses and the projects' positions, so an older data folder is made anew.
constexpr int Version = 4;
// Creates every table; run once on a new database inside the seeding transaction.
void Anlegen(TDatenbank& db);

} // namespace Schema

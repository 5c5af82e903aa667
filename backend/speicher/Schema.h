#pragma once

class TDatenbank;

// The tables of the back end. Money, quantities and sizes are exact decimals kept as integer
// hundredths; dates are ISO texts (yyyy-mm-dd) so that their order is chronological.
namespace Schema {

// Schema version written into a new database (PRAGMA user_version).
constexpr int Version = 3;
// Creates every table; run once on a new database inside the seeding transaction.
void Anlegen(TDatenbank& db);

} // namespace Schema

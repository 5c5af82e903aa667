#pragma once

#include "backend/kern/Zugang.h"

#include <vector>

class TDatenbank;

// The demo data of a new database: customers with their billing addresses, settings, the
// report templates, the news, the manufacturers with their catalogues and brochures, and the
// projects.
namespace Demodaten {

// Fills the tables inside the caller's transaction. Customers named in `vorgegeben` get that
// password (numbers not among the demo customers are added as customers without address);
// the others get a random one. `massendaten` further projects go to the demo customer
// "10001" (benchmarks). Returns number and password of every customer created.
std::vector<TZugang> Anlegen(TDatenbank& db, const std::vector<TZugang>& vorgegeben,
                             long long massendaten = 0);

} // namespace Demodaten

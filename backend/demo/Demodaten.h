#pragma once

#include "backend/demo/Demoumfang.h"
#include "backend/kern/Zugang.h"

#include <vector>

class TDatenbank;

// The demo data of a new database: customers with their billing and delivery addresses,
// settings, the report templates, the news, the manufacturers with their catalogues and
// brochures, and the projects with their positions.
namespace Demodaten {

// Fills the tables inside the caller's transaction. Customers named in `vorgegeben` get that
// password (numbers not among the demo customers are added as customers without address);
// the others get a random one. `umfang` adds the benchmark projects and the test fixtures
// (Projektdemo, Testprojekte). Returns number and password of every customer created.
std::vector<TZugang> Anlegen(TDatenbank& db, const std::vector<TZugang>& vorgegeben,
                             const TDemoumfang& umfang = {});

} // namespace Demodaten

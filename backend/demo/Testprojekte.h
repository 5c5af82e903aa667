#pragma once

#include <string>

class TDatenbank;

// Test fixtures, not demo data: projects of the demo customer "10001" that only a start option
// makes, at the first start, under fixed ids (the projects created later follow them). They are
// dated before the demo history, so they stand at the end of the project list.
//
//   --testprojekte KENNUNG, KENNUNG the workstation identity a test's client sends
//   ("10001@NAME", at least one letter A-Z or a-z):
//     9001 "Angebot" "Testprojekt Sperre in anderer Schreibweise", locked by KENNUNG with the
//          case of every letter swapped ("10001@kt-Test" -> "10001@KT-tEST")
//     9002 "Bestellung" "Testprojekt Lieferart 3", open, "Lieferart" 3
//     9003 "Bestellung" "Testprojekt abgeschlossen", closed and ordered (one order row)
//     9004 "Angebot" "Testprojekt 1200 Positionen", open, 1200 positions: more than the
//          999 a save keeps, so the client's cut can be seen
//   --grossprojekt N (benchmarks): 9000 "Angebot" "Großprojekt mit N Positionen", open
//
// The first three hold a few priced articles; the large ones repeat headings, articles of all
// four kinds, text lines and subtotals.
namespace Testprojekte {

constexpr long long Grossprojekt = 9000;
constexpr long long AndereSchreibweise = 9001;
constexpr long long Lieferart3 = 9002;
constexpr long long Abgeschlossen = 9003;
constexpr long long Positionen1200 = 9004;

// Inside the caller's transaction, after the demo data. Throw EBackendFehler for a KENNUNG
// without a letter.
void Anlegen(TDatenbank& db, const std::string& kennung);
void GrossprojektAnlegen(TDatenbank& db, long long positionen);

} // namespace Testprojekte

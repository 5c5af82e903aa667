#pragma once

#include <string>

class TDatenbank;

// The demo projects (heads only; positions follow with the project editor).
//
// "10001": 62 projects, ids 1-62, dated 2024-12-02 to 2026-11-27, "Angebot" and
// "Bestellung", all three delivery codes, some on the same day. Ids 1-58 are the history
// (open, no lock holder); then
//   59 "Bestellung" "Mehrfamilienhaus Köhler & Partner", ordered (closed, one order row)
//   60 "Angebot" "Wohnanlage Am Südhang, Haus 3", locked by "10001@ANDERERPC"
//   61 "Bestellung" "Sanierung Grundschule Lindenhof", open, ready to order
//   62 "Angebot" "Neubau Musterstraße 12", the showcase, open, the newest (first in the list)
// "10002": ids 63-65, id 64 locked by "10002@KRUEGER-PC".
namespace Projektdemo {

// Inside the caller's transaction; the customers exist already.
void Anlegen(TDatenbank& db);
// `anzahl` further open projects of the customer, all older than the demo projects, for
// benchmarks of the paged list. One prepared statement inside the caller's transaction.
void Massendaten(TDatenbank& db, const std::string& nummer, long long anzahl);

} // namespace Projektdemo

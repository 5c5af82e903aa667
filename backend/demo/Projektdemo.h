#pragma once

#include <string>

class TDatenbank;

// The demo projects with their positions.
//
// "10001": 62 projects, ids 1-62, dated 2024-12-02 to 2026-11-27, "Angebot" and
// "Bestellung", all three delivery codes, some on the same day. Ids 1-58 are the history
// (open, no lock holder; every seventh holds only a heading and a text, total 0, the others
// a few priced articles, some with a text line, a subtotal or the fee "MT100"); then
//   59 "Bestellung" "Mehrfamilienhaus Köhler & Partner", ordered (closed, one order row)
//   60 "Angebot" "Wohnanlage Am Südhang, Haus 3", locked by "10001@ANDERERPC"
//   61 "Bestellung" "Sanierung Grundschule Lindenhof", open, ready to order, delivery
//      address 3
//   62 "Angebot" "Neubau Musterstraße 12", the showcase, open, the newest (first in the list),
//      delivery address 1: headings "Erdgeschoss" and "Obergeschoss"; the configured RP210
//      (farbe braun, antrieb Motor) with its accessories MO310, FS120 and ZB100 below it;
//      RK400 (kind 4) with "Lagerbuchungen" "LB-2024-17 & 18"; HS311; AL1002 with
//      "MassArtikel" "1"; a text line of two lines with "&"; a "Zwischensumme" after each
//      floor; RP200, RP230, WS401 and RK410 with options; the fee "MT100" Montagepauschale
//      (an article position, 1 x 450,00); the "Projekt-Zwischensumme"; last a kind 11 line
//      (bold, with an amount of 95,00 that no total counts). The texts of the articles with
//      sizes end in "{PosAbmessungen}" (before their option lines) as the catalogue gives them.
// "10002": ids 63-65, id 64 locked by "10002@KRUEGER-PC".
// Every head's total is the sum of its article positions; amounts are those of the price
// calculation.
// A project head; positions are saved apart (TPositionsdemo), which also sets the total.
struct TDemoprojekt {
    std::string Bezeichnung;
    std::string Datum; // ISO
    std::string Komission;
    std::string Sachbearbeiter;
    long long Lieferart = 0;
    long long Betrag = 0; // hundredths
    bool Abgeschlossen = false;
    std::string Bearbeiter;
    long long AdressId = 0;
};

namespace Projektdemo {

// Inside the caller's transaction; the customers, articles and addresses exist already.
void Anlegen(TDatenbank& db);
// `anzahl` further open projects of the customer, all older than the demo projects, for
// benchmarks of the paged list (heads only, with a made-up total). One prepared statement
// inside the caller's transaction.
void Massendaten(TDatenbank& db, const std::string& nummer, long long anzahl);
// The order row of an ordered project: the time and the project's total.
void BestellungAnlegen(TDatenbank& db, long long projekt, const std::string& zeit);
// One project of the customer under the id (0 = the next free one), with the customer's
// billing address and the delivery address text of its AdressId; returns the id.
long long ProjektAnlegen(TDatenbank& db, const std::string& nummer, const TDemoprojekt& projekt,
                         long long id = 0);

} // namespace Projektdemo

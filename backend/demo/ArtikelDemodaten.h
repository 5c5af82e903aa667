#pragma once

class TDatenbank;

// The demo catalogue (ids in this order on a new database):
//
// Directories (ListenID = ID): 10 "Rollläden" with 11 "Aluminium-Profile",
// 12 "Kunststoff-Profile", 13 "Zubehör"; 20 "Sonnenschutz"; 30 "Antriebe" with
// 31 "Funkmotoren" (and 311 "Handsender" below it) and 32 "Kabelmotoren"; 40 "Steuerungen".
//
// Articles 1-20, the showcases: 1 ZB100 (kind 1), 2 FS120 (kind 2), 3 RP200 (kind 3),
// 4 RK400 (kind 4), 5 RP210 (kind 3 with the options Farbe, Antrieb, Beschriftung; "gold"
// without price), 6 RP220, 7 RP230, 8 RP240, 9 RP999 (blocked), 10 RK410 (kind 4 with the
// options Farbe, Bedienung), 11 IS510 (first definition line without a name), 12 MO310
// (accessories HS311, WS401), 13 MO320, 14 HS311 (directories 311 and 40), 15 HS315 (311 and,
// in the third column, 40), 16 WS401, 17 ZS410, 18 KA001 and 19 MU002 (directory 0),
// 20 ZB_SET1. Then the series 21-140 AL1001-AL1120 (odd in 11, even in 12, kinds 1-4 in turn),
// 141-240 SO3001-SO3100 (20, kinds 1-4 in turn), 241-280 ST4001-ST4040 (40, kind 1),
// 281-320 RM5001-RM5040 (odd in 31, even in 32, kind 1); last 321 MT100 "Montagepauschale"
// (directory 0, kind 1, 450,00, no picture), the fee of the demo projects.
// The descriptions of the articles with sizes (kinds 2-4) end in a line "{PosAbmessungen}",
// which the print turns into the position's size.
//
// Kind 4 prices by size: bands up to 100, 150, 200, 250, 300 cm wide and 100, 150, 200, 250 cm
// high; the smallest band costs the article's base price, each wider step a quarter of it
// more, each higher step three twentieths more.
// Favourites: "10001" ZB100, RP210, MO310; "10002" FS120, WS401. Accessories: MO310 HS311,
// WS401; RP210 ZB100, FS120, MO310. Pictures and attachments: Anlagendemo.
namespace ArtikelDemodaten {

// Inside the caller's transaction, after the tables and the customers exist.
void Anlegen(TDatenbank& db);
// `anzahl` further articles "MA000001", ... (kinds 1-3, spread over the directories) for
// benchmarks of the list, in one transaction of their own with one prepared statement.
void Masse(TDatenbank& db, long long anzahl);

} // namespace ArtikelDemodaten

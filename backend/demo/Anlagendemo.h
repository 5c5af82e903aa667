#pragma once

class TDatenbank;

// The demo attachments and product pictures of twelve articles, kept in `anlagen` (ids in
// this order on a new database; files drawn by ArtikelBilder):
//   RP210  1 "Montageanleitung.pdf", 2 "Maßblatt Übersicht.pdf", 3 "Pflegehinweise.txt";
//          pictures 4 "Montage.jpeg" and 5 "Ansicht_innen.jpg" (Vorschau 1, with thumbnail),
//          6 "Detail_Lamelle.jpg" (Vorschau 0, no thumbnail)
//   RP200  Montageanleitung.pdf, Maßblatt Übersicht.pdf; Ansicht_innen.jpg
//   ZB100  Montageanleitung.pdf; Montage.jpeg
//   FS120  Maßblatt Übersicht.pdf; Ansicht_innen.jpg
//   RK400  Montageanleitung.pdf, Pflegehinweise.txt; Ansicht_innen.jpg, Detail_Lamelle.jpg
//   MO310  Montageanleitung.pdf; Montage.jpeg
//   MO320  Montageanleitung.pdf
//   HS311  Pflegehinweise.txt; Ansicht_innen.jpg
//   WS401  Montageanleitung.pdf
//   RK410  Maßblatt Übersicht.pdf; Montage.jpeg
//   IS510  Pflegehinweise.txt; Detail_Lamelle.jpg
//   AL1001 Maßblatt Übersicht.pdf
namespace Anlagendemo {

// Inside the caller's transaction, after the articles exist.
void Anlegen(TDatenbank& db);

} // namespace Anlagendemo

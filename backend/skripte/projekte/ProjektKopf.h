#pragma once

class TRouter;
struct TKontext;

// The project editor's scripts about the head of one project, each on the authenticated
// customer's own projects only (another customer's project counts as unknown) and with
// "benutzer", where sent, naming that customer:
//
//   "projekte_anzeigen_detail.php" ("id", "benutzer", "bearbeiter"): takes the edit lock for
//     "bearbeiter" exactly as sent when nobody holds it, also on a closed project, and answers
//     the head in the header record: "KundenID", "AdressID", "IstAbgeschlossen",
//     "Dokumentenbezeichnung", "Datum" (dd.mm.yyyy), "Komission", "Sachbearbeiter",
//     "Lieferart", "Bearbeiter" (the holder after the request), "Kundenanschrift" and
//     "Adressanschrift" (entity-encoded as stored). Without "bearbeiter" no lock is taken.
//   "projekte_bearbeiter_loeschen.php" ("id", "benutzer", "bearbeiter"): clears the holder
//     when it equals "bearbeiter" without regard to case, never another one.
//   "projekte_speichern.php" ("id", "benutzer", "kundenid", "adressid",
//     "dokumentenbezeichnung", "komission", "sachbearbeiter", "datum", "lieferart",
//     "kundenanschrift", "adressanschrift", "betragnetto"): updates an open project. A text
//     field that is absent is empty; "datum" (yyyy-mm-dd) absent keeps the date; "lieferart"
//     other than 0-2 keeps the stored code; "betragnetto" absent keeps the total; "kundenid"
//     is ignored. Refused with Fehler 1 and nothing changed: a closed project, a designation
//     other than the stored one (it picks the template and the order), an "adressid" that is
//     not 0 or one of the customer's delivery addresses, a date that is no day; Fehler 2: a
//     total that does not read.
//   "projekte_abschliessen_bestellung.php" ("id"): orders an open "Bestellung": closes it and
//     keeps one order row with the time and the total. Idempotent: an ordered project answers
//     Fehler 0 and nothing new. An "Angebot", or a project closed without an order, is
//     refused. The lock stays.
//
// The save and the order always answer with a header ("Fehler" 0, or an error with its
// "Fehlermeldung"), also when the database fails.
namespace ProjektKopf {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace ProjektKopf

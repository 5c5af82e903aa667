#pragma once

class TRouter;
struct TKontext;

// The delivery addresses of the authenticated customer, for the project editor:
//
//   "projekte_kundenadressen_anzeigen.php" ("benutzer"): "Fehler", "Datensaetze" and one
//     record per address in id order: "ID", "Name" (entity-encoded, may hold "&lt;br&gt;"),
//     "Strasse", "PLZ", "Ort", "Telefon" (entity-encoded).
//   "projekte_kundenadressen_anzeigen_detail.php" ("id", "benutzer", "bearbeiter"): one of the
//     customer's addresses in the header record: "ID", "Name", "Strasse", "PLZ", "Ort",
//     "Land" (the client decodes them), "Ortsteil" (as stored, blanks included). An address of
//     another customer counts as unknown: Fehler 1 and no "ID", so the client keeps the
//     address it had. "bearbeiter" is only logged.
//
// A "benutzer" naming another customer is refused (Fehler 1, "Datensaetze" 0).
namespace Kundenadressen {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace Kundenadressen

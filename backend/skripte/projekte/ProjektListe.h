#pragma once

class TRouter;
struct TKontext;

// The scripts of the main window's project tab below "/programm/funktionen_xml/projekte/":
// the paged list "projekte_anzeigen.php", "projekte_loeschen.php", "projekte_erstellen.php"
// and the release of the customer's locks "projekte_freigeben.php". Every one works on the
// authenticated customer's projects only; a "benutzer" field, where sent, must name that
// customer.
//
// Deleting refuses an ordered (closed) project and a project with a lock holder: Fehler 1
// with a German "Fehlermeldung", nothing deleted. The delete request names no workstation,
// so a lock cannot be told from the customer's own; a lock left behind is cleared with the
// release first.
namespace ProjektListe {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace ProjektListe

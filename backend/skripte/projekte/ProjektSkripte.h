#pragma once

class TRouter;
struct TKontext;

// Every script below "/programm/funktionen_xml/projekte/": the project tab's (ProjektListe).
// Each group of project scripts has its file pair in this folder and registers here.
namespace ProjektSkripte {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace ProjektSkripte

#pragma once

class TRouter;
struct TKontext;

// Every script below "/programm/funktionen_xml/projekte/": the project tab's (ProjektListe),
// the editor's head, lock and order (ProjektKopf), positions (ProjektPositionen) and delivery
// addresses (Kundenadressen); the position detail of an article is among the article scripts
// (ArtikelDetailSkripte). Each group has its file pair in this folder and registers here.
namespace ProjektSkripte {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace ProjektSkripte

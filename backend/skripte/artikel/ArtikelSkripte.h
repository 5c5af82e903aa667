#pragma once

class TRouter;
struct TKontext;

// Every script of the article catalogue below "/programm/funktionen_xml/artikel/", the
// position detail of an article, and the files below "/anlagen/": ArtikelListe,
// VerzeichnisSkripte, ArtikelDetailSkripte, AnlagenSkripte and PreisSkript.
namespace ArtikelSkripte {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace ArtikelSkripte

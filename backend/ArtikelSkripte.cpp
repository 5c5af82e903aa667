/*
 * Registers every article-area script by passing the router and the shared context to five script
 * groups, one after the other.
 */
#include "ArtikelSkripte.h"

#include "AnlagenSkripte.h"
#include "ArtikelDetailSkripte.h"
#include "ArtikelListe.h"
#include "PreisSkript.h"
#include "VerzeichnisSkripte.h"

namespace ArtikelSkripte {

void Registrieren(TRouter& router, TKontext& kontext) {
    ArtikelListe::Registrieren(router, kontext);
    VerzeichnisSkripte::Registrieren(router, kontext);
    ArtikelDetailSkripte::Registrieren(router, kontext);
    AnlagenSkripte::Registrieren(router, kontext);
    PreisSkript::Registrieren(router, kontext);
}

} // namespace ArtikelSkripte

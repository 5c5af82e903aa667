/*
 * Registers the whole article catalogue by handing the same router and context to each script
 * group in turn, the list first and the price script last.
 */
#include "backend/skripte/artikel/ArtikelSkripte.h"

#include "backend/skripte/artikel/AnlagenSkripte.h"
#include "backend/skripte/artikel/ArtikelDetailSkripte.h"
#include "backend/skripte/artikel/ArtikelListe.h"
#include "backend/skripte/artikel/PreisSkript.h"
#include "backend/skripte/artikel/VerzeichnisSkripte.h"

namespace ArtikelSkripte {

void Registrieren(TRouter& router, TKontext& kontext) {
    ArtikelListe::Registrieren(router, kontext);
    VerzeichnisSkripte::Registrieren(router, kontext);
    ArtikelDetailSkripte::Registrieren(router, kontext);
    AnlagenSkripte::Registrieren(router, kontext);
    PreisSkript::Registrieren(router, kontext);
}

} // namespace ArtikelSkripte

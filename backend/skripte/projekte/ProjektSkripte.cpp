/*
 * Registers every project script group on one router, calling each group's Registrieren with the
 * same router and context; the order here is the order of registration.
 */
#include "backend/skripte/projekte/ProjektSkripte.h"

#include "backend/skripte/projekte/Kundenadressen.h"
#include "backend/skripte/projekte/ProjektKopf.h"
#include "backend/skripte/projekte/ProjektListe.h"
#include "backend/skripte/projekte/ProjektPositionen.h"

namespace ProjektSkripte {

void Registrieren(TRouter& router, TKontext& kontext) {
    ProjektListe::Registrieren(router, kontext);
    ProjektKopf::Registrieren(router, kontext);
    ProjektPositionen::Registrieren(router, kontext);
    Kundenadressen::Registrieren(router, kontext);
}

} // namespace ProjektSkripte

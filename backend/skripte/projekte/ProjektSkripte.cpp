#include "backend/skripte/projekte/ProjektSkripte.h"

#include "backend/skripte/projekte/ProjektListe.h"

namespace ProjektSkripte {

void Registrieren(TRouter& router, TKontext& kontext) {
    ProjektListe::Registrieren(router, kontext);
}

} // namespace ProjektSkripte

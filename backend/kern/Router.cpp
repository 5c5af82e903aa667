/*
 * Dispatches a request: exact path-and-method routes first, then the file lookups in registration
 * order, otherwise 404. A known path with a method it lacks gets 405 with an Allow header.
 */
#include "backend/kern/Router.h"

#include "backend/kern/BackendFehler.h"

namespace {

// HEAD is answered like GET; the server leaves the body out.
std::string Verfahren(const std::string& methode) {
    return methode == "HEAD" ? "GET" : methode;
}

} // namespace

// routen[pfad] creates the path's entry on first use; emplace reports false for a method already
// there, which throws.
void TRouter::Registrieren(const std::string& pfad, const char* methode, THandler handler) {
    if (pfad.empty() || pfad.front() != '/')
        throw EBackendFehler("Skriptpfad ohne führendes \"/\": " + pfad);
    if (!routen[pfad].emplace(methode, std::move(handler)).second)
        throw EBackendFehler("Skript doppelt registriert: " + std::string(methode) + " " + pfad);
}

void TRouter::DateienRegistrieren(TDateisuche suche) {
    dateisuchen.push_back(std::move(suche));
}

TAntwort TRouter::Bearbeiten(const TAnfrage& anfrage) const {
    const std::string methode = Verfahren(anfrage.Methode);
    // Exact match on the normalised path; there is no prefix matching.
    if (const auto route = routen.find(anfrage.Pfad); route != routen.end()) {
        if (const auto handler = route->second.find(methode); handler != route->second.end())
            return handler->second(anfrage);
        std::string erlaubt;
        // GET is listed as "GET, HEAD" since Verfahren answers HEAD with the GET handler; a route
        // with GET and POST lists both and HEAD.
        for (const auto& [name, ignoriert] : route->second)
            erlaubt += (erlaubt.empty() ? "" : ", ") + (name == "GET" ? "GET, HEAD" : name);
        return NichtErlaubt(erlaubt);
    }
    for (const auto& dateisuche : dateisuchen) {
        // The first lookup that finds a file wins; files answer only GET (and with it HEAD), any
        // other method gets 405.
        if (auto datei = dateisuche(anfrage.Pfad)) {
            if (methode == "GET")
                return std::move(*datei);
            return NichtErlaubt("GET, HEAD");
        }
    }
    return TAntwort::Text(404, "Nicht gefunden");
}

TAntwort TRouter::NichtErlaubt(const std::string& erlaubt) {
    auto antwort = TAntwort::Text(405, "Methode nicht erlaubt");
    antwort.Kopfzeilen.emplace_back("Allow", erlaubt);
    return antwort;
}

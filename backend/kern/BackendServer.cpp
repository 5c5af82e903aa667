/*
 * Builds the HTTPS server over the data store and routes every request through one pipeline.
 * Bearbeiten reads the target, applies a test scenario rule, authenticates, reads the body,
 * applies a second rule and finally lets the router answer under the database lock. Exceptions
 * become plain-text answers, every request is logged, and a connection with an unread body is
 * closed after the answer. Binden must come before Laufen, which serves until Beenden stops it.
 */
#include "backend/kern/BackendServer.h"

#include "backend/demo/ArtikelDemodaten.h"
#include "backend/kern/BackendFehler.h"
#include "backend/kern/Formular.h"
#include "backend/kern/Pfad.h"
#include "backend/skripte/allgemein/AllgemeineSkripte.h"
#include "backend/skripte/artikel/ArtikelSkripte.h"
#include "backend/skripte/dateien/DateiSkripte.h"
#include "backend/skripte/dateien/Programmdatei.h"
#include "backend/skripte/projekte/ProjektSkripte.h"

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

namespace {

// The full length is announced, part of the body goes out, then the connection is cut: a
// provider that refuses to go on makes the library close it.
void Abbrechen(const TAntwort& antwort, httplib::Response& response) {
    // Shared so that the body outlives this answer for as long as the library calls the provider.
    auto body = std::make_shared<const std::string>(antwort.Body);
    // At least the last byte is always withheld so the cut happens before the body is complete: a
    // 10-byte body with Abbruch 50 gives bis 9, and an empty body gives 0.
    const std::size_t bis = std::min<std::size_t>(static_cast<std::size_t>(antwort.Abbruch),
                                                  body->empty() ? 0 : body->size() - 1);
    const int stocken = antwort.Stocken;
    response.set_content_provider(
        body->size(), antwort.Typ.empty() ? "text/plain" : antwort.Typ.c_str(),
        [body, bis, stocken](std::size_t stand, std::size_t, httplib::DataSink& senke) {
            // The library passes the offset already sent; the rest up to `bis` goes out in one
            // write.
            if (stand < bis)
                return senke.write(body->data() + stand, bis - stand);
            if (stocken > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(stocken));
            // Returning false makes the library drop the connection, after the optional pause.
            return false;
        });
}

void Schreiben(const TAntwort& antwort, httplib::Response& response) {
    response.status = antwort.Status;
    for (const auto& [name, wert] : antwort.Kopfzeilen)
        response.set_header(name, wert);
    if (antwort.Abbruch >= 0) {
        Abbrechen(antwort, response);
        return;
    }
    // An answer with neither body nor type goes out without content being set.
    if (!antwort.Body.empty() || !antwort.Typ.empty())
        response.set_content(antwort.Body, antwort.Typ.c_str());
}

} // namespace

TBackendServer::TBackendServer(const TStartoptionen& optionen)
    : daten(optionen.Daten, optionen.Zugaenge, optionen.Demo)
    , dateien(daten.Datenbank())
    , kontext{daten.Datenbank(), dateien, {optionen.Dezimal, optionen.XmlEinrueckung}}
    , anmeldung(daten.Datenbank())
    , protokoll(daten.Datenbank())
    , server(optionen.Zertifikat.c_str(), optionen.Schluessel.c_str()) {
    // Access data and demo sizes only shape a newly created database; on an existing one they are
    // ignored with a warning.
    if (!daten.Neu() && !optionen.Zugaenge.empty())
        std::cerr << "kavrion-backend: --zugang gilt nur beim ersten Start, die gespeicherten "
                     "Passwörter bleiben\n";
    if (!daten.Neu() && (optionen.Demo.Massendaten > 0 || optionen.Demo.Grossprojekt > 0 ||
                         !optionen.Demo.Testkennung.empty()))
        std::cerr << "kavrion-backend: --massendaten, --grossprojekt und --testprojekte gelten "
                     "nur beim ersten Start\n";
    if (daten.Neu() && optionen.Artikelmasse > 0)
        ArtikelDemodaten::Masse(daten.Datenbank(), optionen.Artikelmasse);
    else if (optionen.Artikelmasse > 0)
        std::cerr << "kavrion-backend: --artikelmasse gilt nur beim ersten Start\n";
    if (!optionen.Programmdatei.empty())
        Programmdatei::Anbieten(daten.Datenbank(), dateien, optionen.Programmdatei,
                                optionen.Programmversion);
    if (!optionen.Szenario.empty())
        szenario.Laden(optionen.Szenario);
    // An invalid server means certificate or key could not be loaded.
    if (!server.is_valid())
        throw EBackendFehler("Zertifikat " + optionen.Zertifikat + " oder Schlüssel " +
                             optionen.Schluessel + " nicht zu laden");
    // Connections below TLS 1.2 are refused.
    if (SSL_CTX_set_min_proto_version(server.ssl_context(), TLS1_2_VERSION) != 1)
        throw EBackendFehler("TLS 1.2 nicht einzustellen");
    // Handlers are installed only once the server is known to be valid.
    Einrichten();
}

int TBackendServer::Binden(int port) {
    // Port 0 lets the system pick a free one, which is returned; any failure ends in -1 and the
    // throw below.
    if (port == 0)
        port = server.bind_to_any_port("127.0.0.1");
    else if (!server.bind_to_port("127.0.0.1", port))
        port = -1;
    if (port <= 0)
        throw EBackendFehler("Port auf 127.0.0.1 nicht zu belegen");
    return port;
}

bool TBackendServer::Laufen() {
    // Blocks and serves until Beenden stops the server.
    return server.listen_after_bind();
}

void TBackendServer::Beenden() {
    server.stop();
}

void TBackendServer::Einrichten() {
    AllgemeineSkripte::Registrieren(router, kontext);
    DateiSkripte::Registrieren(router, kontext);
    ProjektSkripte::Registrieren(router, kontext);
    ArtikelSkripte::Registrieren(router, kontext);

    // One catch-all handler per method; routing is ours. Bodies are read through the content
    // reader, after the authentication and within our limits (TAnfrageinhalt); the library's
    // own limit would read and unpack a body before refusing it.
    const auto mitInhalt = [this](const httplib::Request& request, httplib::Response& response,
                                  const httplib::ContentReader& leser) {
        Bearbeiten(request, response, &leser);
    };
    const auto ohneInhalt = [this](const httplib::Request& request, httplib::Response& response) {
        Bearbeiten(request, response, nullptr);
    };
    // Matches any path, newlines included, so every request reaches Bearbeiten.
    const std::string alles = "[\\s\\S]*";
    server.Get(alles, ohneInhalt);
    server.Options(alles, ohneInhalt);
    server.Post(alles, mitInhalt);
    server.Put(alles, mitInhalt);
    server.Patch(alles, mitInhalt);
    server.Delete(alles, mitInhalt);
    // SO_REUSEADDR only: the library's default SO_REUSEPORT would let a second server share
    // a port that is in use instead of failing.
    server.set_socket_options([](socket_t sock) {
        int ja = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    });
    // Answers go out at once: with Nagle's algorithm the body waits for the client's delayed
    // acknowledgement of the header, some 40 ms per request on keep-alive connections.
    server.set_tcp_nodelay(true);
    // A keep-alive connection serves at most 1000 requests.
    server.set_keep_alive_max_count(1000);
}

void TBackendServer::Bearbeiten(const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader* leser) {
    TAnfrage anfrage;
    TAnfrageinhalt inhalt(request, leser);
    TAntwort antwort;
    // Refusals keep their own status and text; anything else is logged with method and path and
    // answered 500 without detail.
    try {
        KopfLesen(request, anfrage);
        antwort = Beantworten(anfrage, request, inhalt);
    } catch (const EUnannehmbar& fehler) {
        antwort = TAntwort::Text(fehler.Status(), fehler.what());
    } catch (const std::exception& fehler) {
        std::cerr << "kavrion-backend: " << anfrage.Methode << " " << anfrage.Pfad << ": "
                  << fehler.what() << "\n";
        antwort = TAntwort::Text(500, "Interner Fehler");
    }
    // Logged for every outcome, refusals included, even when the request was only partly read.
    Protokollieren(anfrage, antwort.Status);
    // What is left of an unread body must not be taken for the next request.
    if (!inhalt.Ganz())
        TVerbindungsServer::NachDerAntwortSchliessen(response);
    Schreiben(antwort, response);
}

// Method, path and query; the body's fields come with TAnfrageinhalt::Lesen.
void TBackendServer::KopfLesen(const httplib::Request& request, TAnfrage& anfrage) {
    const std::string& ziel = request.target;
    const std::size_t frage = ziel.find('?');
    anfrage.Methode = request.method;
    // Without "?" the whole target is the path.
    anfrage.Pfad = Pfad::Normalisieren(std::string_view(ziel).substr(0, frage));
    if (frage != std::string::npos)
        anfrage.Query = ziel.substr(frage + 1);
    anfrage.QueryFelder = Formular::Zerlegen(anfrage.Query);
    // Indexed now so that the rule applied before authentication can already look at query fields.
    anfrage.Indexieren();
}

TAntwort TBackendServer::Beantworten(TAnfrage& anfrage, const httplib::Request& request,
                                     TAnfrageinhalt& inhalt) {
    // The first rule is looked up before authentication, so a scenario can answer even without
    // credentials.
    return MitRegel(szenario.Anwenden(anfrage, true),
                    [&] { return Angemeldet(anfrage, request, inhalt); });
}

TAntwort TBackendServer::Angemeldet(TAnfrage& anfrage, const httplib::Request& request,
                                    TAnfrageinhalt& inhalt) {
    const auto kunde = anmeldung.Pruefen(request.get_header_value("Authorization"));
    // The body is never read for a sender without valid credentials; Ganz then reports it unread
    // and the connection is closed.
    if (!kunde)
        return Abgewiesen();
    anfrage.KundenId = kunde->Id;
    anfrage.KundenNummer = kunde->Nummer;
    inhalt.Lesen(anfrage);
    // The second lookup sees the customer and the form fields.
    return MitRegel(szenario.Anwenden(anfrage, false), [&] { return Normal(anfrage); });
}

TAntwort TBackendServer::Normal(const TAnfrage& anfrage) {
    // An inadmissible path is answered without taking the database lock.
    if (!Pfad::Zulaessig(anfrage.Pfad))
        return TAntwort::Text(404, "Nicht gefunden");
    // The lock is held for the whole script, so scripts run one at a time.
    std::lock_guard lock(daten.Datenbank().Sperre());
    return router.Bearbeiten(anfrage);
}

TAntwort TBackendServer::MitRegel(const std::optional<TRegel>& regel,
                                  const std::function<TAntwort()>& weiter) {
    if (!regel)
        return weiter();
    // The delay applies before every kind of rule.
    if (regel->Verzoegerung > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(regel->Verzoegerung));
    TAntwort antwort;
    // Three cases: only a delay keeps the normal answer, a rule without Ausfuehren returns its
    // canned answer, and otherwise the script runs with its effects but the client sees the rule's
    // status, for example 500 after a successful save.
    if (regel->NurVerzoegerung()) {
        antwort = weiter();
    } else if (!regel->Ausfuehren) {
        antwort = Vorgegeben(*regel);
    } else {
        antwort = weiter();
        antwort.Status = regel->Status;
        if (!regel->Ort.empty())
            antwort.Kopfzeilen.emplace_back("Location", regel->Ort);
    }
    // Cut and pause are taken from the rule in all three cases.
    antwort.Abbruch = regel->Abbruch;
    antwort.Stocken = regel->Stocken;
    return antwort;
}

TAntwort TBackendServer::Vorgegeben(const TRegel& regel) {
    // Status 0 means 200, an empty type means XML, and a missing body means an empty one.
    TAntwort antwort{regel.Status ? regel.Status : 200,
                     regel.Typ.empty() ? "text/xml; charset=UTF-8" : regel.Typ,
                     regel.Body.value_or(""),
                     {}};
    if (!regel.Ort.empty())
        antwort.Kopfzeilen.emplace_back("Location", regel.Ort);
    // A canned 401 carries the same challenge as a real refusal, so the client asks for
    // credentials.
    if (antwort.Status == 401)
        antwort.Kopfzeilen.emplace_back("WWW-Authenticate", "Basic realm=\"Tablino\"");
    return antwort;
}

TAntwort TBackendServer::Abgewiesen() {
    auto antwort = TAntwort::Text(401, "Anmeldung erforderlich");
    antwort.Kopfzeilen.emplace_back("WWW-Authenticate", "Basic realm=\"Tablino\"");
    return antwort;
}

void TBackendServer::Protokollieren(const TAnfrage& anfrage, int status) {
    try {
        std::lock_guard lock(daten.Datenbank().Sperre());
        // A failure to log is only reported on stderr, so the answer still goes out.
        protokoll.Schreiben(anfrage, status);
    } catch (const std::exception& fehler) {
        std::cerr << "kavrion-backend: Protokoll: " << fehler.what() << "\n";
    }
}

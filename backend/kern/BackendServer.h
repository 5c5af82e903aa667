#pragma once

#include "backend/kern/Anfrageinhalt.h"
#include "backend/kern/Anmeldung.h"
#include "backend/kern/Antwort.h"
#include "backend/kern/Kontext.h"
#include "backend/kern/Protokoll.h"
#include "backend/kern/Router.h"
#include "backend/kern/Startoptionen.h"
#include "backend/kern/Szenario.h"
#include "backend/kern/Verbindungen.h"
#include "backend/speicher/Dateiablage.h"
#include "backend/speicher/Datenordner.h"

#include <httplib.h>

#include <functional>
#include <optional>
#include <string>

// The HTTPS server on 127.0.0.1: TLS 1.2 at least, HTTP/1.1 keep-alive, the connection limits
// of TVerbindungsServer. Every request goes the same way: path normalised, scenario rules
// before authentication, basic authentication, the body read within the limits of
// TAnfrageinhalt, scenario rules after it, the script or file, one log row. Nothing of the
// body of a request that fails the authentication is read. Never a redirect unless a
// scenario rule sends one.
class TBackendServer {
public:
    // Opens (or creates and seeds) the data folder, loads the scenario, sets up TLS.
    explicit TBackendServer(const TStartoptionen& optionen);

    // Binds 127.0.0.1 on the port (0 = any free one) and returns it; the socket listens.
    int Binden(int port);
    // Serves until Beenden(); returns false when serving failed.
    bool Laufen();
    // Thread-safe; open requests are finished first.
    void Beenden();

private:
    void Einrichten();
    void Bearbeiten(const httplib::Request& request, httplib::Response& response,
                    const httplib::ContentReader* leser);
    static void KopfLesen(const httplib::Request& request, TAnfrage& anfrage);
    TAntwort Beantworten(TAnfrage& anfrage, const httplib::Request& request,
                         TAnfrageinhalt& inhalt);
    TAntwort Angemeldet(TAnfrage& anfrage, const httplib::Request& request, TAnfrageinhalt& inhalt);
    TAntwort Normal(const TAnfrage& anfrage);
    static TAntwort MitRegel(const std::optional<TRegel>& regel,
                             const std::function<TAntwort()>& weiter);
    static TAntwort Vorgegeben(const TRegel& regel);
    static TAntwort Abgewiesen();
    void Protokollieren(const TAnfrage& anfrage, int status);

    TDatenordner daten;
    TDateiablage dateien;
    TKontext kontext;
    TRouter router;
    TSzenario szenario;
    TAnmeldung anmeldung;
    TProtokoll protokoll;
    TVerbindungsServer server;
};

#pragma once

#include "backend/kern/Anmeldung.h"
#include "backend/kern/Antwort.h"
#include "backend/kern/Kontext.h"
#include "backend/kern/Protokoll.h"
#include "backend/kern/Router.h"
#include "backend/kern/Startoptionen.h"
#include "backend/kern/Szenario.h"
#include "backend/speicher/Dateiablage.h"
#include "backend/speicher/Datenordner.h"

#include <httplib.h>

#include <functional>
#include <optional>
#include <string>

// The HTTPS server on 127.0.0.1: TLS 1.2 at least, HTTP/1.1 keep-alive. Every request goes
// the same way: path normalised, scenario rules before authentication, basic authentication,
// scenario rules after it, the script or file, one log row. Never a redirect unless a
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
                    const std::string& body);
    static TAnfrage AnfrageLesen(const httplib::Request& request, const std::string& body);
    TAntwort Beantworten(TAnfrage& anfrage, const httplib::Request& request);
    TAntwort Angemeldet(TAnfrage& anfrage, const httplib::Request& request);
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
    httplib::SSLServer server;
};

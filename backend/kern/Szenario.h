#pragma once

#include "backend/kern/Anfrage.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

// One rule of a test scenario (see TSzenario).
struct TRegel {
    std::string Pfad;    // normalised
    std::string Methode; // empty = every method
    std::string Feld;    // with Wert: applies only when this request field has this value
    std::string Wert;
    bool VorAnmeldung = false;
    int Mal = 0;    // 0 = always
    int Status = 0; // 0 = not given
    std::string Typ;
    std::optional<std::string> Body;
    std::string Ort;      // Location header
    int Verzoegerung = 0; // milliseconds
    bool Ausfuehren = false;
    int Abbruch = -1; // body bytes before the connection is cut; -1 = no cut
    int Stocken = 0;  // milliseconds of silence before that cut

    // Nothing but a delay or a cut: the request then goes on as usual.
    bool NurVerzoegerung() const;
};

// Canned faults for client tests, read from an XML file named at start (off by default):
//
//   <szenario>
//     <regel pfad="/programm/funktionen_html/test_zugriff.php" mal="2" status="500"/>
//     <regel pfad="/x" status="302" ort="https://127.0.0.1:1/"/>
//     <regel pfad="/y" status="200" typ="text/plain; charset=UTF-8" body="OK&#13;&#10;"/>
//     <regel pfad="/z" verzoegerung="1500"/>
//     <regel pfad="/update/tablino.exe" abbruch="4096" stocken="3000"/>
//     <regel pfad="/test/antwort1.php"><body><![CDATA[<?xml ...?><Antwort>...]]></body></regel>
//   </szenario>
//
// Attributes of <regel>: pfad (required; normalised like a request path), methode, feld and
// wert (the request field, without regard to case of its name, must have exactly this value),
// vor_anmeldung="1" (checked before the authentication, so it answers without credentials;
// otherwise only authenticated requests see the rule; the body is not read before the
// authentication, so there feld looks at the query's fields only), mal (the rule serves the first n
// matching requests, absent = every one), status, typ, body / body_base64 / a <body> child
// (text or CDATA, kept byte for byte), ort (Location header), verzoegerung (milliseconds
// before the answer), ausfuehren="1", abbruch (the answer announces its full length, but the
// connection is cut after at most so many bytes of its body, always at least one short),
// stocken (milliseconds the answer then stays silent before that cut; only with abbruch).
//
// What a matching rule does: it waits verzoegerung first. A rule with only a delay or a cut
// then lets the request go on as usual (the script acts, its answer is cut). A rule with
// ausfuehren="1" runs the normal answer (the script acts) and sends it with the rule's status, and
// Location when ort is given. Every other rule answers by itself and runs no script: status
// (default 200), typ (default "text/xml; charset=UTF-8"), the body (default empty), Location when
// ort is given, and WWW-Authenticate for a 401. Such a rule also answers paths that have no script.
// Per request the first rule in file order that matches and has uses left is taken; its
// use is counted.
class TSzenario {
public:
    // Throws EBackendFehler for an unreadable file or an invalid rule.
    void Laden(const std::string& datei);

    // The rule for this request in the given phase (before or after authentication), counted.
    std::optional<TRegel> Anwenden(const TAnfrage& anfrage, bool vorAnmeldung);

private:
    bool Passt(const TRegel& regel, const TAnfrage& anfrage, bool vorAnmeldung) const;

    std::mutex sperre;
    std::vector<TRegel> regeln;
    std::vector<int> verbraucht;
};

#pragma once

#include "backend/kern/Anfrage.h"

class TDatenbank;

// The request log, table `protokoll`, one row per request once its answer is decided:
//   zeit     UTC, "yyyy-mm-ddThh:mm:ss.zzzZ"
//   methode  as sent ("GET", "POST", ...)
//   pfad     the normalised path
//   query    the raw query string as sent, without "?"
//   felder   the form body fields in sending order, one line "name=value" each, name and
//            value percent-encoded, lines joined by LF ("" without a form body, and for a
//            request whose body was not read: refused before or by the authentication, or
//            beyond the limits); of a longer name or value only its first 256 bytes and "…"
//            (Formular::FuerProtokoll)
//   kunde    the authenticated customer number, "" when not authenticated
//   status   the HTTP status sent
// Never a request header: the Authorization header (and with it the password) is not kept.
class TProtokoll {
public:
    explicit TProtokoll(TDatenbank& db);

    // The caller holds the database lock.
    void Schreiben(const TAnfrage& anfrage, int status);

private:
    TDatenbank& db;
};

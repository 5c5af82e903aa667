#pragma once

#include "backend/BackendProzess.h"
#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"

// The login values of the demo customer 10001 (password "pw", as ServerStarten makes it) as a
// successful login against the server leaves them, for benchmarks that skip the login window.
inline void Anmelden(const BackendProzess& server) {
    DatenModul->Webroot = server.Webroot();
    DatenModul->Benutzer = "10001";
    for (THttpClient* client : {&DatenModul3->IdHTTP, &DatenModul3->IdHTTPOpen})
        client->SetBasicAuth("10001", "pw");
}

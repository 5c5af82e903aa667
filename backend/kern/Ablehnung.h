#pragma once

#include "backend/kern/Antwort.h"
#include "backend/kern/BackendFehler.h"

#include <functional>
#include <string>
#include <vector>

struct TKontext;

// A request a script refuses; what() is the German "Fehlermeldung" of the answer, Code() its
// "Fehler" (1, or 2 for a number that does not read).
class EUngueltigeAnfrage : public EBackendFehler {
public:
    explicit EUngueltigeAnfrage(const std::string& meldung, int code = 1)
        : EBackendFehler(meldung)
        , code(code) {}

    int Code() const { return code; }

private:
    int code;
};

namespace Ablehnung {

// Runs a script; a refused request becomes the error answer: its code as "Fehler", the
// message and each named count as "0".
TAntwort Ausfuehren(const TKontext& kontext, const std::vector<const char*>& zaehler,
                    const std::function<TAntwort()>& skript);
// The same for a script whose answer the client checks and shows: any other failure (the
// database's included) is written to stderr and answered as Fehler 1 with `meldung`, so the
// answer always carries a header. The script's own transaction has rolled back by then.
TAntwort Geprueft(const TKontext& kontext, const char* meldung,
                  const std::function<TAntwort()>& skript);

} // namespace Ablehnung

/*
 * Runs a script and turns its failures into answers: a refused request becomes an XML error answer
 * with the script's code, and under Geprueft any other exception is logged and answered as a
 * generic error, so the caller gets an answer instead of an exception.
 */
#include "backend/kern/Ablehnung.h"

#include "backend/kern/Kontext.h"
#include "backend/kern/XmlAntwort.h"

#include <iostream>

namespace Ablehnung {

TAntwort Ausfuehren(const TKontext& kontext, const std::vector<const char*>& zaehler,
                    const std::function<TAntwort()>& skript) {
    // Only EUngueltigeAnfrage is caught here; every other exception reaches the caller, which for
    // Geprueft is the catch below.
    try {
        return skript();
    } catch (const EUngueltigeAnfrage& fehler) {
        TXmlAntwort antwort(kontext.Format);
        antwort.Fehler(fehler.Code(), fehler.what());
        for (const char* name : zaehler)
            TXmlAntwort::Ganzzahl(antwort.Kopf(), name, 0);
        return antwort.Antwort();
    }
}

TAntwort Geprueft(const TKontext& kontext, const char* meldung,
                  const std::function<TAntwort()>& skript) {
    try {
        // No counts are passed, so a refused request's answer carries only the error code and
        // message.
        return Ausfuehren(kontext, {}, skript);
    } catch (const std::exception& fehler) {
        std::cerr << "kavrion-backend: " << meldung << ": " << fehler.what() << "\n";
        return TXmlAntwort::FehlerAntwort(kontext.Format, meldung, {});
    }
}

} // namespace Ablehnung
